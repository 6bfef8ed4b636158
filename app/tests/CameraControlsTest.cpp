// The view controls driven as the user drives them: mouse events on the pictures, clicks on
// the buttons and arrows, text in the boxes.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

#include "CanvasView.h"
#include "Drawing.h"
#include "PixelChecks.h"
#include "UpDownControl.h"
#include "WindowFixture.h"

namespace {

class ControlsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Start();
        window->show();
        window->activateWindow();
    }
    TForm3& form() { return *window; }

    static Tacline Line(cadpt a, cadpt b, int men) { return {a, b, men}; }
    // A box of 6000 × 4000 × 2700 seen in the three views.
    void LoadBox()
    {
        form().scene.RightLines = {Line({0, 0, 0}, {6000, 0, 0}, 0), Line({0, 0, 0}, {0, 0, 2700}, 0)};
        form().scene.LeftLines = {Line({0, 0, 0}, {0, 4000, 0}, 1), Line({0, 4000, 0}, {0, 4000, 2700}, 1)};
        form().scene.PlanLines = {Line({0, 0, 2700}, {6000, 0, 2700}, 2), Line({6000, 0, 2700}, {6000, 4000, 2700}, 2)};
    }
};

TEST_F(ControlsTest, PlanDragMovesTheCameraAndWritesThePan)
{
    Press(form().Image2, 25, 170);
    Move(form().Image2, 50, 120);
    EXPECT_EQ(form().scene.CameraX, -20000);
    EXPECT_EQ(form().scene.CameraY, -15000);
    EXPECT_EQ(form().Edit4->text(), "37");
    EXPECT_EQ(form().Image2Bitmap.image().pixelColor(50, 60), colors::blue);  // the camera cross moved
}

TEST_F(ControlsTest, RefusedPlanDragKeepsMarkerPanAndPicturesButSetsTheCameraFields)
{
    const struct {
        int x, y;
        std::int32_t cameraX, cameraY;
    } cases[] = {{150, 120, 0, -15000}, {170, 120, 4000, -15000}, {50, 45, -20000, 0}, {50, 30, -20000, 3000}};
    for (const auto& c : cases) {
        form().scene.Image2Drag = false;
        const QImage before = form().Image2Bitmap.image();
        Press(form().Image2, 25, 170);
        Move(form().Image2, c.x, c.y);
        EXPECT_EQ(form().scene.CameraX, c.cameraX) << c.x << "," << c.y;
        EXPECT_EQ(form().scene.CameraY, c.cameraY) << c.x << "," << c.y;
        EXPECT_EQ(form().scene.Image2CamX, 25);
        EXPECT_EQ(form().scene.Image2CamY, 170);
        EXPECT_EQ(form().Edit4->text(), "45");
        EXPECT_EQ(form().Image2Bitmap.image(), before);
        Release(form().Image2, c.x, c.y);
    }
}

TEST_F(ControlsTest, ADragThatLeavesThePictureNeedsANewPress)
{
    Press(form().Image2, 25, 170);
    Move(form().Image2, 30, 160);
    const QString pan = form().Edit4->text();
    Move(form().Image2, -5, 160);  // outside
    Move(form().Image2, 50, 120);  // back inside, button still held
    EXPECT_EQ(form().scene.Image2CamX, 30);
    EXPECT_EQ(form().scene.CameraX, -24000);
    EXPECT_EQ(form().Edit4->text(), pan);
    Press(form().Image2, 50, 120);
    Move(form().Image2, 50, 121);
    EXPECT_EQ(form().scene.Image2CamY, 121);
}

TEST_F(ControlsTest, PressAndReleaseWithoutMoveOnlyMovesTheFocus)
{
    const struct {
        QWidget* picture;
        QLineEdit* box;
    } cases[] = {{form().Image2, form().Edit4}, {form().Image3, form().Edit5}};
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const auto& c : cases) {
        form().Edit1->setFocus();
        c.box->selectAll();
        Press(c.picture, 40, 60);
        Release(c.picture, 40, 60);
        EXPECT_EQ(QApplication::focusWidget(), c.box);
        EXPECT_FALSE(c.box->hasSelectedText());
        EXPECT_EQ(form().scene.CameraX, -25000);
        EXPECT_EQ(form().scene.CameraZ, 1600);
    }
}

TEST_F(ControlsTest, HeightDragSetsTheEyeHeightFromTheRow)
{
    Press(form().Image3, 25, 130);
    Move(form().Image3, 90, 100);
    EXPECT_EQ(form().scene.CameraZ, (138 - 100) * 200);
    EXPECT_EQ(form().scene.Image3CamY, 100);
    EXPECT_EQ(form().Image3Bitmap.image().pixelColor(180, 100), colors::blue);
}

TEST_F(ControlsTest, ArrowsStepWithinTheirRangeAndRedrawTheirView)
{
    const QImage before = form().Image2Bitmap.image();
    form().UpDown1->increaseButton()->click();
    EXPECT_EQ(form().Edit4->text(), "46");
    EXPECT_NE(form().Image2Bitmap.image(), before);  // symbol and arrow turned

    form().Edit4->setText("90");
    form().UpDown1->increaseButton()->click();
    EXPECT_EQ(form().Edit4->text(), "90");
    form().Edit4->setText("0");
    form().UpDown1->decreaseButton()->click();
    EXPECT_EQ(form().Edit4->text(), "0");

    form().Edit5->setText("30");
    form().UpDown2->increaseButton()->click();
    EXPECT_EQ(form().Edit5->text(), "30");
    form().UpDown2->decreaseButton()->click();
    EXPECT_EQ(form().Edit5->text(), "29");
}

TEST_F(ControlsTest, ProjectionSwitchSetsTheSwingRangeAndValue)
{
    const struct {
        const char* swingBefore;
        bool parallelAfter;
        const char* swingAfter;
    } cases[] = {
        {"20", true, "-15"}, {"-15", false, "-15"}, {"45", false, "0"}, {"-31", false, "0"}, {"-30", false, "-30"},
        {"abc", true, "-15"},
    };
    for (const auto& c : cases) {
        form().CheckBox4->setChecked(!c.parallelAfter);
        form().Edit5->setText(c.swingBefore);
        form().CheckBox4->click();
        EXPECT_EQ(form().CheckBox4->isChecked(), c.parallelAfter);
        EXPECT_EQ(form().Edit5->text(), c.swingAfter) << c.swingBefore;
        EXPECT_EQ(form().UpDown2->Max(), c.parallelAfter ? 90 : 30);
        EXPECT_EQ(form().SpeedButton4->isEnabled(), c.parallelAfter);
    }
}

TEST_F(ControlsTest, IsometricSetsBothAnglesInTheUsersNumberFormat)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    form().CheckBox4->click();
    form().SpeedButton4->click();
    EXPECT_EQ(form().Edit4->text(), "45");
    EXPECT_EQ(form().Edit5->text(), "-35,26438968");
    EXPECT_DOUBLE_EQ(form().CurrentView().swing, -35.26438968);
    EXPECT_EQ(form().scene.CameraX, -25000);
}

TEST_F(ControlsTest, ScaleBoxTakesWholeNumbersElse200AndRedrawsTheCameraViews)
{
    form().Edit1->setText("100");
    EXPECT_EQ(form().scene.Image23Scale, 100);
    EXPECT_EQ(form().scene.Image2CamX, 25);  // markers stay on their pixels
    form().Edit1->setText("abc");
    EXPECT_EQ(form().scene.Image23Scale, 200);

    LoadBox();
    const auto yellowInPlanView = [this] {
        const QImage& plan = form().Image2Bitmap.image();
        return CountPixels(plan, plan.rect(), colors::yellow);
    };
    form().Edit1->setText("0");  // stored, nothing redrawn
    EXPECT_EQ(form().scene.Image23Scale, 0);
    EXPECT_EQ(yellowInPlanView(), 0);
    EXPECT_TRUE(reports.empty());
    form().Edit1->setText("100");
    EXPECT_GT(yellowInPlanView(), 0);
}

TEST_F(ControlsTest, SwitchesAndClearButtonsRecomputeImage1)
{
    LoadBox();
    form().CheckBox1->click();  // right elevation hidden
    EXPECT_EQ(form().scene.PerspLines.size(), 6u);
    const int withoutRight = CountNonBlack(form().Image1Bitmap.image());
    EXPECT_GT(withoutRight, 0);
    form().CheckBox1->click();
    EXPECT_GT(CountNonBlack(form().Image1Bitmap.image()), withoutRight);

    form().SpeedButton1->click();
    EXPECT_TRUE(form().scene.RightLines.empty());
    EXPECT_EQ(form().scene.PerspLines.size(), 4u);
    form().SpeedButton2->click();
    form().SpeedButton3->click();
    EXPECT_TRUE(form().scene.PerspLines.empty());
    EXPECT_EQ(CountNonBlack(form().Image1Bitmap.image()), 0);
}

}  // namespace
