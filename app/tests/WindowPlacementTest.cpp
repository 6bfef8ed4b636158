#include <gtest/gtest.h>

#include "WindowPlacement.h"

namespace {

TEST(WindowPlacementTest, StoredEdgeStaysUnlessTheWindowSticksOutPastTheFarEdge)
{
    const struct {
        int edge, screen, window, expected;
    } cases[] = {
        {CentredEdge(1920, 556), 1920, 556, 682},  // nothing stored
        {5000, 1920, 556, 682},                    // past the right edge
        {1364, 1920, 556, 1364},                   // touching the right edge
        {1365, 1920, 556, 682},
        {-300, 1920, 556, -300},  // partly off the left edge stays
        {0, 1921, 540, 0},
        {5000, 1921, 540, 690},  // (1921 - 540) / 2 truncated
        {0, 500, 511, -5},       // a screen smaller than the window: -11 / 2 truncates toward zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecentredIfPastEdge(c.edge, c.screen, c.window), c.expected) << c.edge << " on " << c.screen;
}

}  // namespace
