// Text of older DXF files into UTF-8: the code page that the header names, Windows-1252 without
// one. Windows reads them in its own ANSI code page instead.
#include <gtest/gtest.h>

#include "dxf/DxfTextDecode.h"
#include "platform/AnsiCodePage.h"

namespace {

std::string Decoded(DxfTextDecoder& decoder, std::string_view raw) {
    std::string out = "left over";
    decoder.Decode(raw, out);
    return out;
}

class DxfTextDecode : public testing::Test {
protected:
    void SetUp() override {
        if (platform::kHasAnsiCodePage) {
            GTEST_SKIP() << "this system reads older files in its own ANSI code page";
        }
    }
};

// Without a known code page the text is Windows-1252.
TEST_F(DxfTextDecode, OlderFilesDefaultToWindows1252) {
    DxfTextDecoder decoder;
    EXPECT_EQ(Decoded(decoder, "15\xB0 \x80 \x93q\x94"), "15\xC2\xB0 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D");
    decoder.UseCodePage("no such page");
    EXPECT_EQ(Decoded(decoder, "\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
}

TEST_F(DxfTextDecode, ShiftJisOfAnsi932AndDos932) {
    for (const char* page : {"ANSI_932", "dos932"}) {
        DxfTextDecoder decoder;
        decoder.UseCodePage(page);
        EXPECT_EQ(Decoded(decoder, "\x95\xBD\x96\xCA\x90\x7D"), "\xE5\xB9\xB3\xE9\x9D\xA2\xE5\x9B\xB3")
            << page;                                                    // 平面図
        EXPECT_EQ(Decoded(decoder, "A\x82"), "A\xEF\xBF\xBD") << page;  // cut after a lead byte
    }
}

TEST_F(DxfTextDecode, Dos850) {
    DxfTextDecoder decoder;
    decoder.UseCodePage("dos850");
    EXPECT_EQ(Decoded(decoder, "\x82t\x82"), "\xC3\xA9t\xC3\xA9");
}

}  // namespace
