// Bad input gets a clear answer: the report names the pair's two lines, and everything read
// before it stays.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/AnsiCodePage.h"
#include "reader_support.h"
#include "testsupport/TempFolder.h"

namespace {

constexpr std::string_view kGoodStart = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1.5\n";  // pairs 1 to 4

struct MalformedCase {
    const char* name;
    // A std::string and not a char pointer, because the binary case holds zero bytes.
    std::string text;
    std::string report;
};

class MalformedPair : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedPair, IsReportedWithItsLineNumbersAndKeepsWhatCameBefore) {
    const auto read = ReadDxfText(GetParam().text);
    // Stops the test here on a wrong count, since the next check reads the first report.
    ASSERT_EQ(read.reports.size(), 1u);
    EXPECT_EQ(read.reports[0], GetParam().report);
    // Rows with a start of their own have no finished x to look for: FourthPair breaks the very
    // pair that would set it, and others hold no LINE.
    if (GetParam().text.starts_with(kGoodStart)) {
        ASSERT_EQ(read.arrays.DxfLines.size(), 1u);  // the record being filled stays
        EXPECT_EQ(read.arrays.DxfLines[0].st.x, 1.5L);
    }
}

// CodeBeyond32Bits is 2^32 + 10: cut to 32 bits it would pass as code 10 and overwrite x. In
// VertexYBeforeAnyVertex the 20 directly under POLYLINE is accepted, and the one under VERTEX is
// refused because no 10 came before it. BinaryDxf gives its length, 24, since the string would
// otherwise end at the first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPair,
    testing::Values(
        MalformedCase{"FourthPair", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1,5\n", "7 :  10 / 8 : 1,5"},
        MalformedCase{"CommaInNumber", std::string(kGoodStart) + " 20\n2,5\n", "9 :  20 / 10 : 2,5"},
        MalformedCase{"LetterOInCode", std::string(kGoodStart) + "  O\nEOF\n", "9 :   O / 10 : EOF"},
        MalformedCase{"CodeBeyond32Bits", std::string(kGoodStart) + "4294967306\n1\n", "9 : 4294967306 / 10 : 1"},
        MalformedCase{"TrailingTextInCode", std::string(kGoodStart) + " 20 \n2.5\n", "9 :  20  / 10 : 2.5"},
        MalformedCase{"EmptyLineAfterEof", std::string(kGoodStart) + "  0\nEOF\n\n", "11 :  / 12 : "},
        MalformedCase{"NotANumber", std::string(kGoodStart) + " 21\nnan\n", "9 :  21 / 10 : nan"},
        MalformedCase{"FractionInIntegerField", std::string(kGoodStart) + " 62\n1.5\n", "9 :  62 / 10 : 1.5"},
        MalformedCase{"CrLfLinesAsRead", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nCIRCLE\r\n 40\r\n 1 5\r\n",
                      "7 :  40 / 8 :  1 5"},
        MalformedCase{"BulgeBeforeAnyVertex", "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 42\n0.5\n",
                      "7 :  42 / 8 : 0.5"},
        MalformedCase{"VertexYBeforeAnyVertex",
                      "  0\nSECTION\n  2\nENTITIES\n  0\nPOLYLINE\n 20\n0.0\n  0\nVERTEX\n 20\n1.0\n",
                      "11 :  20 / 12 : 1.0"},
        MalformedCase{"BinaryDxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24),
                      "1 : AutoCAD Binary DXF / 2 : \\x1A\\x00\\x00\\x00"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// The report goes into a message box or onto a terminal: what is no printable text there shows
// as \xNN, and readable text, Japanese included, as it is.
struct ShownLineCase {
    const char* name;
    // Chooses the $ACADVER of the header: AC1021 for a file in UTF-8, AC1015 for one in a code
    // page.
    bool utf8File;
    std::string valueLine;
    std::string shown;
};

class MalformedPairShown : public testing::TestWithParam<ShownLineCase> {};

TEST_P(MalformedPairShown, EscapesWhatIsNotPrintable) {
    // Five pairs of header, then a code line that is no number.
    const std::string header = std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n") +
                               (GetParam().utf8File ? "AC1021" : "AC1015") + "\n  0\nENDSEC\n";
    const auto read = ReadDxfText(header + "  x\n" + GetParam().valueLine + "\n");
    ASSERT_EQ(read.reports.size(), 1u);
    EXPECT_EQ(read.reports[0], "11 :   x / 12 : " + GetParam().shown);
}

// Invalid UTF-8 is escaped byte by byte, but the valid pair C2 85 is the control character U+0085
// and shows as one \x85. The literals are split before "b" because the hex escape would take it in
// as a digit. The limit counts bytes: after limit - 1 letters a three-byte character does not fit
// and is dropped whole, while after limit - 3 it fits exactly and the cut falls on the "!".
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPairShown,
    testing::Values(ShownLineCase{"ControlBytes", false, std::string("a\0b\x01\tc\x1b[2J\x7f", 11),
                                  "a\\x00b\\x01\\x09c\\x1B[2J\\x7F"},
                    ShownLineCase{"Utf8Japanese", true, "\xE5\xB9\xB3\xE9\x9D\xA2 1", "\xE5\xB9\xB3\xE9\x9D\xA2 1"},
                    ShownLineCase{"Utf8InvalidBytes", true, "\xFF\xE5\xB9 \xC0\xAF", "\\xFF\\xE5\\xB9 \\xC0\\xAF"},
                    ShownLineCase{"Utf8C1Control", true,
                                  "a\xC2\x85"
                                  "b",
                                  "a\\x85b"},
                    ShownLineCase{"Utf8CutThroughACharacter", true,
                                  std::string(kDxfReportLineLimit - 1, 'x') + "\xE5\xB9\xB3",
                                  std::string(kDxfReportLineLimit - 1, 'x') + "\xE2\x80\xA6"},
                    ShownLineCase{"Utf8CutAfterACharacter", true,
                                  std::string(kDxfReportLineLimit - 3, 'x') + "\xE5\xB9\xB3!",
                                  std::string(kDxfReportLineLimit - 3, 'x') + "\xE5\xB9\xB3\xE2\x80\xA6"}),
    [](const testing::TestParamInfo<ShownLineCase>& info) { return info.param.name; });

// An older file without a code page is Windows-1252 where the system has no ANSI code page;
// on Windows it is the system's.
std::vector<ShownLineCase> Windows1252Cases() {
    if (platform::kHasAnsiCodePage) {
        // An empty list creates no tests; the suite still has those of its other instantiation.
        return {};
    }
    return {ShownLineCase{"LettersAreText", false, "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
            ShownLineCase{"UnassignedByteIsAC1Control", false,
                          "a\x81"
                          "b",
                          "a\\x81b"}};
}

// The same suite is instantiated a second time, so it needs a prefix other than Cases to keep the
// test names apart.
INSTANTIATE_TEST_SUITE_P(Windows1252, MalformedPairShown, testing::ValuesIn(Windows1252Cases()),
                         [](const testing::TestParamInfo<ShownLineCase>& info) { return info.param.name; });

TEST(MalformedPairText, EmptyTextAndLoneEofAreNoError) {
    // The last text ends after a code line, which leaves the pair with an empty value.
    for (const char* text : {"", "  0\nEOF\n", "  0\r\nEOF", "  0\n"}) {
        const auto read = ReadDxfText(text);
        EXPECT_TRUE(read.reports.empty()) << '"' << text << '"';
        EXPECT_TRUE(read.arrays.DxfLines.empty());
        // One layer is present even though none of these texts defines any.
        EXPECT_EQ(read.arrays.DxfLayers.size(), 1u);
    }
}

TEST(MalformedPairText, ReadGoesOnAfterEofToTheEndOfTheFile) {
    const auto read = ReadDxfText("  0\nEOF\n  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  0\nENDSEC\n");
    EXPECT_EQ(read.arrays.DxfLines.size(), 1u);
}

// A value line of 100 MB: one report, its line cut short, and the read neither hangs nor keeps
// copies of the line around.
TEST(MalformedPairText, HugeLineIsReportedCutShort) {
    TempFolder dir("reader");
    const std::string path = (dir.Path() / "huge.dxf").string();
    {
        // Binary mode keeps Windows from turning each line feed into CR LF.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n 40\n1.5", file);
        const std::string chunk(1 << 20, 'x');
        // Writing one 1 MiB chunk a hundred times spares the test from holding the whole line in
        // memory.
        for (int i = 0; i < 100; ++i) {
            std::fwrite(chunk.data(), 1, chunk.size(), file);
        }
        std::fputs("\n  0\nENDSEC\n", file);
        // Closing flushes the buffered rest, so the reader below sees the complete file.
        std::fclose(file);
    }
    const auto read = ReadDxfFile(path);
    ASSERT_EQ(read.reports.size(), 1u);
    // The "1.5" takes three bytes of the limit, which leaves limit - 3 for the x's; the ellipsis
    // comes on top.
    const std::string expectedStart = "7 :  40 / 8 : 1.5" + std::string(kDxfReportLineLimit - 3, 'x');
    EXPECT_EQ(read.reports[0], expectedStart + "\xE2\x80\xA6");
    // The circle stays although its radius was refused.
    EXPECT_EQ(read.arrays.DxfCircles.size(), 1u);
}

}  // namespace
