/*
 * Checks how a pointer drag in the plan or height view becomes a camera position, and how scales,
 * pans and coordinates are checked and turned into text. A drag test sets Image2Drag or Image3Drag
 * on a new Scene, calls the move function with a pixel and reads back the camera fields and
 * markers it wrote. The flag carries the press from one call to the next, so the tests of a
 * leaving pointer call twice on one Scene. Expected positions rest on the Scene defaults: scale
 * 200, plan origin at pixel 150, 45, ground row 138, camera at -25000, -25000, 1600.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "projection/CameraControls.h"

namespace {

Scene PressedInPlan() {
    Scene scene;
    scene.Image2Drag = true;
    return scene;
}

// The pixel's distance from the plan origin times the scale is the position: (50 - 150) * 200 =
// -20000 and, as rows grow downward, (45 - 120) * 200 = -15000. The pan is the direction back to
// the origin, atan(15000 / 20000) = 36.87 degrees.
TEST(PlanDrag, MovesCameraMarkerAndPan) {
    Scene scene = PressedInPlan();
    const PlanDragResult result = MoveCameraInPlanView(scene, 50, 120);
    ASSERT_TRUE(result.moved);
    EXPECT_EQ(scene.CameraX, -20000);
    EXPECT_EQ(scene.CameraY, -15000);
    EXPECT_EQ(scene.CameraZ, 1600);
    EXPECT_EQ(scene.Image2CamX, 50);
    EXPECT_EQ(scene.Image2CamY, 120);
    EXPECT_NEAR(result.pan, 36.87, 0.005);
    EXPECT_EQ(PanText(result.pan), "37");
}

// On every side of the origin (at pixel 150, 45) the camera goes where the pointer is and
// looks at the origin, the pan turning all the way round.
TEST(PlanDrag, TakesEverySideOfTheAxesAndLooksAtTheOrigin) {
    // The pan is counted anticlockwise from east. From 4000, 3000 the way back is -4000, -3000, so
    // 180 + 36.87 gives "217"; from -20000, 3000 it is 20000, -3000, so 360 - 8.53 gives "351".
    const struct {
        int x, y;
        std::int32_t cameraX, cameraY;
        const char* pan;
    } cases[] = {
        {150, 100, 0, -11000, "90"},      // on the y axis, looking north
        {170, 100, 4000, -11000, "110"},  // beyond it
        {170, 30, 4000, 3000, "217"},     // on the far side of both axes
        {50, 30, -20000, 3000, "351"},    // beyond the x axis
        {50, 45, -20000, 0, "0"},         // on the x axis, looking east
        {160, 45, 2000, 0, "180"},        // looking west
        {150, 20, 0, 5000, "270"},        // looking south
        {150, 45, 0, 0, "0"},             // on the origin: no direction, so east
        {160, 110, 2000, -13000, "99"},   // inside a house at the origin's corner
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Scene scene = PressedInPlan();
        const PlanDragResult result = MoveCameraInPlanView(scene, c.x, c.y);
        ASSERT_TRUE(result.moved);
        EXPECT_EQ(scene.CameraX, c.cameraX);
        EXPECT_EQ(scene.CameraY, c.cameraY);
        EXPECT_EQ(scene.Image2CamX, c.x);
        EXPECT_EQ(scene.Image2CamY, c.y);
        EXPECT_GE(result.pan, 0);
        // 360 itself is excluded, so due east has the single value 0.
        EXPECT_LT(result.pan, 360);
        EXPECT_EQ(PanText(result.pan), c.pan);
    }
}

TEST(PlanDrag, EndsForGoodWhenThePointerLeaves) {
    // Column 0 and row 0 already count as outside, as do column 200 and row 180, so a pointer
    // exactly there ends the drag.
    const std::pair<int, int> outside[] = {{0, 100}, {-4, 100}, {200, 100}, {50, 0}, {50, 180}, {50, 500}};
    for (const auto& [x, y] : outside) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        Scene scene = PressedInPlan();
        EXPECT_FALSE(MoveCameraInPlanView(scene, x, y).moved);
        EXPECT_FALSE(scene.Image2Drag);
        EXPECT_FALSE(MoveCameraInPlanView(scene, 50, 120).moved);  // back inside, no new press
        // Neither call may leave a trace: -25000 and 25 are the defaults, where the point 50, 120
        // would have given -20000 and 50.
        EXPECT_EQ(scene.CameraX, -25000);
        EXPECT_EQ(scene.Image2CamX, 25);
    }
    Scene notPressed;
    EXPECT_FALSE(MoveCameraInPlanView(notPressed, 50, 120).moved);
    EXPECT_EQ(notPressed.CameraY, -25000);
}

TEST(PlanDrag, UsesTheCurrentScaleAndLeavesTheEyeHeight) {
    Scene scene = PressedInPlan();
    scene.Image23Scale = 100;
    ASSERT_TRUE(MoveCameraInPlanView(scene, 50, 120).moved);
    EXPECT_EQ(scene.CameraX, -10000);
    EXPECT_EQ(scene.CameraY, -7500);
    // At scale 100 the marker's row 130 would read as (138 - 130) * 100 = 800.
    EXPECT_EQ(scene.CameraZ, 1600);  // not taken back from the height marker's row
}

TEST(HeightDrag, SetsEyeHeightFromTheRowOverItsWholeRange) {
    // Height is (138 - row) * scale: row 183 gives -45 * 200 = -9000 and row 1 gives 137 * 200 =
    // 27400. Rows 0 and 184 end the drag in the next test, so 1 and 183 are the extremes.
    const std::pair<int, std::int32_t> rows[] = {{183, -9000}, {1, 27400}, {138, 0}, {130, 1600}};
    for (const auto& [row, height] : rows) {
        Scene scene;
        scene.Image3Drag = true;
        EXPECT_TRUE(MoveEyeHeightInHeightView(scene, 77, row));
        EXPECT_EQ(scene.CameraZ, height);
        EXPECT_EQ(scene.Image3CamY, row);
        EXPECT_EQ(scene.CameraX, -25000);  // the column is ignored
    }
}

TEST(HeightDrag, EndsWhenThePointerLeaves) {
    // The column sets no height, yet columns 0 and 200 end the drag as well. The first element
    // spells out std::pair because the bare braces after it give the compiler no type to deduce.
    for (const auto& [x, y] : {std::pair{77, 0}, {77, 184}, {0, 100}, {200, 100}}) {
        Scene scene;
        scene.Image3Drag = true;
        EXPECT_FALSE(MoveEyeHeightInHeightView(scene, x, y));
        EXPECT_FALSE(scene.Image3Drag);
        EXPECT_FALSE(MoveEyeHeightInHeightView(scene, 77, 100));
        EXPECT_EQ(scene.CameraZ, 1600);
        EXPECT_EQ(scene.Image3CamY, 130);
    }
}

TEST(ScaleText, TakesWholeNumbersAboveZeroWithin32BitsOnly) {
    // 2147483647 is the largest signed 32-bit number, and the next one up is refused. Fractions
    // are refused too, not rounded: 1.5 gives no scale.
    const std::pair<double, std::optional<double>> cases[] = {
        {100, 100},
        {1, 1},
        {2147483647, 2147483647},
        {0, std::nullopt},
        {-50, std::nullopt},
        {1.5, std::nullopt},
        {0.5, std::nullopt},
        {2147483648.0, std::nullopt},
    };
    for (const auto& [typed, scale] : cases) EXPECT_EQ(ScaleFromTyped(typed), scale) << typed;
}

TEST(ValidCameraCoordinate, TakesTheWholeNumbersOfTheCameraField) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const std::pair<double, std::optional<double>> cases[] = {
        {-25000, -25000},
        {0, 0},
        {-0.0, 0},
        {1500, 1500},
        {2147483647, 2147483647},
        {-2147483648.0, -2147483648.0},
        {2147483648.0, std::nullopt},
        {-2147483649.0, std::nullopt},
        {1500.5, std::nullopt},
        {1e300, std::nullopt},
        {kNaN, std::nullopt},
        {-kInfinity, std::nullopt},
    };
    for (const auto& [typed, field] : cases) {
        const std::optional<double> valid = ValidCameraCoordinate(typed);
        EXPECT_EQ(valid, field) << typed;
        // -0.0 == 0 holds, so the comparison above would let a negative zero through; the sign bit
        // tells them apart.
        EXPECT_FALSE(valid && *valid == 0 && std::signbit(*valid)) << typed << ": -0 is 0";
    }
}

TEST(ScaleText, ShowsTheScaleWithoutDecimalsHalvesToEven) {
    // A half goes to the even neighbour: 0.5 to 0 and 2.5 to 2, where rounding up would give 1 and
    // 3. No 32-bit limit applies here, so 3e9 is written out in full.
    const std::pair<double, const char*> cases[] = {{200, "200"}, {150.7, "151"}, {200.4, "200"},     {0.5, "0"},
                                                    {2.5, "2"},   {0.3, "0"},     {3e9, "3000000000"}};
    for (const auto& [scale, text] : cases) EXPECT_EQ(ScaleText(scale), text) << scale;
}

TEST(ScaleFromSettings, KeepsOnlyWhatTheScaleBoxShowsAsAWholeNumberAboveZero) {
    // The decision is made on the rounded value but the stored one is returned: 0.6 shows as "1"
    // and stays 0.6, while 0.5 shows as "0" and falls back to 200.
    const std::pair<double, double> cases[] = {
        {150.7, 150.7},
        {200.4, 200.4},
        {0.6, 0.6},
        {2147483647, 2147483647},  // kept
        {0, 200},
        {-5, 200},
        {0.3, 200},
        {0.5, 200},  // shown as "0" or less
        {3e9, 200},
        {1e300, 200},
        {-0.3, 200},  // past 32 bits, "-0"
        {std::numeric_limits<double>::quiet_NaN(), 200},
        {std::numeric_limits<double>::infinity(), 200},
    };
    for (const auto& [stored, inUse] : cases) EXPECT_EQ(ScaleFromSettings(stored), inUse) << stored;
}

TEST(PanText, RoundsToWholeDegrees) {
    // -0.4 rounds to negative zero, which must be shown without its sign.
    const std::pair<double, const char*> cases[] = {{36.8698976, "37"}, {45, "45"},  {0.4, "0"},
                                                    {89.5, "90"},       {-0.4, "0"}, {12.49, "12"}};
    for (const auto& [pan, text] : cases) EXPECT_EQ(PanText(pan), text) << pan;
}

}  // namespace
