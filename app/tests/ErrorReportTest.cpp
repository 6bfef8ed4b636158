#include <QCheckBox>

#include "CanvasView.h"
#include "PixelChecks.h"
#include "WindowFixture.h"

namespace {

using ErrorReportTest = WindowTest;

TEST_F(ErrorReportTest, AnErrorInAHandlerIsReportedAndImage1KeepsItsPicture) {
    TForm3& form = Start();
    form.scene.RightLines = {{{0, 0, 0}, {6000, 0, 2700}, 0}};
    form.CheckBox1->click();
    form.CheckBox1->click();
    const QImage before = form.Image1Bitmap.image();
    ASSERT_GT(CountNonBlack(before), 0);

    // From the eye at the origin, below the usual section distance, a point 1e10 above a
    // depth of 7e-301 overflows the perspective.
    const Scene good = form.scene;
    form.scene.CameraX = form.scene.CameraY = form.scene.CameraZ = 0;
    form.pictureOptions.sectionDistance = 1e-301;
    form.scene.PlanLines = {{{1e-300, 0, 1e10}, {1000, 1000, 0}, 2}};
    form.CheckBox1->click();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].contains("図を計算できません")) << reports[0].toStdString();
    EXPECT_EQ(form.Image1Bitmap.image(), before);

    // The program goes on: the next recompute works again.
    form.scene = good;
    form.CheckBox1->click();
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ErrorReportTest, AnErrorDuringACameraDragEndsTheDrag) {
    // The box of the report takes the mouse release; the hover after it must not drag on.
    const struct {
        const char* view;
        CanvasView* TForm3::*picture;
        QPoint pressed, failing, hovered;
    } cases[] = {
        {"plan", &TForm3::Image2, {25, 170}, {50, 120}, {60, 130}},
        {"height", &TForm3::Image3, {25, 130}, {25, 120}, {25, 100}},
    };
    for (const auto& c : cases) {
        reports.clear();
        TForm3& form = Start();
        CanvasView* picture = form.*c.picture;
        // At a camera-view scale of 0 the lines cannot be drawn there: each move fails.
        form.scene.PlanLines = {{{0, 0, 0}, {1000, 0, 0}, 2}};
        form.scene.Image23Scale = 0;
        Press(picture, c.pressed.x(), c.pressed.y());
        Move(picture, c.failing.x(), c.failing.y());
        ASSERT_EQ(reports.size(), 1u) << c.view;
        const Scene failed = form.scene;

        Move(picture, c.hovered.x(), c.hovered.y());
        EXPECT_EQ(reports.size(), 1u) << c.view;
        EXPECT_EQ(form.scene.CameraX, failed.CameraX) << c.view;
        EXPECT_EQ(form.scene.CameraY, failed.CameraY) << c.view;
        EXPECT_EQ(form.scene.CameraZ, failed.CameraZ) << c.view;
        EXPECT_FALSE(form.scene.Image2Drag || form.scene.Image3Drag) << c.view;
        Close();
    }
}

}  // namespace
