// The view controls driven as the user drives them: mouse events on the pictures, clicks on
// the buttons and arrows, text in the boxes.
#include <QApplication>
#include <functional>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

#include "CanvasView.h"
#include "projection/Drawing.h"
#include "PixelChecks.h"
#include "UpDownControl.h"
#include "WindowFixture.h"

namespace {

// Drives the shown main window with mouse events, button clicks and box texts, and checks the
// camera, the markers, the angle boxes and the pictures that result. The fixture starts a new
// window for each test, and the tests read its scene and bitmaps directly. A drag needs a press
// before its moves, and the moves write the camera and its marker. Lines put into the scene by
// hand stay unseen until a control causes a redraw. Some tests draw the same scene on canvases of
// their own and ask for equal images, so whatever a control redraws must match a full redraw.
class ControlsTest : public WindowTest {
protected:
    // Start() has to run before form() is used, since form() dereferences window. The window is
    // also activated because the focus test waits for it to be the active one.
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        window->show();
        window->activateWindow();
    }
    TForm3& form() { return *window; }

    static Tacline Line(cadpt a, cadpt b, int men) { return {a, b, men}; }
    // A box of 6000 × 4000 × 2700 seen in the three views.
    void LoadBox() {
        // The lines go straight into the scene and nothing is redrawn here. The right view lies in
        // the plane y = 0, the left in x = 0 and the plan at z = 2700, two lines in each.
        form().scene.RightLines = {Line({0, 0, 0}, {6000, 0, 0}, 0), Line({0, 0, 0}, {0, 0, 2700}, 0)};
        form().scene.LeftLines = {Line({0, 0, 0}, {0, 4000, 0}, 1), Line({0, 4000, 0}, {0, 4000, 2700}, 1)};
        form().scene.PlanLines = {Line({0, 0, 2700}, {6000, 0, 2700}, 2), Line({6000, 0, 2700}, {6000, 4000, 2700}, 2)};
    }
};

// The view starts at 200 units to a pixel with its origin at (150, 45), so the camera (-25000,
// -25000) has its marker at (25, 170). Column 50 gives (50 - 150) * 200 = -20000 and row 120 gives
// (45 - 120) * 200 = -15000, as rows grow downward and y upward. The pan points from the camera to
// the origin: atan(15000 / 20000) is 36.87 degrees, written as 37.
TEST_F(ControlsTest, PlanDragMovesTheCameraAndWritesThePan) {
    Press(form().Image2, 25, 170);
    Move(form().Image2, 50, 120);
    EXPECT_EQ(form().scene.CameraX, -20000);
    EXPECT_EQ(form().scene.CameraY, -15000);
    EXPECT_EQ(form().Edit4->text(), "37");
    EXPECT_EQ(form().Image2Bitmap.image().pixelColor(50, 60), colors::blue);  // the camera cross moved
}

// Where the camera may go is the camera controls' table (projection/tests); here a drag beyond
// the y axis moves the marker, the pan and both pictures, and the swing arrows keep them.
TEST_F(ControlsTest, APlanDragBeyondTheAxesMovesTheCameraThere) {
    LoadBox();
    Press(form().Image2, 25, 170);
    Move(form().Image2, 60, 120);
    const QImage plan = form().Image2Bitmap.image(), picture = form().Image1Bitmap.image();
    Move(form().Image2, 170, 120);  // beyond the y axis
    Release(form().Image2, 170, 120);
    // (170 - 150) * 200 = 4000. The origin now lies to the left of the camera, so the pan passes
    // 90: atan2(15000, -4000) is 104.93 degrees, written as 105.
    EXPECT_EQ(form().scene.CameraX, 4000);
    EXPECT_EQ(form().scene.CameraY, -15000);
    EXPECT_EQ(form().scene.Image2CamX, 170);
    EXPECT_EQ(form().Edit4->text(), "105");
    EXPECT_EQ(form().Image2Bitmap.image().pixelColor(170, 60), colors::blue);  // the camera cross moved
    EXPECT_NE(form().Image2Bitmap.image(), plan);
    EXPECT_NE(form().Image1Bitmap.image(), picture);
    const QImage there = form().Image1Bitmap.image();
    // One step up and one down bring the swing back to its value, so the picture must come out
    // identical; it would not if an arrow moved the camera.
    form().UpDown2->increaseButton()->click();
    form().UpDown2->decreaseButton()->click();
    EXPECT_EQ(form().Image1Bitmap.image(), there);
}

TEST_F(ControlsTest, ADragThatLeavesThePictureNeedsANewPress) {
    Press(form().Image2, 25, 170);
    Move(form().Image2, 30, 160);
    const QString pan = form().Edit4->text();
    Move(form().Image2, -5, 160);  // outside
    Move(form().Image2, 50, 120);  // back inside, button still held
    // Leaving the picture ended the drag, so the move to (50, 120) was ignored and the camera
    // stays where column 30 put it: (30 - 150) * 200 = -24000.
    EXPECT_EQ(form().scene.Image2CamX, 30);
    EXPECT_EQ(form().scene.CameraX, -24000);
    EXPECT_EQ(form().Edit4->text(), pan);
    // The marker still stands at (30, 160). A drag may begin away from it, and the next move takes
    // the marker to the pointer.
    Press(form().Image2, 50, 120);
    Move(form().Image2, 50, 121);
    EXPECT_EQ(form().scene.Image2CamY, 121);
}

TEST_F(ControlsTest, PressAndReleaseWithoutMoveOnlyMovesTheFocus) {
    const struct {
        QWidget* picture;
        QLineEdit* box;
    } cases[] = {{form().Image2, form().Edit4}, {form().Image3, form().Edit5}};
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks need this first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const auto& c : cases) {
        // The focus starts in another box and the text is selected, so that the press has both to
        // change.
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

TEST_F(ControlsTest, HeightDragSetsTheEyeHeightFromTheRow) {
    Press(form().Image3, 25, 130);
    Move(form().Image3, 90, 100);
    // Heights count up from the origin row 138: 38 * 200 = 7600. The pointer's column 90 plays no
    // part.
    EXPECT_EQ(form().scene.CameraZ, (138 - 100) * 200);
    EXPECT_EQ(form().scene.Image3CamY, 100);
    EXPECT_EQ(form().Image3Bitmap.image().pixelColor(180, 100), colors::blue);
}

TEST_F(ControlsTest, ArrowsStepWithinTheirRangeAndRedrawTheirView) {
    const QImage before = form().Image2Bitmap.image();
    form().UpDown1->increaseButton()->click();
    EXPECT_EQ(form().Edit4->text(), "46");
    EXPECT_NE(form().Image2Bitmap.image(), before);  // symbol and arrow turned

    // Each end is tried from the end itself: the arrows must stop at 360 and 0 and not wrap round,
    // although both are the same direction.
    form().Edit4->setText("360");
    form().UpDown1->increaseButton()->click();
    EXPECT_EQ(form().Edit4->text(), "360");
    form().Edit4->setText("0");
    form().UpDown1->decreaseButton()->click();
    EXPECT_EQ(form().Edit4->text(), "0");

    form().Edit5->setText("30");
    form().UpDown2->increaseButton()->click();
    EXPECT_EQ(form().Edit5->text(), "30");
    form().UpDown2->decreaseButton()->click();
    EXPECT_EQ(form().Edit5->text(), "29");
}

TEST_F(ControlsTest, ProjectionSwitchSetsTheSwingRangeAndValue) {
    // In these rows, going to parallel projection sets the swing to -15, from a number as from
    // text. Going back keeps a swing from -30 to 30 and replaces one outside by 0, so -30 stays
    // and -31 does not.
    const struct {
        const char* swingBefore;
        bool parallelAfter;
        const char* swingAfter;
    } cases[] = {
        {"20", true, "-15"}, {"-15", false, "-15"}, {"45", false, "0"},
        {"-31", false, "0"}, {"-30", false, "-30"}, {"abc", true, "-15"},
    };
    for (const auto& c : cases) {
        // This has to come before the text is set, because the click writes a swing of its own
        // into the box.
        if (form().CheckBox4->isChecked() == c.parallelAfter) form().CheckBox4->click();  // the mode before
        form().Edit5->setText(c.swingBefore);
        form().CheckBox4->click();
        EXPECT_EQ(form().CheckBox4->isChecked(), c.parallelAfter);
        EXPECT_EQ(form().Edit5->text(), c.swingAfter) << c.swingBefore;
        EXPECT_EQ(form().UpDown2->Max(), c.parallelAfter ? 90 : 30);
        EXPECT_EQ(form().SpeedButton4->isEnabled(), c.parallelAfter);
    }
}

TEST_F(ControlsTest, IsometricSetsBothAnglesInTheUsersNumberFormat) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The isometric button is enabled in parallel projection only, and click() on a disabled
    // button does nothing, so the mode is switched first.
    form().CheckBox4->click();
    form().SpeedButton4->click();
    EXPECT_EQ(form().Edit4->text(), "45");
    EXPECT_EQ(form().Edit5->text(), "-35,26438968");
    EXPECT_DOUBLE_EQ(form().CurrentView().swing, -35.26438968);
    EXPECT_EQ(form().scene.CameraX, -25000);
}

// Which texts the box refuses is TypedNumbersTest's table; here the camera views follow a good
// scale and keep the last good one through refused texts.
TEST_F(ControlsTest, ScaleBoxTakesWholeNumbersAboveZeroAndRedrawsTheCameraViews) {
    form().Edit1->setText("100");
    EXPECT_EQ(form().scene.Image23Scale, 100);
    form().Edit1->setText("abc");
    EXPECT_EQ(form().scene.Image23Scale, 100);

    // Loading the box without a redraw makes yellow pixels the sign of one: none after the refused
    // 0, some after 50.
    LoadBox();
    const auto yellowInPlanView = [this] {
        const QImage& plan = form().Image2Bitmap.image();
        return CountPixels(plan, plan.rect(), colors::yellow);
    };
    form().Edit1->setText("0");  // refused, nothing redrawn
    EXPECT_EQ(form().scene.Image23Scale, 100);
    EXPECT_EQ(yellowInPlanView(), 0);
    form().Edit1->setText("50");
    EXPECT_GT(yellowInPlanView(), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ControlsTest, ANewScaleKeepsTheCameraAndMovesTheMarkersToIt) {
    // At 700 the camera (-25000, -25000, 1600) falls in pixels -35, 35 and 2 from the origins,
    // which stand for -24500, -24500 and 1400: the labels must still say where the camera is.
    form().Edit1->setText("700");
    const Scene& scene = form().scene;
    EXPECT_EQ(scene.CameraX, -25000);
    EXPECT_EQ(scene.CameraY, -25000);
    EXPECT_EQ(scene.CameraZ, 1600);
    EXPECT_EQ(scene.Image2CamX, 150 - 35);
    EXPECT_EQ(scene.Image2CamY, 45 + 35);
    EXPECT_EQ(scene.Image3CamY, 138 - 2);
    EXPECT_EQ(form().Image2Bitmap.image().pixelColor(115, 170), colors::blue);  // camera cross

    // The arrows redraw the views without moving the camera. If a redraw took the camera back from
    // its markers, the labels would change to -24500 and 1400.
    const QRect labels(15, 10, 90, 30);
    const QImage plan = form().Image2Bitmap.image().copy(labels), height = form().Image3Bitmap.image().copy(labels);
    form().UpDown1->increaseButton()->click();
    form().UpDown2->increaseButton()->click();
    EXPECT_EQ(form().Image2Bitmap.image().copy(labels), plan);
    EXPECT_EQ(form().Image3Bitmap.image().copy(labels), height);

    // A drag from the marker moves the camera by the pixels moved; the eye stays at its height.
    Press(form().Image2, 115, 80);
    Move(form().Image2, 105, 80);
    // Now the camera is read from pixels: (105 - 150) * 700 = -31500. Its y comes from the
    // marker's row as well and turns from -25000 into -24500 although the row stayed the same,
    // while a plan drag leaves the height exact.
    EXPECT_EQ(scene.CameraX, (105 - 150) * 700);
    EXPECT_EQ(scene.CameraY, -35 * 700);
    EXPECT_EQ(scene.CameraZ, 1600);
}

TEST_F(ControlsTest, TheCameraViewsFollowEveryChangeOfWhatTheyShow) {
    LoadBox();
    // The box is drawn before the first change; otherwise its lines would appear together with
    // that change and make the images differ even if the swing had no effect.
    form().ImageBase23Disp();
    // The rows run in order on one window and build on each other: 等角 needs the parallel
    // projection that the first row turns on and the third turns off.
    const struct {
        const char* what;
        QAbstractButton* button;
    } changes[] = {
        {"投影図 on: swing -15", form().CheckBox4}, {"等角", form().SpeedButton4},
        {"投影図 off: swing 0", form().CheckBox4},  {"消 right", form().SpeedButton1},
        {"消 left", form().SpeedButton2},           {"消 plan", form().SpeedButton3},
    };
    for (const auto& change : changes) {
        const QImage plan = form().Image2Bitmap.image(), height = form().Image3Bitmap.image();
        change.button->click();
        Canvas expectedPlan(kImage2Width, kImage2Height), expectedHeight(kImage3Width, kImage3Height);
        ImageBase23Disp(expectedPlan, expectedHeight, form().scene, form().CurrentView());
        EXPECT_TRUE(form().Image2Bitmap.image() != plan || form().Image3Bitmap.image() != height) << change.what;
        EXPECT_EQ(form().Image2Bitmap.image(), expectedPlan.image()) << change.what;
        EXPECT_EQ(form().Image3Bitmap.image(), expectedHeight.image()) << change.what;
    }
    EXPECT_TRUE(reports.empty());
}

// A drag keeps the lines of the camera views between its moves; a change of the lines or of
// the scale in the middle of it must show at the next move.
TEST_F(ControlsTest, ADragShowsChangesMadeWhileItRuns) {
    LoadBox();
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"scale", [this] { form().Edit1->setText("90"); }},
        {"消 plan", [this] { form().SpeedButton3->click(); }},
    };
    for (const auto& change : changes) {
        // The first move lets the drag keep its lines, the change falls between two moves of one
        // press, and the second move must not draw from what was kept before. The second round
        // starts at the scale 90 that the first one left.
        Press(form().Image2, 25, 170);
        Move(form().Image2, 40, 150);
        change.change();
        Move(form().Image2, 45, 140);
        Canvas plan(kImage2Width, kImage2Height), height(kImage3Width, kImage3Height);
        ImageBase23Disp(plan, height, form().scene, form().CurrentView());
        Canvas picture(kImage1Width, kImage1Height);
        Toushi(form().scene, form().CurrentView(), picture);
        EXPECT_EQ(form().Image2Bitmap.image(), plan.image()) << change.what;
        EXPECT_EQ(form().Image3Bitmap.image(), height.image()) << change.what;
        EXPECT_EQ(form().Image1Bitmap.image(), picture.image()) << change.what;
        Release(form().Image2, 45, 140);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(ControlsTest, SwitchesAndClearButtonsRecomputeImage1) {
    LoadBox();
    form().CheckBox1->click();  // right elevation hidden
    // A hidden view is still projected: all 3 * 2 lines stay in PerspLines and just the drawing
    // leaves the right view out. Clearing the view takes its lines away, which leaves 4.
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
