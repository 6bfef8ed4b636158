// UTF-8: which sequences are well-formed, and how broken text is read and repaired.
#include <gtest/gtest.h>

#include <vector>

#include "text/Utf8.h"

namespace {

// One row serves two checks: the length measured at the start of bytes, and the validity of the
// text as a whole.
struct SequenceCase {
    const char* name;
    std::string_view bytes;
    std::size_t length;  // of the well-formed sequence at the start, 0 for none
};

// The refused rows sit just past the limits that depend on the lead, such as F4 90 after the
// highest F4 8F. The bad continuation is written as two literals because A is a hex digit and
// would be read into the escape before it.
const SequenceCase kSequences[] = {
    {"ascii", "A", 1},
    {"two bytes", "\xC2\xB0", 2},                   // °
    {"three bytes", "\xE5\xB9\xB3", 3},             // 平
    {"four bytes", "\xF0\x9F\x98\x80", 4},          // U+1F600
    {"highest code point", "\xF4\x8F\xBF\xBF", 4},  // U+10FFFF
    {"overlong two", "\xC0\xAF", 0},
    {"overlong three", "\xE0\x80\xAF", 0},
    {"overlong four", "\xF0\x80\x80\xAF", 0},
    {"high surrogate", "\xED\xA0\x80", 0},
    {"low surrogate", "\xED\xBF\xBF", 0},
    {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
    {"lead beyond F4", "\xF5\x80\x80\x80", 0},
    {"lone continuation", "\x80", 0},
    {"cut three", "\xE5\xB9", 0},
    {"cut four", "\xF0\x9F\x98", 0},
    {"bad continuation",
     "\xE5"
     "A\xB3",
     0},
    {"byte FF", "\xFF", 0},
    {"empty", "", 0},
};

TEST(Utf8, SequenceLengthAndValidity) {
    for (const SequenceCase& c : kSequences) {
        EXPECT_EQ(text::Utf8SequenceLength(c.bytes), c.length) << c.name;
        // The x follows the bytes directly, so a cut sequence meets a byte that cannot continue
        // it. The expectation also holds for the empty row: length and size are both 0, and "x"
        // alone is valid.
        EXPECT_EQ(text::IsValidUtf8(std::string(c.bytes) + "x"), c.length == c.bytes.size()) << c.name;
    }
}

TEST(Utf8, ReplaceInvalidKeepsTextAndReplacesEachBrokenByte) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain", "plain"},
        {"OBLIQUE 15\xC2\xB0", "OBLIQUE 15\xC2\xB0"},
        {"\xE5\xB9\xB3\xE9\x9D\xA2", "\xE5\xB9\xB3\xE9\x9D\xA2"},  // 平面
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"cut \xE5\xB9", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"", ""},
    };
    for (const auto& [raw, repaired] : cases) {
        // Starts with old content to show that out is replaced and not appended to.
        std::string out = "left over";
        text::ReplaceInvalidUtf8(raw, out);
        EXPECT_EQ(out, repaired) << raw;
    }
}

TEST(Utf8, CodePointsReadAndWrittenBack) {
    const std::string_view utf8 = "A\xC2\xB0\xE5\xB9\xB3\xF0\x9F\x98\x80\xFF\xE5\xB9";
    std::vector<char32_t> codePoints;
    // NextCodePoint moves i itself, past a whole sequence or one broken byte, so the loop has no
    // step of its own.
    for (std::size_t i = 0; i < utf8.size();) codePoints.push_back(text::NextCodePoint(utf8, i));
    EXPECT_EQ(codePoints, (std::vector<char32_t>{U'A', 0xB0, 0x5E73, 0x1F600, 0xFFFD, 0xFFFD, 0xFFFD}));

    std::string written;
    for (const char32_t codePoint : codePoints) text::AppendUtf8(written, codePoint);
    // Valid characters come back byte for byte, but FF, E5 and B9 were each read as U+FFFD and now
    // take three bytes apiece.
    EXPECT_EQ(written, "A\xC2\xB0\xE5\xB9\xB3\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
