// Splitting DXF text into pairs of lines: line ends, the end of the text, and blocks boundaries.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "DxfTextPairs.h"

namespace {

struct SplitPair {
    std::string code;
    std::string value;
    std::uint64_t line;
    bool operator==(const SplitPair&) const = default;
};

std::vector<SplitPair> Split(std::string_view text, std::size_t blockSize) {
    DxfTextPairReader reader(
        [text](char* dest, std::size_t size) mutable {
            const std::size_t count = std::min(size, text.size());
            std::memcpy(dest, text.data(), count);
            text.remove_prefix(count);
            return count;
        },
        blockSize);
    std::vector<SplitPair> pairs;
    DxfTextPair pair;
    while (reader.Next(pair)) {
        pairs.push_back({std::string(pair.codeLine), std::string(pair.valueLine), pair.codeLineNumber});
    }
    return pairs;
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<SplitPair> pairs;
};

class PairSplitting : public testing::TestWithParam<SplitCase> {};

// Every block size gives the same pairs: a CR LF or a pair cut by a block boundary is no
// different from one inside a block.
TEST_P(PairSplitting, GivesThePairsWhateverTheBlockSize) {
    const SplitCase& c = GetParam();
    for (std::size_t blockSize : {1, 2, 3, 5, 8, 64, 1 << 20}) {
        EXPECT_EQ(Split(c.text, blockSize), c.pairs) << "block size " << blockSize;
    }
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, PairSplitting,
    testing::Values(SplitCase{"Lf", "  0\nLINE\n 10\n1.5\n", {{"  0", "LINE", 1}, {" 10", "1.5", 3}}},
                    SplitCase{"CrLf", "  0\r\nLINE\r\n 10\r\n1.5\r\n", {{"  0", "LINE", 1}, {" 10", "1.5", 3}}},
                    SplitCase{"Cr", "  0\rLINE\r 10\r1.5\r", {{"  0", "LINE", 1}, {" 10", "1.5", 3}}},
                    SplitCase{"Mixed", "  0\r\nLINE\r 10\n1.5\r\n", {{"  0", "LINE", 1}, {" 10", "1.5", 3}}},
                    SplitCase{"CrCrIsAnEmptyLine", "  1\r\r  0\rEOF", {{"  1", "", 1}, {"  0", "EOF", 3}}},
                    SplitCase{"NoFinalLineEnd", "  0\nEOF", {{"  0", "EOF", 1}}},
                    SplitCase{"EndsAfterCodeLine", "  0\nEOF\n  0\n", {{"  0", "EOF", 1}, {"  0", "", 3}}},
                    SplitCase{"EndsInCodeLine", "  0\nEOF\n  0", {{"  0", "EOF", 1}, {"  0", "", 3}}},
                    SplitCase{"EmptyLineAfterEof", "  0\nEOF\n\n", {{"  0", "EOF", 1}, {"", "", 3}}},
                    SplitCase{"ValueKeepsItsSpaces", " 1\n  a b  \n", {{" 1", "  a b  ", 1}}},
                    SplitCase{"Empty", "", {}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// A line far longer than a block arrives whole, and the pairs after it keep their numbers.
TEST(PairSplittingLongLine, ArrivesWholeAcrossManyBlocks) {
    const std::string longValue(100000, 'x');
    const auto pairs = Split("  1\n" + longValue + "\r\n  0\r\nEOF\r\n", 4096);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].value, longValue);
    EXPECT_EQ(pairs[1], (SplitPair{"  0", "EOF", 3}));
}

// Most pairs are split from one look at the 32 bytes where they start. Wherever their line ends
// fall in those bytes, or past them, the pairs are those of one-byte blocks, which split the
// text a byte at a time.
TEST(PairSplittingWindow, GivesThePairsOfOneByteBlocks) {
    for (const std::string lineEnd : {"\n", "\r\n", "\r", "\n\r"}) {
        for (std::size_t codeLength = 0; codeLength <= 34; ++codeLength) {
            for (std::size_t valueLength = 0; valueLength <= 34; ++valueLength) {
                std::string text = std::string(codeLength, '1') + lineEnd + std::string(valueLength, 'v') + lineEnd;
                for (int i = 0; i < 4; ++i) {
                    text += " 10" + lineEnd + "1234.5678901234567890" + lineEnd;
                }
                ASSERT_EQ(Split(text, 1 << 20), Split(text, 1))
                    << "line end " << lineEnd.size() << " code " << codeLength << " value " << valueLength;
            }
        }
    }
}

// Texts of lines of any length up to a few chunks, with every kind of line end mixed in (a
// lone CR among them now and then, which the chunks leave to the slow path), give the pairs of
// one-byte blocks whatever the block size.
TEST(PairSplittingChunks, GivesThePairsOfOneByteBlocks) {
    std::mt19937 random(11);
    const char* const lineEnds[] = {"\n", "\r\n", "\n", "\r\n", "\r"};
    for (int text = 0; text < 300; ++text) {
        const bool loneReturns = text % 3 == 0;
        std::string s;
        const int lines = static_cast<int>(random() % 200);
        for (int line = 0; line < lines; ++line) {
            const std::size_t length = random() % 8 == 0 ? random() % 200 : random() % 24;
            s += std::string(length, static_cast<char>('a' + line % 26));
            s += lineEnds[random() % (loneReturns ? 5 : 4)];
        }
        const auto expected = Split(s, 1);
        for (std::size_t blockSize : {70, 129, 1000, 1 << 20}) {
            ASSERT_EQ(Split(s, blockSize), expected) << "text " << text << " block size " << blockSize;
        }
    }
}

}  // namespace
