// Plane geometry of the flattening: directions, polar points, bulge arcs, object frames.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DxfGeometry.h"

namespace {

// Compares the plane geometry helpers with values worked out by hand. Three table-driven suites
// run every row through one test body, and the lambda that ends an instantiation turns the row's
// name into the test's name, so names must be unique within a table. The near-comparisons take
// double, so long double results are cast first, and a tiny difference is taken before the cast.
// Angles are in radians.
constexpr long double kPi = std::numbers::pi_v<long double>;

struct LineAngleCase {
    const char* name;
    TAcadPoint a, b;
    long double expected;
};

class LineAngleTest : public testing::TestWithParam<LineAngleCase> {};

TEST_P(LineAngleTest, GivesTheDirectionInZeroToTwoPi) {
    const LineAngleCase& c = GetParam();
    // Between 4 and 8 neighbouring doubles lie about 8.9e-16 apart, so for the larger angles the
    // tolerance allows a single step of rounding.
    EXPECT_NEAR(static_cast<double>(LineAngle(c.a, c.b)), static_cast<double>(c.expected), 1e-15);
}

const long double kAtan43 = std::atan(4.0L / 3.0L);

// The almost flat and almost vertical rows tell snapping from a plain arctangent: 0.000009 over 5
// is an angle of 1.8e-6, far above the tolerance. FourthQuadrant has differences 3 and -4, hence 2
// pi - atan(4/3), and its z values must play no part.
INSTANTIATE_TEST_SUITE_P(Cases, LineAngleTest,
                         testing::Values(
                             // Nearly vertical: within 0.00001 of the same x counts as straight up or down.
                             LineAngleCase{"AlmostStraightUp", {0, 0, 0}, {0.000009L, 5, 0}, kPi / 2},
                             LineAngleCase{"AlmostStraightDown", {0, 0, 0}, {-0.000009L, -5, 0}, 3 * kPi / 2},
                             LineAngleCase{"SamePointIsDown", {3, 4, 0}, {3, 4, 0}, 3 * kPi / 2},
                             LineAngleCase{"AlmostFlatRight", {0, 0, 0}, {5, 0.000009L, 0}, 0},
                             LineAngleCase{"AlmostFlatLeft", {0, 0, 0}, {-5, -0.000009L, 0}, kPi},
                             LineAngleCase{"FirstQuadrant", {0, 0, 0}, {3, 4, 0}, kAtan43},
                             LineAngleCase{"SecondQuadrant", {0, 0, 0}, {-3, 4, 0}, kPi - kAtan43},
                             LineAngleCase{"ThirdQuadrantDiagonal", {0, 0, 0}, {-5, -5, 0}, 5 * kPi / 4},
                             LineAngleCase{"FourthQuadrant", {1, 1, 9}, {4, -3, -9}, 2 * kPi - kAtan43}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PolarPointTest, AngleZeroAddsTheDistanceToXExactly) {
    const TAcadPoint base{1.5, 2.25, 3};
    const TAcadPoint p = PolarPoint(base, 0.1, 0);
    EXPECT_EQ(p.x, 1.5 + 0.1);
    EXPECT_EQ(p.y, 2.25);
    EXPECT_EQ(p.z, 3);
}

// On the y axis, where a double can hold the error: beside a larger x it is below its last place.
TEST(PolarPointTest, QuarterTurnLeavesTheRoundingErrorOfCosineInX) {
    const double quarter = std::numbers::pi / 2;
    const TAcadPoint p = PolarPoint({0, 0, 7}, 10, quarter);
    EXPECT_NE(p.x, 0);
    EXPECT_NEAR(p.x, 10 * std::cos(quarter), 1e-17);
    EXPECT_NEAR(static_cast<double>(p.y), 10, 1e-15);
    EXPECT_EQ(p.z, 7);
}

TEST(PolarPointTest, NegativeDistanceGoesTheOtherWay) {
    const TAcadPoint p = PolarPoint({0, 0, 0}, -5, std::numbers::pi / 4);
    EXPECT_NEAR(static_cast<double>(p.x), -5 / std::sqrt(2.0), 1e-14);
    EXPECT_NEAR(static_cast<double>(p.y), -5 / std::sqrt(2.0), 1e-14);
}

TEST(Distance2DTest, IgnoresZ) { EXPECT_EQ(Distance2D({1, 2, 100}, {4, 6, -100}), 5); }

// The bulge is the tangent of a quarter of the arc's angle, positive for counter-clockwise from p1
// to p2: 1 gives 4 * atan(1) = pi, a half circle.
struct BulgeCase {
    const char* name;
    TAcadPoint p1, p2;
    double bulge;
    TAcadPoint center;
    double radius, start, end;
};

class BulgeArcTest : public testing::TestWithParam<BulgeCase> {};

TEST_P(BulgeArcTest, GivesTheCounterClockwiseArc) {
    const BulgeCase& c = GetParam();
    const TBulgeArc arc = BulgeArc(c.p1, c.p2, c.bulge);
    EXPECT_NEAR(static_cast<double>(arc.center.x), static_cast<double>(c.center.x), 1e-12);
    EXPECT_NEAR(static_cast<double>(arc.center.y), static_cast<double>(c.center.y), 1e-12);
    EXPECT_EQ(arc.center.z, c.p1.z);
    EXPECT_NEAR(arc.radius, c.radius, 1e-12);
    EXPECT_NEAR(arc.start, c.start, 1e-12);
    // Angles are compared as plain numbers, so the same direction a full turn away fails:
    // PlusOneBelow must end at 0, not at 2 pi.
    EXPECT_NEAR(arc.end, c.end, 1e-12);
}

const double kPiD = std::numbers::pi;

// In QuarterLeft the centre (5, 5) sees the start point along (-5, -5), which is 5 pi / 4, and the
// end point along (5, -5), which is 7 pi / 4. QuarterRight runs clockwise, so its start point,
// seen at 3 pi / 4, becomes the stored end.
INSTANTIATE_TEST_SUITE_P(Cases, BulgeArcTest,
                         testing::Values(
                             // Counter-clockwise from left to right is the half below the chord.
                             BulgeCase{"PlusOneBelow", {0, 0, 2}, {10, 0, 2}, 1, {5, 0, 2}, 5, kPiD, 0},
                             // Clockwise: the half above, stored from the end point round to the start point.
                             BulgeCase{"MinusOneAbove", {0, 0, 0}, {10, 0, 0}, -1, {5, 0, 0}, 5, 0, kPiD},
                             // A quarter circle: the centre lies off the chord, left of it for a positive bulge.
                             BulgeCase{"QuarterLeft",
                                       {0, 0, 0},
                                       {10, 0, 0},
                                       std::tan(kPiD / 8),
                                       {5, 5, 0},
                                       5 * std::sqrt(2.0),
                                       5 * kPiD / 4,
                                       7 * kPiD / 4},
                             BulgeCase{"QuarterRight",
                                       {0, 0, 0},
                                       {10, 0, 0},
                                       -std::tan(kPiD / 8),
                                       {5, -5, 0},
                                       5 * std::sqrt(2.0),
                                       kPiD / 4,
                                       3 * kPiD / 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ObjectToWorldCase {
    const char* name;
    TAcadPoint normal, point, expected;
};

class ObjectToWorldTest : public testing::TestWithParam<ObjectToWorldCase> {};

TEST_P(ObjectToWorldTest, MapsByTheArbitraryAxisRule) {
    const ObjectToWorldCase& c = GetParam();
    // The point comes first here but the normal comes first in the struct; both have the same
    // type, so the compiler would not notice a swap.
    const TAcadPoint w = ObjectToWorld(c.point, c.normal);
    EXPECT_NEAR(static_cast<double>(w.x), static_cast<double>(c.expected.x), 1e-12);
    EXPECT_NEAR(static_cast<double>(w.y), static_cast<double>(c.expected.y), 1e-12);
    EXPECT_NEAR(static_cast<double>(w.z), static_cast<double>(c.expected.z), 1e-12);
}

// AlongX traced: object x is (0, 0, 1) cross (1, 0, 0) = (0, 1, 0), object y is the normal cross
// that = (0, 0, 1), so 2, 3, 4 along x, y and the normal give (4, 2, 3). In MirroredNotUnitLength
// the normal's length must be divided out, or z would be -8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectToWorldTest,
    testing::Values(ObjectToWorldCase{"WorldZ", {0, 0, 1}, {2, 3, 4}, {2, 3, 4}},
                    // What a CAD writes after mirroring about a vertical line: object x runs along -x.
                    ObjectToWorldCase{"Mirrored", {0, 0, -1}, {2, 3, 4}, {-2, 3, -4}},
                    ObjectToWorldCase{"MirroredNotUnitLength", {0, 0, -2}, {2, 3, 4}, {-2, 3, -4}},
                    // Away from the z axis the object x axis is world z cross the normal.
                    ObjectToWorldCase{"AlongX", {1, 0, 0}, {2, 3, 4}, {4, 2, 3}},
                    ObjectToWorldCase{"AlongY", {0, 1, 0}, {2, 3, 4}, {-2, 4, 3}},
                    // A zero normal names no plane: the point stays.
                    ObjectToWorldCase{"ZeroNormal", {0, 0, 0}, {2, 3, 4}, {2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
