/*
 * Pins how text is made fit to print: control characters and malformed bytes come out as \xNN,
 * Japanese passes unchanged, and long text is cut with an ellipsis.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/ShownText.h"

namespace {

TEST(ShownText, ControlCharactersAndBrokenBytesAreEscapedJapaneseStays) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"図面 1.dxf", "図面 1.dxf"},
        {"a\x1B[2Jb\r\n\t", "a\\x1B[2Jb\\x0D\\x0A\\x09"},
        {"\x7F", "\\x7F"},
        {"\xC2\x85", "\\x85"},  // U+0085, a C1 control
        {"\xC2\xA0", "\xC2\xA0"},
        {"\xFF\xE5\x9B", "\\xFF\\xE5\\x9B"},  // no UTF-8; a cut character
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::ShownText(c.text), c.shown) << c.text;
}

TEST(ShownText, LongTextIsCutAtAWholeCharacter) {
    EXPECT_EQ(text::ShownText(std::string(20 << 20, 'w')), std::string(text::kShownTextLimit, 'w') + "…");
    EXPECT_EQ(text::ShownText(std::string(text::kShownTextLimit, 'w')), std::string(text::kShownTextLimit, 'w'));
    EXPECT_EQ(text::ShownText("a図面", 3), "a…");  // the cut runs through 図
    // One byte for the a and three for the kanji fill the limit of 4, so the limit counts bytes
    // and the ellipsis is added beyond it.
    EXPECT_EQ(text::ShownText("a図面", 4), "a図…");
    EXPECT_EQ(text::QuotedText("a\nb"), "\"a\\x0Ab\"");
}

}  // namespace
