// The line-only DXF that the insert hands to the CAD: exact text, numbers, saving.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "dxf/DxfWriter.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempFolder.h"

namespace {

// Each line is the text between two CR LF pairs, so a lone LF would stay inside a line and show up
// in a comparison. The search stops at the last pair, and the expectation then fails if anything
// follows it. An empty text gives no lines.
std::vector<std::string> FileLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// The full sequence of a file: header, tables, start of the entities, the lines, end. The stale
// piece the list begins with must be gone after the header call, or the comparison with the 54
// lines would find it in front.
std::string WriteFile(const std::vector<std::pair<TAcadPoint, TAcadPoint>>& lines) {
    DxfOutputList out{"left over from an earlier file"};
    DxfWriteHeader(out);
    DxfWriteTables(out);
    DxfWriteEntities(out);
    for (const auto& [p1, p2] : lines) DxfWriteLine(out, p1, p2, "0", "BYLAYER", 256);
    DxfWriteEnd(out);
    return DxfOutputText(out);
}

// 27 groups of a code line and a value line make the 54. Codes are padded to three characters and
// the counts and flags of the table to six, so the padding is compared too.
TEST(DxfWriterTest, EmptyDrawingIsTheExact54LineFile) {
    const std::vector<std::string> expected = {
        "  0",      "SECTION", "  2",     "HEADER", "  9",        "$ACADVER", "  1",    "AC1009", "  9",
        "$CELTYPE", "  6",     "BYLAYER", "  9",    "$CECOLOR",   " 62",      "256",    "  0",    "ENDSEC",
        "  0",      "SECTION", "  2",     "TABLES", "  0",        "TABLE",    "  2",    "LTYPE",  " 70",
        "     2",   "  0",     "LTYPE",   "  2",    "CONTINUOUS", " 70",      "     0", "  3",    "Solid line",
        " 72",      "    65",  " 73",     "     0", " 40",        "0.0",      "  0",    "ENDTAB", "  0",
        "ENDSEC",   "  0",     "SECTION", "  2",    "ENTITIES",   "  0",      "ENDSEC", "  0",    "EOF"};
    EXPECT_EQ(FileLines(WriteFile({})), expected);
}

TEST(DxfWriterTest, EachLineAdds22TextLines) {
    const std::vector<std::string> lines =
        FileLines(WriteFile({{{0, 0, 0}, {1, 1, 1}}, {{2, 2, 2}, {3, 3, 3}}, {{4, 4, 4}, {5, 5, 5}}}));
    // Eleven groups of two text lines per entity: its type, layer, linetype, colour, linetype
    // scale and six coordinates. Three lines give 54 + 66 = 120.
    EXPECT_EQ(lines.size(), 54u + 22 * 3);
    EXPECT_EQ(lines.back(), "EOF");
}

TEST(DxfWriterTest, LineEntityHasStyleAndBothPoints) {
    DxfOutputList out;
    DxfWriteLine(out, {1500, -12.5L, 0}, {0.0001L, 0.00001L, 1e15L}, "0", "BYLAYER", 256);
    // The pieces hold 2, 8, 6 and 6 text lines: type, style, first point, second point. Other
    // tests here pick pieces by these indexes, so a different split breaks them as well.
    ASSERT_EQ(out.size(), 4u);  // one piece per group of the entity
    const std::vector<std::string> expected = {"  0", "LINE",   "  8", "0",    "  6", "BYLAYER", " 62", "256",
                                               " 48", "1.0",    " 10", "1500", " 20", "-12.5",   " 30", "0",
                                               " 11", "0.0001", " 21", "1E-5", " 31", "1E15"};
    EXPECT_EQ(FileLines(DxfOutputText(out)), expected);
}

TEST(DxfWriterTest, LayerAndLinetypeAreWrittenAsGiven) {
    DxfOutputList out;
    DxfWriteLine(out, {}, {}, "", "NOSUCHTYPE", -1);
    // An empty layer still gets its value line. Without it the next code would be read as the
    // layer name and every later pair would be shifted by one. The piece has no CR LF at its end,
    // since that is added when the pieces are joined or saved.
    EXPECT_EQ(out[1], "  8\r\n\r\n  6\r\nNOSUCHTYPE\r\n 62\r\n-1\r\n 48\r\n1.0");
}

TEST(DxfWriterTest, LongLayerAndLinetypeNamesAreWrittenWhole) {
    const std::string layer(300, 'L');
    const std::string linetype(200, 'T');
    DxfOutputList out;
    DxfWriteLine(out, {}, {}, layer, linetype, 7);
    // The lengths, 300 and 200, differ so that a cut or a swap of the two names shows.
    EXPECT_EQ(out[1], "  8\r\n" + layer + "\r\n  6\r\n" + linetype + "\r\n 62\r\n7\r\n 48\r\n1.0");
}

// Every one of the six coordinates, each of NaN and both infinities: no drawing holds them.
TEST(DxfWriterTest, ANonFiniteCoordinateIsRefused) {
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()}) {
        for (int coordinate = 0; coordinate < 6; ++coordinate) {
            // Fresh points for each of the 18 rounds, so that exactly one coordinate is bad and
            // the other five cannot be the cause of the exception.
            TAcadPoint p1{1, 2, 3}, p2{4, 5, 6};
            double* values[6] = {&p1.x, &p1.y, &p1.z, &p2.x, &p2.y, &p2.z};
            *values[coordinate] = bad;
            DxfOutputList out;
            EXPECT_THROW(DxfWriteLine(out, p1, p2, "0", "BYLAYER", 256), DxfNumberError)
                << "coordinate " << coordinate << " = " << bad;
        }
    }
}

// A picture of many lines makes the list grow many times, moving the pieces written so far.
// A line's coordinates are doubles; their text is the general format of the same value, at
// the edges of the fast road too: zeros, subnormals, the ends of the fixed range and beyond.
TEST(DxfWriterTest, CoordinatesAreWrittenInTheGeneralFormat) {
    // 5e-324 is the smallest subnormal double and the next value is the negative of the smallest
    // normal one. 1e-5 and 1e15 lie just outside the fixed range, 99999999999999.9 uses all 15
    // digits inside it.
    for (const double value : {0.0, -0.0, 5e-324, -2.2250738585072014e-308, 1e-5, 0.000123456789012345,
                               -1234.5678901234567, 99999999999999.9, 1e15, -1.7976931348623157e308}) {
        DxfOutputList out;
        DxfWriteLine(out, {value, 0, 0}, {}, "0", "BYLAYER", 256);
        const std::vector<std::string> lines = FileLines(std::string(out[2]) + "\r\n");
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[1], DxfFormatNumber(value)) << value;
    }
}

TEST(DxfWriterTest, ManyLinesKeepTheirPiecesInOrder) {
    constexpr int kLines = 40000;
    DxfOutputList out;
    DxfWriteHeader(out);
    DxfWriteTables(out);
    DxfWriteEntities(out);
    // Halves and quarters are exact in binary, so the expected text can be put together from the
    // integer. For i = 0 the values are 0.5 and -0.25.
    for (int i = 0; i < kLines; ++i) DxfWriteLine(out, {i + 0.5, 0, 0}, {0, 0, -i - 0.25}, "0", "BYLAYER", 256);
    DxfWriteEnd(out);

    // Ten pieces come before the first entity and two after the last, with four for each line:
    // 160012 in all.
    ASSERT_EQ(out.size(), 12 + 4u * kLines);
    for (int i = 0; i < kLines; ++i) {
        // Entity 3, for example, takes pieces 22 to 25. The assertions in this loop stop at the
        // first wrong piece instead of reporting thousands.
        const std::size_t piece = 10 + 4 * static_cast<std::size_t>(i);
        ASSERT_EQ(out[piece], "  0\r\nLINE");
        ASSERT_EQ(out[piece + 2], " 10\r\n" + std::to_string(i) + ".5\r\n 20\r\n0\r\n 30\r\n0");
        ASSERT_EQ(out[piece + 3], " 11\r\n0\r\n 21\r\n0\r\n 31\r\n-" + std::to_string(i) + ".25");
    }
    EXPECT_EQ(out.back(), "  0\r\nEOF");
}

// The value is a long double so that a case can lie between two doubles or beyond their range; a
// double literal is widened without change.
struct NumberCase {
    long double value;
    const char* text;
};

class DxfFormatNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(DxfFormatNumberTest, FifteenSignificantDigitsGeneralFormat) {
    EXPECT_EQ(DxfFormatNumber(GetParam().value), GetParam().text);
}

// Rounding comes before the choice of format: 999999999999999.9 rounds to 1E15 and turns
// scientific, while 0.000099999999999999999 rounds up to 0.0001 and becomes fixed. The exponent
// has neither a plus sign nor padding. The two finite extremes at the end expect the 80-bit long
// double of x86; another format has other limits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DxfFormatNumberTest,
    testing::Values(NumberCase{0, "0"}, NumberCase{-0.0L, "0"}, NumberCase{1500, "1500"}, NumberCase{-12.5L, "-12.5"},
                    NumberCase{0.1, "0.1"}, NumberCase{123.456, "123.456"}, NumberCase{1.0 / 3, "0.333333333333333"},
                    NumberCase{1.0L / 3, "0.333333333333333"}, NumberCase{2.0 / 3, "0.666666666666667"},
                    NumberCase{-2.0L / 3, "-0.666666666666667"},
                    // Fixed from 0.0001 up to below 1E15; scientific outside, judged after rounding.
                    NumberCase{0.0001, "0.0001"}, NumberCase{0.00001, "1E-5"},
                    NumberCase{0.000099999999999999999L, "0.0001"}, NumberCase{-1.5e-7, "-1.5E-7"},
                    NumberCase{999999999999999, "999999999999999"}, NumberCase{1e15, "1E15"},
                    NumberCase{999999999999999.9, "1E15"}, NumberCase{123456789012345678.0, "1.23456789012346E17"},
                    NumberCase{1e-300, "1E-300"}, NumberCase{12345.678901234567, "12345.6789012346"},
                    // What only a damaged drawing holds still gives a text.
                    NumberCase{std::numeric_limits<long double>::quiet_NaN(), "NAN"},
                    NumberCase{std::numeric_limits<long double>::infinity(), "INF"},
                    NumberCase{-std::numeric_limits<long double>::infinity(), "-INF"},
                    NumberCase{std::numeric_limits<long double>::denorm_min(), "3.64519953188247E-4951"},
                    NumberCase{-std::numeric_limits<long double>::max(), "-1.18973149535723E4932"}));

// Digits (trailing zeros dropped) and decimal exponent of a number text, either ours or
// the scientific text of std::to_chars.
std::pair<std::string, int> Decimal(const std::string& text) {
    // Brings both notations to one form. "1500" and "1.50000000000000e+03" both give the digits
    // "15" and exponent 3. The sign is dropped, so a number and its negative compare equal. The
    // text needs a nonzero digit, which every value passed here has.
    std::string mantissa = text;
    int exponent = 0;
    if (const std::size_t e = text.find_first_of("eE"); e != std::string::npos) {
        mantissa = text.substr(0, e);
        // std::stoi takes the signed, padded exponent of std::to_chars ("-05", "+17") as well as
        // our bare one ("-5").
        exponent = std::stoi(text.substr(e + 1));
    }
    if (!mantissa.empty() && mantissa[0] == '-') mantissa.erase(0, 1);
    const std::size_t point = mantissa.find('.');
    const std::string integer = mantissa.substr(0, point);
    std::string digits = integer + (point == std::string::npos ? "" : mantissa.substr(point + 1));
    // The exponent of the first digit before the point: "12345.6" has five of them, so 4.
    exponent += static_cast<int>(integer.size()) - 1;
    const std::size_t first = digits.find_first_not_of('0');
    // Each leading zero lowers the exponent by one. "0.000123" starts at 0, has four zeros in its
    // digits "0000123", and ends as "123" with exponent -4.
    exponent -= static_cast<int>(first);
    digits.erase(0, first);
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, exponent};
}

// The fast road for ordinary coordinates must give the digits of exact decimal rounding.
TEST(DxfFormatNumberTest, AgreesWithExactRoundingOverManyMagnitudes) {
    // A fixed seed repeats the same sequence in every run, so a failure can be reproduced.
    std::mt19937_64 random(15);
    // Powers from 1E-7 to 1E18 reach past both ends of the fixed range, 0.0001 and 1E15.
    std::uniform_real_distribution<double> exponent(-7, 18);
    std::uniform_int_distribution<long long> fifteenDigits(100000000000000, 999999999999999);
    std::vector<long double> values;
    for (int i = 0; i < 100000; ++i) values.push_back(std::pow(10.0L, exponent(random)));
    for (int i = 0; i < 100000; ++i) values.push_back(static_cast<double>(values[i]));
    // Halves at the 16th digit, where the two roads could disagree.
    for (int i = 0; i < 20000; ++i) {
        // A 15-digit integer plus a half has a 5 as its 16th digit, such as 123456789012345.5.
        // Divided by 1 it is an exact tie; the other divisors, up to 1E18, leave it at or very
        // near one and move it down to about 0.0001.
        const long double tie = (fifteenDigits(random) + 0.5L) / std::pow(10.0L, i % 19);
        values.push_back(tie);
        values.push_back(static_cast<double>(tie));
    }
    for (const long double value : values) {
        char exact[64];
        // 14 digits after the point and one before it are the 15 significant digits. std::to_chars
        // rounds the exact value and ends no string, hence the end pointer below.
        const auto r = std::to_chars(exact, exact + sizeof exact, value, std::chars_format::scientific, 14);
        const std::string ours = DxfFormatNumber(value);
        ASSERT_EQ(Decimal(ours), Decimal(std::string(exact, r.ptr))) << ours;
        ASSERT_EQ(Decimal(DxfFormatNumber(-value)), Decimal(ours));
    }
}

#ifndef _WIN32
// A DXF with decimal commas is unreadable for every CAD, whatever the user's locale says.
TEST(DxfFormatNumberTest, IgnoresADecimalCommaLocale) {
    const TempFolder locales("locale");
    const std::filesystem::path& dir = locales.Path();
    // Latin-1 builds much faster than UTF-8 and has the same decimal comma.
    const std::string make =
        "localedef -i de_DE -f ISO-8859-1 '" + (dir / "de_DE.ISO-8859-1").string() + "' >/dev/null 2>&1";
    const bool made = std::system(make.c_str()) == 0;
    ::setenv("LOCPATH", dir.c_str(), 1);
    // The C library looks for locales under LOCPATH when setlocale is called, so the variable has
    // to be set by now. A system without localedef leaves made false.
    const bool german = made && std::setlocale(LC_ALL, "de_DE.ISO-8859-1") != nullptr;
    if (german) {
        char check[16];
        std::snprintf(check, sizeof check, "%.1f", 1.5);
        // Proves that the C library really prints a comma, otherwise the checks below would pass
        // without testing anything.
        EXPECT_STREQ(check, "1,5");  // the locale is in force
        EXPECT_EQ(DxfFormatNumber(-12.5L), "-12.5");
        EXPECT_EQ(DxfFormatNumber(1.0L / 3), "0.333333333333333");
        EXPECT_EQ(DxfFormatNumber(1.5e-7), "1.5E-7");
    }
    // The locale belongs to the whole process, and later tests would run with the comma if it
    // stayed. The checks above are EXPECTs, which do not return, so this line is reached even when
    // they fail.
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    // Comes last because it returns from the test, which would skip the restoring above.
    if (!german) GTEST_SKIP() << "cannot build a German locale here";
}
#endif

// Each test gets its own fixture object and with it its own folder object.
class DxfSaveOutputTest : public testing::Test {
protected:
    TempFolder folder_{"writer"};
};

TEST_F(DxfSaveOutputTest, SavesThePiecesEachEndedByCrLf) {
    const DxfOutputList out = {"  0\r\nLINE", "  0\r\nEOF"};
    const std::string path = folder_.File("out.dxf");
    DxfSaveOutput(out, path);
    // The last piece is ended too, so the file closes with CR LF after EOF.
    EXPECT_EQ(ReadBytes(path), "  0\r\nLINE\r\n  0\r\nEOF\r\n");
}

TEST_F(DxfSaveOutputTest, UnwritablePathThrowsNamingThePath) {
    // The parent folder does not exist, so opening the file has to fail whatever rights the user
    // has.
    const std::string path = folder_.File("no such folder/out.dxf");
    try {
        DxfSaveOutput({"  0\r\nEOF"}, path);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

}  // namespace
