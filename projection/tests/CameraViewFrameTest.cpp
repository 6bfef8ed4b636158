/*
 * Checks zooming, panning and fitting of the plan and height views, which share one scale and one
 * origin column while each has its own origin row. The tests change a Scene through the functions
 * under test and judge it with small helpers that convert both ways: WorldX, WorldY and WorldZ
 * from pixel to world, Column, PlanRow and HeightRow from world to pixel. The two origin columns
 * have to stay equal, or the views would show the same x at different places.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "projection/CameraViewFrame.h"

namespace {

TEST(ZoomedScale, StepsByAQuarterAWholeNumberAndAlwaysMoves) {
    // A positive notch divides the scale by 1.25 and a negative one multiplies it: 200 gives 160
    // or 250. Rounding alone would leave small scales stuck, as 2 / 1.25 = 1.6 rounds back to 2
    // and 1 * 1.25 back to 1, so these steps are pushed on to 1 and 2. The ends hold at 1 and
    // 2147483647, which also catches 200 notches outward.
    const struct {
        double scale;
        int notches;
        double expected;
    } cases[] = {
        {200, 1, 160},
        {200, -1, 250},
        {200, 2, 128},
        {200, 0, 200},
        {200.4, 0, 200},
        {3, 1, 2},
        {2, 1, 1},
        {1, 1, 1},
        {1, -1, 2},
        {2, -1, 3},
        {2147483647.0, -1, 2147483647.0},
        {2147483647.0, 1, 1717986918},
        {200, -200, 2147483647.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomedScale(c.scale, c.notches), c.expected) << c.scale << " by " << c.notches;
}

// The world point under the pointer, at the pixel's corner, as the drags read it back.
double WorldX(const Scene& scene, int X) { return (X - scene.Image2OrgX) * scene.Image23Scale; }
// Rows grow downward while y and z grow upward, hence origin minus row.
double WorldY(const Scene& scene, int Y) { return (scene.Image2OrgY - Y) * scene.Image23Scale; }
double WorldZ(const Scene& scene, int Y) { return (scene.Image3OrgY - Y) * scene.Image23Scale; }

// The origins are whole pixels: the point stays within half a pixel of the pointer.
TEST(ZoomCameraViewsAbout, KeepsThePointUnderThePointerAndTheOtherViewsRow) {
    Scene scene;
    const double x = WorldX(scene, 40), y = WorldY(scene, 120);
    // x is (40 - 150) * 200 = -22000 and y is -15000. Both divide evenly by 100, so the new
    // origin, column 40 + 220 = 260 and row 120 - 150 = -30, is exact and the checks below can use
    // equality. An origin may lie outside its picture.
    ZoomCameraViewsAbout(scene, CameraViewPicture::Plan, 40, 120, 100);
    EXPECT_EQ(scene.Image23Scale, 100);
    EXPECT_EQ(WorldX(scene, 40), x);
    EXPECT_EQ(WorldY(scene, 120), y);
    EXPECT_EQ(scene.Image3OrgX, scene.Image2OrgX);
    EXPECT_EQ(scene.Image3OrgY, 138);  // the height view keeps its ground row

    const double z = WorldZ(scene, 61);
    const std::int32_t planRow = scene.Image2OrgY;
    // z is 7700, and 7700 / 300 = 25.67 is no whole pixel: the ground row becomes 61 + 26 = 87 and
    // z reads 7800, 100 off and within the 150 allowed. Cutting the fraction off would give row 86
    // and an error of 200.
    ZoomCameraViewsAbout(scene, CameraViewPicture::Height, 40, 61, 300);
    EXPECT_NEAR(WorldX(scene, 40), x, 300 / 2);
    EXPECT_NEAR(WorldZ(scene, 61), z, 300 / 2);
    EXPECT_EQ(scene.Image3OrgX, scene.Image2OrgX);
    EXPECT_EQ(scene.Image2OrgY, planRow);
}

TEST(PanCameraView, MovesTheColumnInBothViewsAndTheRowInOne) {
    Scene scene;
    PanCameraView(scene, CameraViewPicture::Plan, -30, 12);
    EXPECT_EQ(scene.Image2OrgX, 120);
    EXPECT_EQ(scene.Image3OrgX, 120);
    EXPECT_EQ(scene.Image2OrgY, 57);
    EXPECT_EQ(scene.Image3OrgY, 138);
    PanCameraView(scene, CameraViewPicture::Height, 5, -8);
    EXPECT_EQ(scene.Image2OrgX, 125);
    EXPECT_EQ(scene.Image3OrgX, 125);
    EXPECT_EQ(scene.Image2OrgY, 57);
    EXPECT_EQ(scene.Image3OrgY, 130);
    // A hundred steps of the largest int would run far past 32 bits if the origin were not held.
    for (int i = 0; i < 100; ++i) PanCameraView(scene, CameraViewPicture::Plan, std::numeric_limits<int>::max(), 0);
    EXPECT_EQ(scene.Image2OrgX, 1000000) << "held within its bound";
}

// The pixel that a point falls in, as the views draw it.
int Column(const Scene& scene, double x) {
    // Truncation goes toward zero, so at scale 200 both x = -199 and x = 199 fall in the origin's
    // column, and -25000 falls 125 columns left of it, at 25.
    return scene.Image2OrgX + static_cast<int>(std::trunc(x / scene.Image23Scale));
}
int PlanRow(const Scene& scene, double y) {
    return scene.Image2OrgY - static_cast<int>(std::trunc(y / scene.Image23Scale));
}
int HeightRow(const Scene& scene, double z) {
    return scene.Image3OrgY - static_cast<int>(std::trunc(z / scene.Image23Scale));
}

::testing::AssertionResult InsideBothViews(const Scene& scene, const cadpt& p) {
    const int column = Column(scene, p.x), planRow = PlanRow(scene, p.y), heightRow = HeightRow(scene, p.z);
    // The bounds are strict and one pixel in from each edge, so a point on the outermost column or
    // row counts as outside.
    if (column > 0 && column < kImage2Width - 1 && planRow > 0 && planRow < kImage2Height - 1 && heightRow > 0 &&
        heightRow < kImage3Height - 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << p.x << "," << p.y << "," << p.z << " at column " << column << ", rows "
                                         << planRow << " and " << heightRow;
}

TEST(FitCameraViews, PutsEveryLineTheCameraAndTheOriginInsideBothViews) {
    // The origin must be in view as well, so lines near 9e8 force a very large scale, whereas the
    // single point at 0, 0, 0 has no extent and must still not lead to a scale of 0.
    const struct {
        const char* what;
        TLineSet lines;
        cadpt camera;
    } cases[] = {
        {"nothing captured", {}, {-25000, -25000, 1600}},
        {"a house", {{{0, 0, 0}, {6000, 4000, 2700}, 0}, {{12000, 0, 0}, {12000, 0, 5000}, 1}}, {-25000, -25000, 1600}},
        {"far from the origin", {{{9e8, 9e8, 0}, {9.1e8, 9.1e8, 3000}, 2}}, {9.05e8, 8.9e8, 1500}},
        {"a camera inside, a tiny plan", {{{0, 0, 0}, {10, 10, 0}, 2}}, {5, 5, 1}},
        {"one point", {{{0, 0, 0}, {0, 0, 0}, 2}}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        // The lines go into PlanLines even where men is 0 or 1, and their z counts too, since the
        // height view is checked for each end point.
        scene.PlanLines = c.lines;
        scene.CameraX = static_cast<std::int32_t>(c.camera.x);
        scene.CameraY = static_cast<std::int32_t>(c.camera.y);
        scene.CameraZ = static_cast<std::int32_t>(c.camera.z);
        FitCameraViews(scene);
        EXPECT_GE(scene.Image23Scale, 1);
        EXPECT_EQ(scene.Image23Scale, std::trunc(scene.Image23Scale));
        EXPECT_EQ(scene.Image2OrgX, scene.Image3OrgX);
        EXPECT_TRUE(InsideBothViews(scene, {0, 0, 0}));
        EXPECT_TRUE(InsideBothViews(scene, c.camera));
        for (const Tacline& line : c.lines) {
            EXPECT_TRUE(InsideBothViews(scene, line.stpt));
            EXPECT_TRUE(InsideBothViews(scene, line.edpt));
        }
    }
}

// Nothing but the default camera: it is as far from the origin as it can be in the plan, and
// the fit takes the scale that brings it in, a little off the border.
TEST(FitCameraViews, TakesTheSmallestWholeScaleThatFits) {
    Scene scene;
    FitCameraViews(scene);
    // The camera is 25000 from the origin in y, and 16 of the view's rows are held back as margin.
    // 25000.0 keeps the division in floating point; a whole-number division would drop the
    // fraction before ceil could round it up.
    EXPECT_EQ(scene.Image23Scale, std::ceil(25000.0 / (kImage2Height - 16)));
}

}  // namespace
