// Unmarked text off Windows: UTF-8 when it is valid UTF-8, else not this code page's text.
#include <gtest/gtest.h>

#include "platform/AnsiCodePage.h"

namespace {

TEST(AnsiCodePage, WithoutOneUtf8StandsIn) {
    if (platform::kHasAnsiCodePage) {
        GTEST_SKIP() << "this system has an ANSI code page of its own";
    }
    EXPECT_EQ(platform::Utf8FromAnsiCodePage("caf\xC3\xA9 \xE5\xB9\xB3"), "caf\xC3\xA9 \xE5\xB9\xB3");
    EXPECT_EQ(platform::Utf8FromAnsiCodePage("caf\xE9"), std::nullopt);
    EXPECT_EQ(platform::AnsiCodePageFromUtf8("\xE5\xB9\xB3"), "\xE5\xB9\xB3");
}

}  // namespace
