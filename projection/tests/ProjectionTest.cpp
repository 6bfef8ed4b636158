#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "projection/CameraControls.h"
#include "projection/Projection.h"

namespace {

constexpr double kPi = std::numbers::pi;
// The position a new Scene starts with. At pan 45 the view from here passes over the origin at
// height 1600.
const cadpt kDefaultCamera{-25000, -25000, 1600};

// A tolerance of 0 asks for equal values, which the Recompute tests use.
void ExpectNear(const cadpt& actual, const cadpt& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct RotationCase {
    bool aboutZ;
    cadpt p;
    double angle;
    cadpt expected;
};

// The coordinate along the axis must come through unchanged: z stays 5 in the first case, x stays
// 7 in the fourth.
TEST(Rotation, TurnsCounterClockwiseAboutItsAxis) {
    const RotationCase cases[] = {
        {true, {1, 0, 5}, kPi / 2, {0, 1, 5}},
        {true, {1, 2, 3}, -kPi / 2, {2, -1, 3}},
        {true, {3, 4, 0}, kPi, {-3, -4, 0}},
        {false, {7, 1, 0}, kPi / 2, {7, 0, 1}},   // standing a drawing up: y becomes height
        {false, {7, 0, 1}, kPi / 2, {7, -1, 0}},  // and its z points toward -y
        {false, {0, 2, 3}, -kPi / 2, {0, 3, -2}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.aboutZ ? "Z " : "X ") << c.angle);
        ExpectNear(c.aboutZ ? RotateZ(c.p, c.angle) : RotateX(c.p, c.angle), c.expected, 1e-12);
    }
}

TEST(Perspective, DefaultViewLooksStraightAtTheOriginAtEyeHeight) {
    ExpectNear(ProjectPerspective({0, 0, 1600}, kDefaultCamera, 45, 0), {0, 0, 0}, 1e-12);
    // Further along the same sight line stays in the centre; above it goes up.
    ExpectNear(ProjectPerspective({5000, 5000, 1600}, kDefaultCamera, 45, 0), {0, 0, 0}, 1e-12);
    EXPECT_GT(ProjectPerspective({0, 0, 3000}, kDefaultCamera, 45, 0).y, 0);
}

// Without swing a point's height must not enter its projected x at all, so the two x values are
// compared exactly. At pan 80 the foot (3000, -40000) lies behind the eye, so the rule is checked
// there too.
TEST(Perspective, WithoutSwingVerticalLinesStayVertical) {
    const cadpt feet[] = {{0, 0, 0}, {6000, 0, 0}, {0, 4000, 0}, {-30000, 12000, 0}, {3000, -40000, 0}};
    for (double pan : {45.0, 10.0, 80.0}) {
        for (const cadpt& foot : feet) {
            const cadpt bottom = ProjectPerspective(foot, kDefaultCamera, pan, 0);
            const cadpt top = ProjectPerspective({foot.x, foot.y, 3000}, kDefaultCamera, pan, 0);
            EXPECT_EQ(bottom.x, top.x) << "pan " << pan << " foot " << foot.x << "," << foot.y;
            EXPECT_NE(bottom.y, top.y);
        }
    }
}

TEST(Perspective, WithSwingVerticalLinesMeetAboveTheCentre) {
    const double swing = 10;
    // In a view tilted up by swing, the upward direction has a depth part sin(swing) and a screen
    // part cos(swing). Their quotient is where all verticals meet, for 10 degrees about 5.67.
    const double vanishingY = std::cos(swing * kPi / 180) / std::sin(swing * kPi / 180);
    EXPECT_NEAR(vanishingY, 5.67, 0.005);
    const cadpt feet[] = {{0, 0, 0}, {6000, 0, 0}, {0, 4000, 0}, {6000, 4000, 0}, {-5000, 9000, 0}};
    for (const cadpt& foot : feet) {
        const cadpt a = ProjectPerspective(foot, kDefaultCamera, 45, swing);
        const cadpt b = ProjectPerspective({foot.x, foot.y, 3000}, kDefaultCamera, 45, swing);
        ASSERT_NE(a.x, b.x);  // no longer vertical
        // Follows the straight line through a and b to x = 0. It divides by b.x - a.x, which is
        // why the check above must stop the test when they are equal.
        const double yAtCentre = a.y + (b.y - a.y) * (0 - a.x) / (b.x - a.x);
        EXPECT_NEAR(yAtCentre, vanishingY, 1e-9) << foot.x << "," << foot.y;
    }
}

TEST(Perspective, PointBehindTheEyeIsMirroredThroughTheCentre) {
    // Camera looking along +x (pan 0): right of the view is -y, up is +z.
    const cadpt camera{0, 0, 0};
    // 300 to the right and 200 up at depth 1000 give 0.3 and 0.2. The point behind has the same
    // offsets at depth -1000, so both signs turn.
    const cadpt front = ProjectPerspective({1000, -300, 200}, camera, 0, 0);
    const cadpt behind = ProjectPerspective({-1000, -300, 200}, camera, 0, 0);
    ExpectNear(front, {0.3, 0.2, 0});
    ExpectNear(behind, {-0.3, -0.2, 0});
}

TEST(Perspective, PanZeroLooksAlongX) {
    const double pan = 0;
    ExpectNear(ProjectPerspective({1000, -25000, 1600}, kDefaultCamera, pan, 0), {0, 0, 0});
    EXPECT_GT(ProjectPerspective({1000, -26000, 1600}, kDefaultCamera, pan, 0).x, 0);  // -y is right
}

// Depth alone decides: the three points share the eye's x but differ in y and z, and at pan 0 each
// one throws.
TEST(Perspective, PointAtDepthZeroThrows) {
    // Looking along +x, the plane x = -25000 through the eye has depth 0.
    const cadpt inEyePlane[] = {
        {-25000, -25000, 1600},   // the eye itself
        {-25000, -20000, 1600},   // beside the eye, across the view
        {-25000, -20000, -8000},  // and below it
    };
    for (const cadpt& p : inEyePlane) EXPECT_THROW(ProjectPerspective(p, kDefaultCamera, 0, 0), ZeroDivideError);
    // Tilted up, a point straight above the eye has depth, one ahead-and-below does not.
    EXPECT_NO_THROW(ProjectPerspective({-25000, -25000, 5000}, kDefaultCamera, 45, 10));
}

// At these angles the view runs along a cube's body diagonal, so the three axes shorten alike,
// each to sqrt(2/3), about 0.816.
TEST(Parallel, IsometricAxesHaveEqualLengthsAt30150And90Degrees) {
    const double pan = 45, swing = -35.26438968;
    struct Axis {
        cadpt unit;
        double degrees;
    } axes[] = {{{1, 0, 0}, 30}, {{0, 1, 0}, 150}, {{0, 0, 1}, 90}};
    for (const Axis& axis : axes) {
        const cadpt q = ProjectParallel(axis.unit, pan, swing);
        EXPECT_NEAR(std::hypot(q.x, q.y), std::sqrt(2.0 / 3.0), 1e-8);
        EXPECT_NEAR(std::atan2(q.y, q.x) * 180 / kPi, axis.degrees, 1e-6);
    }
}

TEST(Parallel, KeepsDepthAlongTheViewInZ) {
    // Pan 90 looks along +y: x is to the right, y is depth, z is up.
    ExpectNear(ProjectParallel({100, 700, 50}, 90, 0), {100, 50, 700}, 1e-9);
    // Looking down (negative swing) raises points that are further away.
    EXPECT_GT(ProjectParallel({0, 1000, 0}, 90, -30).y, 0);
}

// The plan gets two lines and each elevation one, four in all. Each view has its own men, so lines
// taken from the wrong set would show.
Scene SceneWithOneLinePerView() {
    Scene scene;
    scene.PlanLines = {{{0, 0, 0}, {6000, 0, 0}, 2}, {{0, 0, 0}, {0, 4000, 0}, 2}};
    scene.LeftLines = {{{0, 0, 0}, {0, 4000, 3000}, 1}};
    scene.RightLines = {{{0, 0, 0}, {6000, 0, 3000}, 0}};
    return scene;
}

TEST(Recompute, ProjectsRightThenLeftThenPlanIntoBothSets) {
    Scene scene = SceneWithOneLinePerView();
    // The view asks for perspective, yet both computed sets are expected to be filled.
    const ViewSettings view{30, 5, false, {true, true, true}};
    RecomputeProjections(scene, view);

    const TLineSet* inputs[] = {&scene.RightLines, &scene.LeftLines, &scene.PlanLines};
    const cadpt camera{double(scene.CameraX), double(scene.CameraY), double(scene.CameraZ)};
    ASSERT_EQ(scene.ParallelLines.size(), 4u);
    ASSERT_EQ(scene.PerspLines.size(), 4u);
    // Runs on across the three inputs, since the computed sets hold them one after another.
    std::size_t k = 0;
    for (const TLineSet* input : inputs) {
        for (const Tacline& line : *input) {
            EXPECT_EQ(scene.ParallelLines[k].men, line.men);
            EXPECT_EQ(scene.PerspLines[k].men, line.men);
            ExpectNear(scene.ParallelLines[k].edpt, ProjectParallel(line.edpt, 30, 5), 0);
            ExpectNear(scene.PerspLines[k].edpt, ProjectPerspective(line.edpt, camera, 30, 5), 0);
            ++k;
        }
    }
}

TEST(Recompute, ShrinksWithTheInputAndIgnoresTheCameraInParallel) {
    Scene scene = SceneWithOneLinePerView();
    const ViewSettings view{45, -15, true, {true, true, true}};
    RecomputeProjections(scene, view);
    const TLineSet parallelBefore = scene.ParallelLines;

    scene.PlanLines.clear();
    scene.CameraX = -3000;
    scene.CameraZ = 90000;
    RecomputeProjections(scene, view);
    // The right and left lines come first in the output, so without the plan lines indices 0 and 1
    // still match parallelBefore. The size is asserted first because the loop below indexes up to
    // 1.
    ASSERT_EQ(scene.ParallelLines.size(), 2u);
    EXPECT_EQ(scene.PerspLines.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) ExpectNear(scene.ParallelLines[k].edpt, parallelBefore[k].edpt, 0);

    scene.RightLines.clear();
    scene.LeftLines.clear();
    RecomputeProjections(scene, view);
    EXPECT_TRUE(scene.ParallelLines.empty());
    EXPECT_TRUE(scene.PerspLines.empty());
}

// From the eye at the origin looking along +x, a point 1e-300 ahead and 1e10 aside overflows
// to an infinity in the perspective; the parallel projection of it is an ordinary point.
Scene SceneWithAnOverflowingPerspective() {
    Scene scene;
    scene.CameraX = scene.CameraY = scene.CameraZ = 0;
    scene.RightLines = {{{1, 0, 0}, {1, 1, 1}, 0}, {{1e-300, 1e10, 0}, {1, 0, 0}, 0}};
    return scene;
}

TEST(Recompute, RefusesAPictureWithAPointThatIsNotFinite) {
    Scene scene = SceneWithAnOverflowingPerspective();
    const ViewSettings alongX{0, 0, false, {true, true, true}};
    // The point at depth 1e-300 is cut at the usual section distance; below it, it overflows.
    EXPECT_NO_THROW(RecomputeProjections(scene, alongX));
    const PictureOptions nearest{.sectionDistance = 1e-300};
    EXPECT_THROW(RecomputeProjections(scene, alongX, nearest), NonFinitePictureError);
    ViewSettings parallel = alongX;
    parallel.parallel = true;
    EXPECT_NO_THROW(RecomputeProjections(scene, parallel, nearest));
    // An angle that is no number makes every point NaN, in either mode.
    for (const bool mode : {false, true}) {
        ViewSettings noAngle = alongX;
        noAngle.parallel = mode;
        noAngle.swing = std::numeric_limits<double>::quiet_NaN();
        EXPECT_THROW(RecomputeProjections(scene, noAngle), NonFinitePictureError) << mode;
    }
}

// A line that ends in the eye is cut at the section distance, in both modes' recompute.
TEST(Recompute, CutsALineThatEndsInTheEye) {
    Scene scene = SceneWithOneLinePerView();
    scene.PlanLines.push_back({{0, 0, 0}, {-25000, -25000, 1600}, 2});
    for (const bool parallel : {false, true}) {
        ViewSettings view;
        view.parallel = parallel;
        ASSERT_NO_THROW(RecomputeProjections(scene, view)) << parallel;
        EXPECT_EQ(scene.PerspLines.size(), 5u);
        EXPECT_EQ(scene.ParallelLines.size(), 5u);
    }
}

}  // namespace
