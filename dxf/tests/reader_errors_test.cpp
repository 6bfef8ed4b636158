// The reader's own errors are std::exceptions: one that ever escaped the reader would otherwise
// pass the window's general error report, which catches std::exception, and end the program.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DxfReadState.h"

namespace {

std::string TextOfStandardException(const std::function<void()>& failing) {
    try {
        failing();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "(no std::exception)";
    }
    return "(nothing thrown)";
}

TEST(DxfReadErrors, AreStandardExceptionsWithAText) {
    const std::string malformed = TextOfStandardException([] { DxfDoubleValue("1.5x"); });
    const std::string unreadable = TextOfStandardException([] { throw DxfUnreadableFile(); });
    EXPECT_EQ(malformed, "DXF ファイルに不正なグループコードと値の組があります");
    EXPECT_EQ(unreadable, "DXF ファイルを読めません");
}

}  // namespace
