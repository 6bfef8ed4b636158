/*
 * Checks where a window opens, given its stored position, its outer frame and the screens. The
 * cases show a rule in two steps: an axis on which the frame runs past the right or bottom edge is
 * centred by itself, and then a title bar not wholly covered by the screens centres both axes.
 * PlacedWindow is tried with ordinary and with extreme positions, CentredOn for its rounding. Both
 * work on plain rectangles and points, so no window is created.
 */
#include <limits>

#include <gtest/gtest.h>

#include "WindowPlacement.h"

namespace {

// A 540 × 417 client area in a frame of one pixel at the sides and the bottom and a title bar
// of 20, on a 1600 × 1000 primary screen: centred at (529, 281).
const WindowFrame kFrame{QSize(542, 438), 20};
const QRect kPrimary(0, 0, 1600, 1000);
const QRect kLeftOfPrimary(-1920, 0, 1920, 1080);
const QRect kLowLeftOfPrimary(-1280, 280, 1280, 720);  // its top edge lower than the primary's
const QRect kAbovePrimary(0, -1000, 1600, 1000);
const QPoint kCentred(529, 281);

// The largest x that fits is 1600 - 542 = 1058, so 1059 moves x alone. In the gap case the bar
// starts at x = -300, y = 100, but the lower screen begins at y = 280, so the bar's left part lies
// on no screen.
TEST(WindowPlacementTest, TheStoredPlaceStaysWhenTheWindowFitsAndItsTitleBarLiesOnAScreen) {
    const struct {
        const char* what;
        QPoint stored;
        std::vector<QRect> screens;
        QPoint expected;
    } cases[] = {
        {"centred on its outer frame", kCentred, {kPrimary}, kCentred},
        {"top left corner", {0, 0}, {kPrimary}, {0, 0}},
        {"touching the right and bottom edges", {1058, 562}, {kPrimary}, {1058, 562}},
        {"past the right edge: x centred", {1059, 100}, {kPrimary}, {529, 100}},
        {"bottom out by 8 pixels: y centred", {100, 570}, {kPrimary}, {100, 281}},
        {"stored far away", {5000, 5000}, {kPrimary}, kCentred},
        {"top above the screen", {100, -1}, {kPrimary}, kCentred},
        {"title bar partly off the left edge", {-300, 100}, {kPrimary}, kCentred},
        {"on a screen left of the primary", {-1500, 100}, {kPrimary, kLeftOfPrimary}, {-1500, 100}},
        {"title bar across two screens", {-300, 100}, {kPrimary, kLeftOfPrimary}, {-300, 100}},
        {"title bar over the gap beside a lower screen", {-300, 100}, {kPrimary, kLowLeftOfPrimary}, kCentred},
        {"on a screen above the primary", {100, -500}, {kPrimary, kAbovePrimary}, {100, -500}},
    };
    for (const auto& c : cases) EXPECT_EQ(PlacedWindow(c.stored, kFrame, kPrimary, c.screens), c.expected) << c.what;
}

// A maximum counts as past the edge and centres its own axis. A minimum is not past that edge but
// leaves the title bar off the screens, so both axes are centred.
TEST(WindowPlacementTest, TheExtremesOfA32BitPlaceAreCentredWithoutOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const std::vector<QRect> bothSides{kLeftOfPrimary, kPrimary};
    const struct {
        QPoint stored;
        QPoint expected;
    } cases[] = {
        {{kMax, 100}, {529, 100}},
        {{100, kMax}, {100, 281}},
        {{kMax, kMax}, kCentred},
        {{kMin, 100}, kCentred},
        {{100, kMin}, kCentred},
        {{kMin, kMin}, kCentred},
        {{kMin, kMax}, kCentred},
        {{kMax - 541, kMax - 437}, kCentred},  // the frame's far corner just inside the range
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlacedWindow(c.stored, kFrame, kPrimary, bothSides), c.expected)
            << c.stored.x() << "," << c.stored.y();
    }
}

TEST(WindowPlacementTest, AFrameNotMeasuredYetStillNeedsItsTopRowOnTheScreen) {
    // A title bar of height 0 would cover no row to check; y = -1 must still fail.
    const WindowFrame unmeasured{QSize(540, 417), 0};
    EXPECT_EQ(PlacedWindow({100, 0}, unmeasured, kPrimary, {kPrimary}), QPoint(100, 0));
    EXPECT_EQ(PlacedWindow({100, -1}, unmeasured, kPrimary, {kPrimary}), QPoint(530, 291));
}

TEST(WindowPlacementTest, CentringTruncatesTowardZeroAndFollowsThePrimaryScreensOrigin) {
    EXPECT_EQ(CentredOn(QRect(0, 0, 1921, 1001), QSize(540, 418)), QPoint(690, 291));
    EXPECT_EQ(CentredOn(QRect(0, 0, 500, 400), QSize(511, 421)), QPoint(-5, -10));  // -10.5 → -10
    EXPECT_EQ(CentredOn(QRect(1920, 0, 1600, 1000), kFrame.size), QPoint(1920 + 529, 281));
}

}  // namespace
