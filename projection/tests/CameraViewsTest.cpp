#include <gtest/gtest.h>

#include "projection/Drawing.h"
#include "PictureHelpers.h"
#include "projection/Projection.h"

namespace {

struct CameraViews {
    Canvas image2{kImage2Width, kImage2Height};
    Canvas image3{kImage3Width, kImage3Height};
};

QRgb At(const Canvas& canvas, int x, int y) { return canvas.image().pixel(x, y); }

TEST(ImageBase23Disp, DrawsCrossesMarkersAndLabelsOfTheDefaultCamera) {
    CameraViews views;
    ImageBase23Disp(views.image2, views.image3, Scene{}, ViewSettings{});

    EXPECT_EQ(At(views.image2, 25, 170), colors::aqua.rgb());  // camera symbol on the marker
    EXPECT_EQ(At(views.image2, 100, 170), colors::blue.rgb());
    EXPECT_EQ(At(views.image2, 25, 100), colors::blue.rgb());
    EXPECT_EQ(At(views.image2, 100, 45), colors::green.rgb());
    EXPECT_EQ(At(views.image2, 150, 120), colors::green.rgb());
    EXPECT_EQ(At(views.image2, 60, 135), colors::aqua.rgb());  // tip of the view arrow

    EXPECT_EQ(At(views.image3, 25, 130), colors::aqua.rgb());
    EXPECT_EQ(At(views.image3, 100, 130), colors::blue.rgb());
    EXPECT_EQ(At(views.image3, 100, 138), colors::green.rgb());
    EXPECT_EQ(At(views.image3, 150, 130), colors::green.rgb());  // the origin cross comes second
    EXPECT_EQ(At(views.image3, 70, 130), colors::aqua.rgb());    // swing 0: the arrow points right

    EXPECT_GT(CountBright(views.image2.image(), 15, 10, 120, 40), 40);  // "X = ", "Y = "
    EXPECT_GT(CountBright(views.image3.image(), 15, 10, 120, 25), 20);  // "Z = "
}

TEST(ImageBase23Disp, ShowsEveryCapturedLineInYellowWhateverTheSwitches) {
    Scene scene;
    scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0}};
    scene.LeftLines = {{{0, 0, 0}, {0, 4000, 3000}, 1}};
    scene.PlanLines = {{{0, 4000, 0}, {6000, 4000, 0}, 2}};
    CameraViews views;
    ImageBase23Disp(views.image2, views.image3, scene, ViewSettings{45, 0, false, {false, false, false}});

    EXPECT_EQ(At(views.image2, 160, 45), colors::yellow.rgb());   // right elevation along the x axis
    EXPECT_EQ(At(views.image2, 150, 30), colors::yellow.rgb());   // left elevation along the y axis
    EXPECT_EQ(At(views.image2, 170, 25), colors::yellow.rgb());   // plan's far wall
    EXPECT_EQ(At(views.image3, 150, 125), colors::yellow.rgb());  // left elevation rising to 3000
    EXPECT_EQ(At(views.image3, 160, 138), colors::yellow.rgb());  // the others on the ground
}

TEST(ImageBase23Disp, ScaleZeroWithLinesFailsAndSkipsTheRest) {
    Scene scene;
    scene.PlanLines = {{{0, 0, 0}, {6000, 0, 0}, 2}};
    scene.Image23Scale = 0;
    CameraViews views;
    views.image3.image().fill(Qt::red);
    EXPECT_THROW(ImageBase23Disp(views.image2, views.image3, scene, ViewSettings{}), ZeroDivideError);
    EXPECT_EQ(At(views.image3, 5, 5), QColor(Qt::red).rgb());
}

TEST(ArrowRedraws, CrossesGoOverThePanLabelsAndLabelsShowTheCamera) {
    Scene scene;
    scene.Image23Scale = 300;     // the camera at -25000 falls in pixel -83, which stands for -24900
    scene.Image2CamX = 150 - 83;  // the camera cross runs through the labels
    CameraViews byDrag, byArrow;
    ImageBase23Disp(byDrag.image2, byDrag.image3, scene, ViewSettings{});
    DrawPlanViewForPan(byArrow.image2, scene, 45);

    EXPECT_NE(At(byDrag.image2, 67, 12), colors::blue.rgb());   // label drawn over the cross
    EXPECT_EQ(At(byArrow.image2, 67, 12), colors::blue.rgb());  // cross drawn over the label

    Canvas expected(kImage2Width, kImage2Height);
    ImageClear(expected);
    ImageText(expected, 15, 10, QStringLiteral("X = -25000"), colors::white);
    for (int y = 10; y < 24; ++y) {
        for (int x = 15; x < 90; ++x) {
            if (x != 67) {
                ASSERT_EQ(At(byArrow.image2, x, y), At(expected, x, y)) << x << "," << y;
            }
        }
    }
}

TEST(ArrowRedraws, SwingRedrawTurnsTheHeightSymbol) {
    Scene scene;
    CameraViews level, tilted;
    DrawHeightViewForSwing(level.image3, scene, 0);
    DrawHeightViewForSwing(tilted.image3, scene, 30);
    EXPECT_EQ(At(level.image3, 70, 130), colors::aqua.rgb());
    EXPECT_NE(At(tilted.image3, 70, 130), colors::aqua.rgb());
    // 90 - 30 = 60 degrees clockwise from up: the tip is up and to the right.
    EXPECT_EQ(At(tilted.image3, 25 + 43, 130 - 25), colors::aqua.rgb());
}

}  // namespace
