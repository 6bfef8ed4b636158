#include <gtest/gtest.h>

#include <string>

#include "dxf/DxfPairWriter.h"

namespace {

// The group code right-aligned in three columns, longer codes as they are.
TEST(DxfPairTextTest, RightAlignsTheCodeInThreeColumns) {
    const struct {
        int code;
        const char* line;
    } cases[] = {{0, "  0\r\n"}, {10, " 10\r\n"}, {330, "330\r\n"}, {1001, "1001\r\n"}, {-1, " -1\r\n"}};
    for (const auto& c : cases) EXPECT_EQ(DxfPairText().Code(c.code).View(), c.line) << c.code;
}

TEST(DxfPairTextTest, RightAlignsIntegersInSixColumns) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "     0"}, {65, "    65"}, {-5, "    -5"}, {1234567, "1234567"}, {-2147483647 - 1, "-2147483648"}};
    for (const auto& c : cases) EXPECT_EQ(DxfPairText().IntPair(70, c.value).View(), " 70\r\n" + std::string(c.text));
}

// A piece of the insert file's list: pairs joined by CR LF, none after the last value.
TEST(DxfPairTextTest, JoinsPairsWithoutALineEndAfterTheLast) {
    constexpr DxfPairText piece = DxfPairText().Pair(2, "CONTINUOUS").IntPair(70, 0).Pair(3, "Solid line");
    EXPECT_EQ(piece.View(), "  2\r\nCONTINUOUS\r\n 70\r\n     0\r\n  3\r\nSolid line");
    EXPECT_EQ(DxfPairText().NextCode(20).Value("1.5").View(), "\r\n 20\r\n1.5");
}

TEST(DxfPairWriterTest, WritesEachPairAsTwoLinesEndedByCrLf) {
    DxfPairWriter pairs;
    pairs.Text(0, "SECTION");
    pairs.Int(70, 2);
    pairs.Text(1, "");
    EXPECT_EQ(pairs.Result(), "  0\r\nSECTION\r\n 70\r\n     2\r\n  1\r\n\r\n");
}

}  // namespace
