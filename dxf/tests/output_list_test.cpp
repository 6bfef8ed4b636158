// The insert's output list: its blocks are kept across files and grow for large pieces, and
// the text and pieces read back must not depend on how the list was used before.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "dxf/DxfWriter.h"

namespace {

// A file of `lines` lines whose numbers differ from file to file by `seed`.
void WriteFile(DxfOutputList& out, int lines, int seed) {
    DxfWriteHeader(out);
    DxfWriteTables(out);
    DxfWriteEntities(out);
    for (int i = 0; i < lines; ++i) {
        const double v = seed + i / 7.0;
        DxfWriteLine(out, {v, -v, 0}, {v * 3, 1e-5 * i, v / 3}, "0", "BYLAYER", 256);
    }
    DxfWriteEnd(out);
}

std::string FreshText(int lines, int seed) {
    DxfOutputList fresh;
    WriteFile(fresh, lines, seed);
    return DxfOutputText(fresh);
}

// Large files span several blocks; a smaller one after them must not show their leftovers.
TEST(DxfOutputListTest, AKeptListWritesEveryFileAsAFreshOneDoes) {
    const std::pair<int, int> files[] = {{30000, 1}, {10, 2}, {0, 3}, {60000, 4}, {30000, 5}};
    DxfOutputList kept;
    for (const auto& [lines, seed] : files) {
        WriteFile(kept, lines, seed);
        ASSERT_EQ(DxfOutputText(kept), FreshText(lines, seed)) << lines << " lines";
        ASSERT_EQ(kept.size(), 12 + 4u * static_cast<std::size_t>(lines));
    }
}

// A name longer than any block so far gets a block of its own, between ordinary pieces.
TEST(DxfOutputListTest, APieceLargerThanABlockIsKeptWhole) {
    const std::string layer(5u << 20, 'L');
    DxfOutputList out;
    WriteFile(out, 3, 1);
    DxfWriteLine(out, {}, {}, layer, "BYLAYER", 7);
    DxfWriteLine(out, {1, 2, 3}, {4, 5, 6}, "0", "BYLAYER", 256);

    const std::size_t first = 12 + 4 * 3;
    EXPECT_EQ(out[first + 1], "  8\r\n" + layer + "\r\n  6\r\nBYLAYER\r\n 62\r\n7\r\n 48\r\n1.0");
    EXPECT_EQ(out[first + 6], " 10\r\n1\r\n 20\r\n2\r\n 30\r\n3");
    EXPECT_EQ(out.back(), " 11\r\n4\r\n 21\r\n5\r\n 31\r\n6");
    EXPECT_NE(DxfOutputText(out).find("\r\n" + layer + "\r\n  6\r\n"), std::string::npos);
}

TEST(DxfOutputListTest, CopiesAreEqualAndAMovedFromListCanBeWrittenAgain) {
    DxfOutputList original;
    WriteFile(original, 20000, 7);
    const DxfOutputList copy = original;
    EXPECT_EQ(DxfOutputText(copy), DxfOutputText(original));
    EXPECT_EQ(copy.size(), original.size());

    DxfOutputList moved = std::move(original);
    EXPECT_EQ(DxfOutputText(moved), DxfOutputText(copy));
    WriteFile(original, 5, 8);  // NOLINT(bugprone-use-after-move): a moved-from list is empty
    EXPECT_EQ(DxfOutputText(original), FreshText(5, 8));
}

}  // namespace
