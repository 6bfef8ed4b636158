// Image1 at a size other than the designed one: the same picture, framed for that size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PictureHelpers.h"
#include "projection/Drawing.h"
#include "projection/Projection.h"

namespace {

// A box of 6000 x 4000 x 2700 seen from the default camera.
Scene BoxScene() {
    Scene scene;
    scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0}, {{0, 0, 0}, {0, 0, 2700}, 0}, {{6000, 0, 0}, {6000, 0, 2700}, 0}};
    scene.LeftLines = {{{0, 0, 0}, {0, 4000, 0}, 1}, {{0, 4000, 0}, {0, 4000, 2700}, 1}};
    scene.PlanLines = {{{0, 0, 2700}, {6000, 0, 2700}, 2}, {{6000, 0, 2700}, {6000, 4000, 2700}, 2}};
    return scene;
}

// Every lit pixel of `larger` lies within a pixel or two of twice a lit pixel of `designed`.
::testing::AssertionResult TwiceAsLarge(const PixelSet& larger, const PixelSet& designed) {
    if (larger.empty() || designed.empty()) return ::testing::AssertionFailure() << "nothing drawn";
    for (const auto& [x, y] : larger) {
        bool near = false;
        for (const auto& [dx, dy] : designed) near = near || (std::abs(2 * dx - x) <= 3 && std::abs(2 * dy - y) <= 3);
        if (!near) return ::testing::AssertionFailure() << "pixel " << x << "," << y << " has no designed one";
    }
    return ::testing::AssertionSuccess();
}

TEST(PictureSize, TwiceTheSizeShowsTheSamePictureTwiceAsLarge) {
    const struct {
        const char* what;
        Scene scene;
        ViewSettings view;
    } cases[] = {
        {"fitted perspective", BoxScene(), ViewSettings{}},
        {"fitted parallel", BoxScene(), ViewSettings{30, -20, true, {true, true, true}}},
        // The camera inside the box: the section cuts, and the angle of view frames the picture.
        {"cut perspective",
         [] {
             Scene scene = BoxScene();
             scene.CameraX = 3000, scene.CameraY = 2000, scene.CameraZ = 1500;
             return scene;
         }(),
         ViewSettings{200, 0, false, {true, true, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene designedScene = c.scene, largerScene = c.scene;
        Canvas designed(kImage1Width, kImage1Height), larger(2 * kImage1Width, 2 * kImage1Height);
        Toushi(designedScene, c.view, designed);
        Toushi(largerScene, c.view, larger);
        const QColor colour = c.view.parallel ? colors::gray : colors::aqua;
        EXPECT_TRUE(TwiceAsLarge(PixelsOf(larger.image(), colour), PixelsOf(designed.image(), colour)));
        EXPECT_GT(PixelsOf(larger.image(), colour).size(), PixelsOf(designed.image(), colour).size() * 3 / 2);
    }
}

// The fit takes the shorter side, so a wide line in a tall picture and a tall line in a wide
// one both fit, centred, 1/1.2 of that side long.
TEST(PictureSize, TheFitTakesThePicturesShorterSide) {
    const struct {
        int width, height;
        Tacline line;
        bool across;  // the line runs across the picture (else up it)
    } cases[] = {
        {400, 900, {{0, 0, 0}, {100, 0, 0}, 0}, true},
        {1600, 500, {{0, 0, 0}, {0, 100, 0}, 0}, false},
        {1200, 900, {{0, 0, 0}, {100, 0, 0}, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Canvas image1(c.width, c.height);
        ImageDisp(image1, {c.line}, colors::gray, ViewSettings{});
        const PixelSet pixels = PixelsOf(image1.image(), colors::gray);
        const int shorter = std::min(c.width, c.height), length = static_cast<int>(pixels.size());
        EXPECT_NEAR(length, shorter / 1.2, 2);
        const int first = c.across ? pixels.begin()->first : pixels.begin()->second;
        EXPECT_NEAR(first, (c.across ? c.width : c.height) / 2 - length / 2, 2);
    }
}

// A cut picture at another size: the angle of view spans its width, and a line far past both
// borders crosses it whole.
TEST(PictureSize, ACutPictureIsFramedAcrossTheWidthOfItsSize) {
    Scene scene;
    scene.CameraX = scene.CameraY = scene.CameraZ = 0;
    // 1000 ahead, 1000 to the left (at 90 degrees, the left border) and a line behind the eye.
    scene.RightLines = {{{1000, 1000, -10}, {1000, 1000, 10}, 0}, {{1000, -1e9, 0}, {1000, 1e9, 0}, 0}};
    scene.PlanLines = {{{-100, 50, 0}, {-50, 80, 0}, 2}};
    Canvas image1(1200, 900);
    Toushi(scene, ViewSettings{0, 0, false, {true, true, true}}, image1, PictureOptions{.angleOfView = 90});
    for (int column = 0; column < 1200; ++column)
        EXPECT_EQ(image1.image().pixelColor(column, 450), colors::aqua) << column;
    EXPECT_EQ(image1.image().pixelColor(0, 445), colors::aqua);  // the post on the left border
}

}  // namespace
