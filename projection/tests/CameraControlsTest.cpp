#include <gtest/gtest.h>

#include "CameraControls.h"

namespace {

Scene PressedInPlan()
{
    Scene scene;
    scene.Image2Drag = true;
    return scene;
}

TEST(PlanDrag, MovesCameraMarkerAndPan)
{
    Scene scene = PressedInPlan();
    const PlanDragResult result = Image2DragMove(scene, 50, 120);
    ASSERT_TRUE(result.moved);
    EXPECT_EQ(scene.CameraX, -20000);
    EXPECT_EQ(scene.CameraY, -15000);
    EXPECT_EQ(scene.CameraZ, 1600);
    EXPECT_EQ(scene.Image2CamX, 50);
    EXPECT_EQ(scene.Image2CamY, 120);
    EXPECT_NEAR(result.pan, 36.87, 0.005);
    EXPECT_EQ(PanText(result.pan), "37");
}

TEST(PlanDrag, RefusesTheFarSideOfEitherAxisButKeepsTheFields)
{
    struct Case {
        int x, y;
        std::int32_t cameraX, cameraY;
    } cases[] = {
        {150, 100, 0, -11000},     // on the y axis
        {170, 100, 4000, -11000},  // beyond it
        {50, 45, -20000, 0},       // on the x axis
        {50, 30, -20000, 3000},    // beyond it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Scene scene = PressedInPlan();
        EXPECT_FALSE(Image2DragMove(scene, c.x, c.y).moved);
        EXPECT_EQ(scene.CameraX, c.cameraX);
        EXPECT_EQ(scene.CameraY, c.cameraY);
        EXPECT_EQ(scene.Image2CamX, 25);
        EXPECT_EQ(scene.Image2CamY, 170);
        EXPECT_TRUE(scene.Image2Drag);  // still dragging: a move back to the near side is taken
    }
}

TEST(PlanDrag, EndsForGoodWhenThePointerLeaves)
{
    const std::pair<int, int> outside[] = {{0, 100}, {-4, 100}, {200, 100}, {50, 0}, {50, 180}, {50, 500}};
    for (const auto& [x, y] : outside) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        Scene scene = PressedInPlan();
        EXPECT_FALSE(Image2DragMove(scene, x, y).moved);
        EXPECT_FALSE(scene.Image2Drag);
        EXPECT_FALSE(Image2DragMove(scene, 50, 120).moved);  // back inside, no new press
        EXPECT_EQ(scene.CameraX, -25000);
        EXPECT_EQ(scene.Image2CamX, 25);
    }
    Scene notPressed;
    EXPECT_FALSE(Image2DragMove(notPressed, 50, 120).moved);
    EXPECT_EQ(notPressed.CameraY, -25000);
}

TEST(PlanDrag, UsesTheCurrentScaleForAllThreeFields)
{
    Scene scene = PressedInPlan();
    scene.Image23Scale = ScaleFromText("100");
    ASSERT_TRUE(Image2DragMove(scene, 50, 120).moved);
    EXPECT_EQ(scene.CameraX, -10000);
    EXPECT_EQ(scene.CameraY, -7500);
    EXPECT_EQ(scene.CameraZ, 800);  // from the height marker, which stayed on its row
}

TEST(HeightDrag, SetsEyeHeightFromTheRowOverItsWholeRange)
{
    const std::pair<int, std::int32_t> rows[] = {{183, -9000}, {1, 27400}, {138, 0}, {130, 1600}};
    for (const auto& [row, height] : rows) {
        Scene scene;
        scene.Image3Drag = true;
        EXPECT_TRUE(Image3DragMove(scene, 77, row));
        EXPECT_EQ(scene.CameraZ, height);
        EXPECT_EQ(scene.Image3CamY, row);
        EXPECT_EQ(scene.CameraX, -25000);  // the column is ignored
    }
}

TEST(HeightDrag, EndsWhenThePointerLeaves)
{
    for (const auto& [x, y] : {std::pair{77, 0}, {77, 184}, {0, 100}, {200, 100}}) {
        Scene scene;
        scene.Image3Drag = true;
        EXPECT_FALSE(Image3DragMove(scene, x, y));
        EXPECT_FALSE(scene.Image3Drag);
        EXPECT_FALSE(Image3DragMove(scene, 77, 100));
        EXPECT_EQ(scene.CameraZ, 1600);
        EXPECT_EQ(scene.Image3CamY, 130);
    }
}

TEST(ScaleText, WholeNumbersOnlyElse200)
{
    const std::pair<const char*, double> cases[] = {
        {"100", 100}, {"0", 0}, {"-50", -50}, {" 150 ", 150},
        {"abc", 200}, {"", 200}, {"1.5", 200}, {"12x", 200}, {"99999999999", 200},
    };
    for (const auto& [text, scale] : cases)
        EXPECT_EQ(ScaleFromText(text), scale) << '"' << text << '"';
}

TEST(PanText, RoundsToWholeDegrees)
{
    const std::pair<double, const char*> cases[] = {
        {36.8698976, "37"}, {45, "45"}, {0.4, "0"}, {89.5, "90"}, {-0.4, "0"}, {12.49, "12"}};
    for (const auto& [pan, text] : cases)
        EXPECT_EQ(PanText(pan), text) << pan;
}

}  // namespace
