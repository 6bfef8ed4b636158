// Numbers of DXF text: always a decimal point, spaces around them allowed, nothing else.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cmath>
#include <random>
#include <string>

#include "DxfNumber.h"
#include "reader_support.h"
#include "testsupport/TempFolder.h"

namespace {

struct GroupCodeCase {
    const char* line;
    std::optional<std::int32_t> code;
};

TEST(DxfGroupCode, ReadsIntegersWithLeadingSpacesOnly) {
    const GroupCodeCase cases[] = {
        {"  0", 0},
        {"0", 0},
        {" 10", 10},
        {"330", 330},
        {"010", 10},
        {" -1", -1},
        {"-10", -10},
        {"1 0", std::nullopt},
        {" 1 ", std::nullopt},
        {"1071", 1071},
        {"-1", -1},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"  O", std::nullopt},
        {" 1O", std::nullopt},
        {"10 ", std::nullopt},
        {"\t10", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"1.0", std::nullopt},
        {"AutoCAD Binary DXF", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDxfGroupCode(c.line), c.code) << '"' << c.line << '"';
    }
}

struct NumberCase {
    const char* value;
    std::optional<double> number;
};

const NumberCase kNumberCases[] = {
    {"1.5", 1.5},
    {"  1.5", 1.5},
    {"1.5  ", 1.5},
    {"-0.25", -0.25},
    {"+2", 2.0},
    {"1e3", 1000.0},
    {"1.000000000000000E+20", 1e20},
    {"5.", 5.0},
    {".5", 0.5},
    {"-.5", -0.5},
    {"0", 0.0},
    {"1,5", std::nullopt},
    {"1.5x", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"nan", std::nullopt},
    {"inf", std::nullopt},
    {"-infinity", std::nullopt},
    {"1e5000", std::nullopt},
    {"0x10", std::nullopt},
    {"\t1", std::nullopt},
    {"+-1", std::nullopt},
    {"1.5.2", std::nullopt},
    {"e5", std::nullopt},
};

TEST(DxfNumber, ReadsDecimalPointNumbersAndRefusesTheRest) {
    for (const auto& c : kNumberCases) {
        EXPECT_EQ(ParseDxfDouble(c.value), c.number) << '"' << c.value << '"';
        const auto extended = ParseDxfLongDouble(c.value);
        ASSERT_EQ(extended.has_value(), c.number.has_value()) << '"' << c.value << '"';
        if (extended) {
            EXPECT_EQ(static_cast<double>(*extended), *c.number) << '"' << c.value << '"';
        }
    }
}

#ifndef _WIN32
// Under a German locale the C library reads "1,5" and stops at the point of "1.5"; DXF numbers
// must not follow it. The locale is built into a private folder, as few machines have it.
TEST(DxfNumber, IgnoresTheLocaleOfTheCLibrary) {
    TempFolder locales("locales");
    const std::string build =
        "localedef -i de_DE -f UTF-8 '" + locales.Path().string() + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0) {
        GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here";
    }
    setenv("LOCPATH", locales.Path().c_str(), 1);
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    if (german) {
        ASSERT_EQ(std::strtod("1,5", nullptr), 1.5);  // the C library now reads commas
        EXPECT_EQ(ParseDxfDouble("1.5"), 1.5);
        EXPECT_EQ(ParseDxfDouble("1,5"), std::nullopt);
        EXPECT_EQ(ParseDxfLongDouble("1234.5678901234567"), 1234.5678901234567L);
        EXPECT_EQ(ParseDxfLongDouble("1234,5678901234567"), std::nullopt);
        EXPECT_EQ(ParseDxfInt16("1.0"), 1);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    unsetenv("LOCPATH");
    if (!german) {
        GTEST_SKIP() << "the built locale did not load";
    }
}
#endif

// Coordinates keep the precision of long double; the compiler rounds the literals correctly.
TEST(DxfNumber, KeepsExtendedPrecision) {
    EXPECT_EQ(ParseDxfLongDouble("0.1"), 0.1L);  // not a double widened
    EXPECT_EQ(ParseDxfLongDouble("1234.5678901234567"), 1234.5678901234567L);
    EXPECT_EQ(ParseDxfLongDouble("-40585366.70650577"), -40585366.70650577L);
    EXPECT_EQ(ParseDxfLongDouble("1.000000000000000E+20"), 1e20L);
    EXPECT_EQ(ParseDxfLongDouble("3433935.538090975E-3"), 3433935.538090975E-3L);
}

// The C++ library of mingw converts long double only as precisely as double; it cannot serve as
// the reference there.
bool GeneralConversionIsExtended() {
    const std::string_view tenth = "0.1";
    long double value = 0;
    std::from_chars(tenth.data(), tenth.data() + tenth.size(), value);
    return value == 0.1L;
}

// The short way for up to 19 digits gives the correctly rounded value, as the general
// conversion does.
TEST(DxfNumber, ExtendedPrecisionMatchesTheGeneralConversion) {
    if (!GeneralConversionIsExtended()) {
        GTEST_SKIP() << "no extended-precision reference conversion in this C++ library";
    }
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::uint64_t> mantissas(0, 9999999999999999999u);
    std::uniform_int_distribution<int> points(0, 19);
    std::uniform_int_distribution<int> exponents(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        std::string digits = std::to_string(mantissas(random));
        digits.insert(digits.size() - std::min<std::size_t>(static_cast<std::size_t>(points(random)), digits.size()),
                      ".");
        if (i % 4 == 0) {
            digits += "E" + std::to_string(exponents(random));
        }
        if (i % 2 == 0) {
            digits.insert(0, "-");
        }
        long double expected = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), expected);
        EXPECT_EQ(ParseDxfLongDouble(digits), expected) << digits;
    }
}

// Numbers written with 16 decimals have 20 or 21 digits; they may round once more than the
// general conversion, by at most one unit in the last place of long double.
TEST(DxfNumber, SixteenDecimalsAreWithinOneUnitOfTheGeneralConversion) {
    if (!GeneralConversionIsExtended()) {
        GTEST_SKIP() << "no extended-precision reference conversion in this C++ library";
    }
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> coordinates(-1e6, 1e6);
    int differing = 0;
    for (int i = 0; i < 20000; ++i) {
        char text[64];
        const auto end = std::to_chars(text, text + sizeof text, coordinates(random), std::chars_format::fixed, 16).ptr;
        const std::string_view digits(text, static_cast<std::size_t>(end - text));
        long double expected = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), expected);
        const auto parsed = ParseDxfLongDouble(digits);
        ASSERT_TRUE(parsed.has_value()) << digits;
        if (*parsed != expected) {
            ++differing;
            EXPECT_EQ(*parsed, std::nextafter(expected, *parsed)) << digits;
        }
    }
    EXPECT_LT(differing, 2000);
}

// Random digits, length digitCount, with a point at a random place and sometimes a sign.
std::string RandomDecimal(std::mt19937_64& random, int digitCount, int& fractionDigits) {
    std::string text;
    for (int i = 0; i < digitCount; ++i) {
        text += static_cast<char>('0' + random() % 10);
    }
    fractionDigits = static_cast<int>(random() % static_cast<std::uint64_t>(std::min(digitCount, 27) + 1));
    text.insert(text.size() - static_cast<std::size_t>(fractionDigits), ".");
    if (random() % 2 == 0) {
        text.insert(0, "-");
    }
    return text;
}

// Mantissas of 20 to 38 digits keep every digit: the value is that whole number, rounded once to
// long double, then scaled by the power of ten.
TEST(DxfNumber, LongMantissasKeepEveryDigit) {
    std::mt19937_64 random(5);
    for (int digitCount = 20; digitCount <= 38; ++digitCount) {
        for (int i = 0; i < 500; ++i) {
            int fractionDigits = 0;
            const std::string text = RandomDecimal(random, digitCount, fractionDigits);
            unsigned __int128 whole = 0;
            for (const char c : text) {
                if (c >= '0' && c <= '9') whole = whole * 10 + static_cast<unsigned>(c - '0');
            }
            long double scale = 1;
            for (int k = 0; k < fractionDigits; ++k) scale *= 10;
            const long double magnitude = static_cast<long double>(whole) / scale;
            EXPECT_EQ(ParseDxfLongDouble(text), text[0] == '-' ? -magnitude : magnitude) << text;
        }
    }
}

// Whole numbers of more than 64 bits that lie at or next to a midpoint between two long
// doubles round as the compiler's own conversion rounds them: halves to even.
TEST(DxfNumber, LongMantissasRoundAtMidpointsAsTheCompilerDoes) {
    using Whole = unsigned __int128;
    const Whole two64 = Whole{1} << 64;
    const Whole cases[] = {
        two64 + 1,                             // half of the last place above 2^64: down to even
        two64 + 3,                             // half, up to even
        two64 + 2,                             // exact
        (two64 << 1) + 2,                      // half at 2^65
        (two64 << 1) + 3,                      // just above half
        (two64 << 1) + 1,                      // just below half
        (two64 << 40) + (Whole{1} << 40),      // half at 2^104
        (two64 << 40) + (Whole{1} << 40) + 1,  // the bit far below decides
        ~Whole{0} >> 2,                        // all ones: up to the next power of two
    };
    for (const Whole whole : cases) {
        std::string text;
        for (Whole rest = whole; rest != 0; rest /= 10) text.insert(text.begin(), static_cast<char>('0' + rest % 10));
        EXPECT_EQ(ParseDxfLongDouble(text), static_cast<long double>(whole)) << text;
        const std::string withDecimals = text.substr(0, text.size() - 16) + "." + text.substr(text.size() - 16);
        EXPECT_EQ(ParseDxfLongDouble(withDecimals), static_cast<long double>(whole) / 1e16L) << withDecimals;
    }
}

// Fields kept as double give exactly what the general conversion gives, sign of zero included,
// for any length of digits and any exponent.
TEST(DxfNumber, DoublesMatchTheGeneralConversion) {
    std::mt19937_64 random(13);
    for (int digitCount = 1; digitCount <= 40; ++digitCount) {
        for (int i = 0; i < 2000; ++i) {
            int fractionDigits = 0;
            std::string text = RandomDecimal(random, digitCount, fractionDigits);
            if (i % 3 == 0) {
                text += (i % 2 == 0 ? "E" : "e") + std::to_string(static_cast<int>(random() % 61) - 30);
            }
            double expected = 0;
            const auto r = std::from_chars(text.data(), text.data() + text.size(), expected);
            ASSERT_EQ(r.ec, std::errc{}) << text;
            const auto parsed = ParseDxfDouble(text);
            ASSERT_TRUE(parsed.has_value()) << text;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*parsed), std::bit_cast<std::uint64_t>(expected)) << text;
        }
    }
}

struct Int16Case {
    const char* value;
    std::optional<std::int16_t> number;
};

// Integer fields keep the low 16 bits of a 32-bit whole value. No DXF writer we know writes a
// decimal there; a whole one ("1.0") is taken at its value, a fraction is malformed.
TEST(DxfInt16, KeepsTheLowBitsOfWholeValues) {
    const Int16Case cases[] = {
        {"     0", 0},         {"  -7", -7},
        {"62  ", 62},          {"+3", 3},
        {"32767", 32767},      {"32768", -32768},
        {"65537", 1},          {"-65535", 1},
        {"2147483647", -1},    {"1.0", 1},
        {"-2.000", -2},        {"1e2", 100},
        {"1.5", std::nullopt}, {"2147483648", std::nullopt},
        {"1,0", std::nullopt}, {"x", std::nullopt},
        {"", std::nullopt},    {"nan", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDxfInt16(c.value), c.number) << '"' << c.value << '"';
    }
}

}  // namespace
