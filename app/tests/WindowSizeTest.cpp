// Image1 follows the size of the window and the pixels of the screen.
#include <QSize>

#include "CanvasView.h"
#include "PixelChecks.h"
#include "WindowFixture.h"
#include "projection/Drawing.h"

namespace {

class WindowSizeTest : public WindowTest {
protected:
    // The window is shown before the tests resize it because Qt holds back the resize event of a
    // hidden widget until it is shown. The last value of a line is its view: 0 right, 1 left, 2
    // plan.
    TForm3& StartWithABox() {
        TForm3& form = Start();
        form.show();
        const auto line = [](cadpt a, cadpt b, int men) { return Tacline{a, b, men}; };
        form.scene.RightLines = {line({0, 0, 0}, {6000, 0, 0}, 0), line({0, 0, 0}, {0, 0, 2700}, 0)};
        form.scene.LeftLines = {line({0, 0, 0}, {0, 4000, 0}, 1), line({0, 4000, 0}, {0, 4000, 2700}, 1)};
        form.scene.PlanLines = {line({0, 0, 2700}, {6000, 0, 2700}, 2), line({6000, 0, 2700}, {6000, 4000, 2700}, 2)};
        form.Toushi();
        return form;
    }
    // The picture that the projection draws for the window's scene at the given size.
    QImage Expected(TForm3& form, QSize size) {
        // The projection gets a copy, so that working out the expected picture cannot change the
        // scene under test.
        Scene scene = form.scene;
        Canvas picture(size.width(), size.height());
        Toushi(scene, form.CurrentView(), picture, form.pictureOptions);
        return picture.image();
    }
};

TEST_F(WindowSizeTest, Image1IsDrawnAnewAtTheWindowsSizeAndBack) {
    const struct {
        const char* what;
        std::int32_t camera[3];
    } cases[] = {
        {"fitted", {-25000, -25000, 1600}},
        {"cut by the section, framed by the angle of view", {3000, 2000, 1500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TForm3& form = StartWithABox();
        const QSize designed = form.size();
        form.scene.CameraX = c.camera[0], form.scene.CameraY = c.camera[1], form.scene.CameraZ = c.camera[2];
        form.Toushi();
        const QImage designedPicture = form.Image1Bitmap.image();
        ASSERT_EQ(designedPicture, Expected(form, QSize(kImage1Width, kImage1Height)));

        form.resize(1200, 900);
        // Image1 takes up the whole growth of the window, in width and in height; the controls
        // around it keep their size.
        const QSize grown = QSize(kImage1Width, kImage1Height) + (QSize(1200, 900) - designed);
        EXPECT_EQ(form.Image1Bitmap.image().size(), grown);
        EXPECT_EQ(form.Image1Bitmap.image(), Expected(form, grown));
        EXPECT_GT(CountNonBlack(form.Image1Bitmap.image()), CountNonBlack(designedPicture) * 2);
        // What the widget paints must be the bitmap pixel for pixel, not a scaled one. QImage's
        // comparison looks at the format too, hence the conversion.
        EXPECT_EQ(form.Image1->grab().toImage().convertToFormat(designedPicture.format()), form.Image1Bitmap.image());

        form.resize(designed);
        EXPECT_EQ(form.Image1Bitmap.image(), designedPicture);
        EXPECT_TRUE(reports.empty());
        // Closed here so that the old window is gone before the next case constructs its own;
        // Start alone would construct the new one first.
        Close();
    }
}

// A drag at the new size draws the frames at that size too.
TEST_F(WindowSizeTest, ADragDrawsImage1AtTheWindowsSize) {
    TForm3& form = StartWithABox();
    form.resize(1000, 800);
    Press(form.Image2, 25, 170);
    Move(form.Image2, 40, 150);
    // Compared between the move and the release, so this is a frame of the running drag and not
    // the final picture.
    EXPECT_EQ(form.Image1Bitmap.image(), Expected(form, form.Image1->size()));
    Release(form.Image2, 40, 150);
}

// Fractions round up: 329 × 1.25 = 411.25 gives 412. But 100 × 1.1 comes out slightly above 110 in
// floating point and must still give 110, which a bare ceiling would turn into 111.
TEST(DevicePixelSize, CoversThePictureInWholeDevicePixels) {
    const struct {
        QSize logical;
        double ratio;
        QSize expected;
    } cases[] = {
        {{329, 326}, 1, {329, 326}},   {{329, 326}, 2, {658, 652}},     {{329, 326}, 1.25, {412, 408}},
        {{100, 100}, 1.1, {110, 110}}, {{989, 772}, 1.5, {1484, 1158}},
    };
    for (const auto& c : cases) EXPECT_EQ(DevicePixelSize(c.logical, c.ratio), c.expected) << c.ratio;
}

}  // namespace
