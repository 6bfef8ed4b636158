// UTF-16: surrogate pairs, lone surrogates and the two byte orders.
#include <gtest/gtest.h>

#include "text/Utf16.h"

namespace {

// A surrogate without its partner becomes one U+FFFD and its neighbours stay: the x after a lone
// high is not swallowed. A reversed pair gives two marks, because the low comes first and the high
// then ends the text.
TEST(Utf16, PairsAndLoneSurrogates) {
    const struct {
        const char* name;
        std::u16string units;
        std::string utf8;
    } cases[] = {
        {"ascii and kanji", u"A\u5E73", "A\xE5\xB9\xB3"},
        {"surrogate pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {"lone high", std::u16string{0xD83D, u'x'}, "\xEF\xBF\xBDx"},
        {"lone low", std::u16string{0xDE00}, "\xEF\xBF\xBD"},
        {"high at the end", std::u16string{u'x', 0xD83D}, "x\xEF\xBF\xBD"},
        {"pair reversed", std::u16string{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::Utf8FromUtf16(c.units), c.utf8) << c.name;
    }
}

TEST(Utf16, FromUtf8MakesPairsAndReplacesBrokenBytes) {
    EXPECT_EQ(text::Utf16FromUtf8("A\xE5\xB9\xB3\xF0\x9F\x98\x80"), u"A\u5E73\xD83D\xDE00");
    // C0 leads no sequence and AF is a continuation byte, so each is replaced on its own.
    EXPECT_EQ(text::Utf16FromUtf8("a\xC0\xAF"), u"a\uFFFD\uFFFD");
}

TEST(Utf16, BytesInBothOrders) {
    const std::string utf8 = "A\xE5\xB9\xB3\xF0\x9F\x98\x80";  // A 平 U+1F600
    // The length of 8 is given because the bytes hold NULs: two units for A and 平, then two for
    // the pair D83D DE00.
    const std::string little("A\0\x73\x5E\x3D\xD8\x00\xDE", 8);
    const std::string big("\0A\x5E\x73\xD8\x3D\xDE\x00", 8);
    EXPECT_EQ(text::Utf16BytesFromUtf8(utf8, text::ByteOrder::LittleEndian), little);
    EXPECT_EQ(text::Utf16BytesFromUtf8(utf8, text::ByteOrder::BigEndian), big);
    EXPECT_EQ(text::Utf8FromUtf16Bytes(little, text::ByteOrder::LittleEndian), utf8);
    EXPECT_EQ(text::Utf8FromUtf16Bytes(big, text::ByteOrder::BigEndian), utf8);
    // A file cut in the middle of a unit keeps a mark of what was lost.
    EXPECT_EQ(text::Utf8FromUtf16Bytes(little + "x", text::ByteOrder::LittleEndian), utf8 + "\xEF\xBF\xBD");
}

}  // namespace
