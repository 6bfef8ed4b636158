/*
 * Draws small hand-made scenes with Toushi and judges it by the pixels in the canvas and by the
 * line sets it leaves in the scene. Colour tells the two modes apart: aqua pixels for perspective,
 * gray ones for parallel. The later tests cover the effect of the camera and the angles, a line
 * that reaches the eye, and a projection that is not finite.
 */
#include <gtest/gtest.h>

#include "projection/Drawing.h"
#include "PictureHelpers.h"
#include "projection/Projection.h"

namespace {

// Every value of men occurs, so each of the three views puts at least one line into the picture.
Scene Box() {
    Scene scene;
    scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0}, {{0, 0, 0}, {0, 0, 3000}, 0}};
    scene.LeftLines = {{{0, 0, 0}, {0, 4000, 0}, 1}, {{0, 4000, 0}, {0, 4000, 3000}, 1}};
    scene.PlanLines = {{{0, 0, 0}, {6000, 4000, 0}, 2}};
    return scene;
}

TEST(Toushi, EmptySceneGivesEmptySetsAndABlackPicture) {
    Scene scene;
    Canvas image1(kImage1Width, kImage1Height);
    // Pixels that Toushi left alone would stay red, so the count of black ones shows that all 329
    // * 326 = 107254 were cleared.
    image1.image().fill(Qt::red);
    Toushi(scene, ViewSettings{}, image1);
    EXPECT_TRUE(scene.PerspLines.empty());
    EXPECT_TRUE(scene.ParallelLines.empty());
    EXPECT_EQ(PixelsOf(image1.image(), colors::black).size(), std::size_t(kImage1Width) * kImage1Height);
}

TEST(Toushi, DrawsPerspectiveInAquaAndParallelInGray) {
    Scene scene = Box();
    Canvas image1(kImage1Width, kImage1Height);
    Toushi(scene, ViewSettings{}, image1);
    EXPECT_FALSE(PixelsOf(image1.image(), colors::aqua).empty());
    EXPECT_TRUE(PixelsOf(image1.image(), colors::gray).empty());

    // Drawn into the same canvas, so the absence of aqua also shows that a second call wipes the
    // first picture.
    Toushi(scene, ViewSettings{45, -15, true, {true, true, true}}, image1);
    EXPECT_TRUE(PixelsOf(image1.image(), colors::aqua).empty());
    EXPECT_FALSE(PixelsOf(image1.image(), colors::gray).empty());
}

TEST(Toushi, InParallelTheCameraChangesNothingButTheAnglesDo) {
    Scene scene = Box();
    const ViewSettings parallel{45, -15, true, {true, true, true}};
    Canvas before(kImage1Width, kImage1Height), moved(kImage1Width, kImage1Height), turned(kImage1Width, kImage1Height);
    Toushi(scene, parallel, before);
    scene.CameraX = -2000;
    scene.CameraZ = 40000;
    Toushi(scene, parallel, moved);
    EXPECT_EQ(moved.image(), before.image());
    Toushi(scene, ViewSettings{60, -15, true, {true, true, true}}, turned);
    EXPECT_NE(turned.image(), before.image());
}

// A line that ends in the eye is cut where the section is, in both modes.
TEST(Toushi, ALineThatEndsInTheEyeIsCut) {
    for (const bool parallel : {false, true}) {
        Scene scene = Box();
        // The end point is the default camera position, so in perspective it lies at distance zero
        // from the eye.
        scene.PlanLines.push_back({{0, 0, 0}, {-25000, -25000, 1600}, 2});
        Canvas image1(kImage1Width, kImage1Height);
        ViewSettings view;
        view.parallel = parallel;
        ASSERT_NO_THROW(Toushi(scene, view, image1)) << parallel;
        EXPECT_EQ((parallel ? scene.ParallelLines : scene.PerspLines).size(), InputLineCount(scene)) << parallel;
    }
}

// From the eye at the origin looking along +x, the added line's start overflows to an infinity
// below the usual section distance.
TEST(Toushi, APointThatIsNotFiniteLeavesThePictureAsItWas) {
    Scene scene;
    scene.CameraX = scene.CameraY = scene.CameraZ = 0;
    scene.RightLines = {{{1000, -500, 0}, {1000, 500, 0}, 0}, {{1000, 0, -500}, {1000, 0, 500}, 0}};
    const ViewSettings alongX{0, 0, false, {true, true, true}};
    Canvas image1(kImage1Width, kImage1Height);
    Toushi(scene, alongX, image1);
    // A deep copy, so the second drawing cannot change the picture kept for comparison.
    const QImage before = image1.image().copy();

    // The tiny section distance keeps the start point at depth 1e-300, and 1e10 / 1e-300 = 1e310
    // exceeds the largest double, about 1.8e308.
    scene.PlanLines.push_back({{1e-300, 1e10, 0}, {1000, 0, 0}, 2});
    EXPECT_THROW(Toushi(scene, alongX, image1, PictureOptions{.sectionDistance = 1e-300}), NonFinitePictureError);
    EXPECT_EQ(image1.image(), before);
}

}  // namespace
