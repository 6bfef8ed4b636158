// Text of DXF files into UTF-8: UTF-8 files with broken bytes, and the code pages of older files.
#include <gtest/gtest.h>

#include "DxfTextDecode.h"

namespace {

std::string Decoded(DxfTextDecoder& decoder, std::string_view raw)
{
    std::string out = "left over";
    decoder.Decode(raw, out);
    return out;
}

TEST(DxfTextDecode, Utf8KeepsTextAndReplacesBrokenBytes)
{
    DxfTextDecoder decoder;
    decoder.UseUtf8();
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain", "plain"},
        {"OBLIQUE 15\xC2\xB0", "OBLIQUE 15\xC2\xB0"},
        {"\xE5\xB9\xB3\xE9\x9D\xA2", "\xE5\xB9\xB3\xE9\x9D\xA2"},  // 平面
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},          // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"cut \xE5\xB9", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"", ""},
    };
    for (const auto& [raw, utf8] : cases) {
        EXPECT_EQ(Decoded(decoder, raw), utf8) << raw;
    }
}

#ifndef _WIN32
// Without a known code page the text is Windows-1252.
TEST(DxfTextDecode, OlderFilesDefaultToWindows1252)
{
    DxfTextDecoder decoder;
    EXPECT_EQ(Decoded(decoder, "15\xB0 \x80 \x93q\x94"), "15\xC2\xB0 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D");
    decoder.UseCodePage("no such page");
    EXPECT_EQ(Decoded(decoder, "\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
}

TEST(DxfTextDecode, ShiftJisOfAnsi932AndDos932)
{
    for (const char* page : {"ANSI_932", "dos932"}) {
        DxfTextDecoder decoder;
        decoder.UseCodePage(page);
        EXPECT_EQ(Decoded(decoder, "\x95\xBD\x96\xCA\x90\x7D"), "\xE5\xB9\xB3\xE9\x9D\xA2\xE5\x9B\xB3") << page;  // 平面図
        EXPECT_EQ(Decoded(decoder, "A\x82"), "A\xEF\xBF\xBD") << page;  // cut after a lead byte
    }
}

TEST(DxfTextDecode, Dos850)
{
    DxfTextDecoder decoder;
    decoder.UseCodePage("dos850");
    EXPECT_EQ(Decoded(decoder, "\x82t\x82"), "\xC3\xA9t\xC3\xA9");
}
#endif

TEST(DxfTextDecode, NamesOfDrawingCodePages)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ANSI_1252", "CP1252"}, {"ANSI_932", "CP932"}, {"ansi_936", "CP936"}, {"dos850", "CP850"},
        {"DOS932", "CP932"},     {"iso8859-1", "ISO-8859-1"}, {"big5", "BIG5"}, {"mac-roman", "MACINTOSH"},
        {"ANSI_", ""},           {"ANSI_12x", ""},      {"utf8", ""},       {"", ""},
    };
    for (const auto& [page, iconvName] : cases) {
        EXPECT_EQ(IconvNameOfDwgCodePage(page), iconvName) << page;
    }
}

}  // namespace
