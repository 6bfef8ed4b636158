/*
 * Checks the arithmetic of placing a capture on a few lines worked out by hand, with no CAD, file
 * or window. The placement tests give drawing lines, a base point and a distance to
 * PlaceCapturedLines and compare the world points that come out. maxHeight goes in and comes back
 * through the same reference, so each test sets it first and reads it afterwards. The append
 * decision, the text of the height and the range check are tested on their own, as tables of
 * cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "workflows/CapturePlacement.h"

namespace {

// Both ends share one z, so the line is parallel to the drawing plane; the fields not set here
// keep their defaults.
TAcadLineBlk Line(double x1, double y1, double x2, double y2, double z = 0) {
    TAcadLineBlk line;
    line.st = {x1, y1, z};
    line.ed = {x2, y2, z};
    return line;
}

// The tolerance is needed because a turn by pi/2 is inexact in floating point: its cosine comes
// out near 6e-17 rather than 0, which leaves tiny remainders in the coordinates.
void ExpectPoint(const cadpt& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

// The end (100, 3050) less the base is (0, 3000), and d makes its z 500. Standing up turns (x, y,
// z) into (x, -z, y), which gives (0, -500, 3000).
TEST(Placement, RightElevationStandsOnItsDistanceFromTheXAxis) {
    TLineSet set;
    double maxHeight = 0;
    PlaceCapturedLines(set, 0, CaptureView::Right, {Line(100, 50, 1100, 50), Line(100, 50, 100, 3050)}, {100, 50, 0},
                       500, maxHeight);
    ASSERT_EQ(set.size(), 2u);
    ExpectPoint(set[0].stpt, 0, -500, 0);
    ExpectPoint(set[0].edpt, 1000, -500, 0);
    ExpectPoint(set[1].edpt, 0, -500, 3000);
    EXPECT_EQ(set[0].men, 0);
    EXPECT_EQ(maxHeight, 3000);
}

// The start (100, 50) becomes (-1000, 0, 500) after base and distance, then (-1000, -500, 0) once
// stood up. The turn to the left takes (x, y) to (y, -x), which gives (-500, 1000, 0).
TEST(Placement, LeftElevationRunsAlongMinusY) {
    TLineSet set;
    double maxHeight = 0;
    PlaceCapturedLines(set, 0, CaptureView::Left, {Line(100, 50, 1100, 50), Line(1100, 50, 1100, 3050)}, {1100, 50, 0},
                       500, maxHeight);
    ExpectPoint(set[0].stpt, -500, 1000, 0);
    ExpectPoint(set[0].edpt, -500, 0, 0);
    ExpectPoint(set[1].edpt, -500, 0, 3000);
    EXPECT_EQ(set[0].men, 1);
    EXPECT_EQ(maxHeight, 3000);
}

TEST(Placement, PlanLiesAtItsHeightAndLeavesMaxHeightAlone) {
    TLineSet set;
    double maxHeight = 2700;
    PlaceCapturedLines(set, 0, CaptureView::Plan, {Line(15000, 2000, 14000, 0, 10)}, {14000, 0, 0}, 3000, maxHeight);
    ExpectPoint(set[0].stpt, 1000, 2000, 3010);
    ExpectPoint(set[0].edpt, 0, 0, 3010);
    EXPECT_EQ(set[0].men, 2);
    EXPECT_EQ(maxHeight, 2700);  // a plan's y is depth, not height
}

TEST(Placement, DrawingZAddsToTheDistanceTowardTheCamera) {
    TLineSet right, left;
    double maxHeight = 0;
    PlaceCapturedLines(right, 0, CaptureView::Right, {Line(0, 0, 10, 0, 100)}, {0, 0, 0}, 500, maxHeight);
    PlaceCapturedLines(left, 0, CaptureView::Left, {Line(0, 0, 10, 0, 100)}, {0, 0, 0}, 500, maxHeight);
    EXPECT_NEAR(right[0].stpt.y, -600, 1e-9);
    EXPECT_NEAR(left[0].stpt.x, -600, 1e-9);
}

TEST(Placement, AppendingPlacesOnlyTheNewLinesAfterTheKeptOnes) {
    const Tacline old{{1, 2, 3}, {4, 5, 6}, 0};
    TLineSet set = {old, old, old};
    double maxHeight = 5000;
    // Two of the three old lines are kept, so the new one takes the third's place and the size
    // stays 3; only the coordinates tell them apart.
    PlaceCapturedLines(set, 2, CaptureView::Right, {Line(0, 0, 0, 1000)}, {0, 0, 0}, 0, maxHeight);
    ASSERT_EQ(set.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        ExpectPoint(set[i].stpt, 1, 2, 3);  // not moved again
        ExpectPoint(set[i].edpt, 4, 5, 6);
    }
    ExpectPoint(set[2].edpt, 0, 0, 1000);
    EXPECT_EQ(maxHeight, 5000);  // a lower elevation never lowers it
}

TEST(AppendDecision, KeepsOldLinesOnlyOnYesAndResetsElevationHeightsOtherwise) {
    struct Case {
        CaptureView view;
        std::size_t existing;
        bool yes;
        std::size_t kept;
        double maxHeightAfter;
    } cases[] = {
        {CaptureView::Right, 0, true, 0, 0},  // nothing asked, starts afresh
        {CaptureView::Right, 4, false, 0, 0},   {CaptureView::Right, 4, true, 4, 3150},
        {CaptureView::Left, 0, false, 0, 0},    {CaptureView::Left, 2, true, 2, 3150},
        {CaptureView::Plan, 0, true, 0, 3150},  // the plan never resets it
        {CaptureView::Plan, 3, false, 0, 3150}, {CaptureView::Plan, 3, true, 3, 3150},
    };
    for (const Case& c : cases) {
        // Set again for each case, because the decision may write 0 into it.
        double maxHeight = 3150;
        EXPECT_EQ(DecideKeptLines(c.view, c.existing, c.yes, maxHeight), c.kept);
        EXPECT_EQ(maxHeight, c.maxHeightAfter) << int(c.view) << " " << c.existing << " " << c.yes;
    }
}

TEST(MaxHeightText, GeneralFormatWithTheUsersSeparator) {
    // With 15 significant digits, 1e15 is the first power of ten that needs an exponent, written
    // with a capital E and no plus sign.
    const struct {
        double value;
        char separator;
        const char* text;
    } cases[] = {
        {3150, ',', "3150"},
        {2700.5, ',', "2700,5"},
        {2700.5, '.', "2700.5"},
        {0, '.', "0"},
        {1.0 / 3, '.', "0.333333333333333"},
        {1e15, '.', "1E15"},
        {-12.5, ',', "-12,5"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatMaxHeight(c.value, c.separator), c.text) << c.value;
}

}  // namespace

namespace {

TEST(Placement, LinesBeyondWhatASceneHoldsAreOutOfRange) {
    const double inf = std::numeric_limits<double>::infinity();
    // The limit applies to the placed point, not to the drawn one: 2e15 + 10 less a base of 2e15
    // is only 10. A NaN compares false with every limit, so a plain test for "too large" would let
    // it pass.
    const struct {
        TAcadLineBlk line;
        cadpt base;
        double d;
        bool inRange;
    } cases[] = {
        {Line(0, 0, 1e15, 0), {0, 0, 0}, 0, true},
        {Line(0, 0, 1e15 + 1e3, 0), {0, 0, 0}, 0, false},
        {Line(2e15, 0, 2e15 + 10, 0), {2e15, 0, 0}, 0, true},  // far out, but near its base point
        {Line(0, 0, 10, 0), {0, 0, 0}, 1e16, false},           // a distance typed too large
        {Line(0, 0, 10, 0), {0, 0, 0}, inf, false},
        {Line(0, 0, 10, 0), {std::nan(""), 0, 0}, 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(PlacedLinesInRange({c.line}, c.base, c.d), c.inRange) << c.line.ed.x;
}

}  // namespace
