#include <QCheckBox>

#include "CanvasView.h"
#include "PixelChecks.h"
#include "WindowFixture.h"

namespace {

using ErrorReportTest = WindowTest;

TEST_F(ErrorReportTest, AnErrorInAHandlerIsReportedAndImage1KeepsItsPicture)
{
    TForm3& form = Start();
    form.scene.RightLines = {{{0, 0, 0}, {6000, 0, 2700}, 0}};
    form.CheckBox1->click();
    form.CheckBox1->click();
    const QImage before = form.Image1Bitmap.image();
    ASSERT_GT(CountNonBlack(before), 0);

    // A point at the eye has depth 0 in the perspective.
    form.scene.PlanLines = {{{-25000, -25000, 1600}, {0, 0, 0}, 2}};
    form.CheckBox1->click();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].contains("0 で除算")) << reports[0].toStdString();
    EXPECT_EQ(form.Image1Bitmap.image(), before);

    // The program goes on: the next recompute works again.
    form.scene.PlanLines.clear();
    form.CheckBox1->click();
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
