// On a screen of two device pixels a pixel (this program's Qt scale factor): Image1 is drawn
// in device pixels and shown at that ratio, so that its lines are sharp; the camera views keep
// their pixels, which the drags read.
#include "CanvasView.h"
#include "PixelChecks.h"
#include "WindowFixture.h"
#include "projection/Drawing.h"

namespace {

using HighDpiTest = WindowTest;

TEST_F(HighDpiTest, Image1IsDrawnInDevicePixelsAtEverySize) {
    TForm3& form = Start();
    form.show();
    ASSERT_EQ(form.Image1->devicePixelRatioF(), 2);
    form.scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0}, {{0, 0, 0}, {0, 0, 2700}, 0}};
    form.scene.PlanLines = {{{0, 0, 2700}, {6000, 4000, 2700}, 2}};
    for (const QSize size : {form.size(), QSize(1200, 900)}) {
        form.resize(size);
        form.Toushi();
        const QSize pixels = form.Image1->size() * 2;
        const QImage& shown = form.Image1Bitmap.image();
        EXPECT_EQ(shown.size(), pixels);
        EXPECT_EQ(shown.devicePixelRatio(), 2);
        Scene scene = form.scene;
        Canvas expected(pixels.width(), pixels.height());
        Toushi(scene, form.CurrentView(), expected);
        expected.image().setDevicePixelRatio(2);
        EXPECT_EQ(shown, expected.image());
        // On the screen pixel for pixel: one device pixel wide, not a logical pixel blown up.
        EXPECT_EQ(form.Image1->grab().toImage().convertToFormat(shown.format()), shown);
    }
    EXPECT_EQ(form.Image2Bitmap.image().size(), QSize(kImage2Width, kImage2Height));
    EXPECT_TRUE(reports.empty());
}

}  // namespace
