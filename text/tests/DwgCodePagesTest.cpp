// The code page names of drawing headers, as iconv knows them.
#include <gtest/gtest.h>

#include "text/DwgCodePages.h"

namespace {

// Covers both tables and mixed letter case. "ANSI_" has no number and "ANSI_12x" has a letter in
// it, so the numbered families refuse both, and an unknown or empty name gives an empty result.
TEST(DwgCodePages, NamesOfDrawingCodePages) {
    const std::pair<const char*, const char*> cases[] = {
        {"ANSI_1252", "CP1252"},
        {"ANSI_932", "CP932"},
        {"ansi_936", "CP936"},
        {"dos850", "CP850"},
        {"DOS932", "CP932"},
        {"iso8859-1", "ISO-8859-1"},
        {"big5", "BIG5"},
        {"mac-roman", "MACINTOSH"},
        {"ANSI_", ""},
        {"ANSI_12x", ""},
        {"utf8", ""},
        {"", ""},
    };
    for (const auto& [page, iconvName] : cases) {
        EXPECT_EQ(text::IconvNameOfDwgCodePage(page), iconvName) << page;
    }
}

}  // namespace
