// 元に戻す and やり直し in the window: each action undone gives the window as it was before it
// and redone as it was after it, whole snapshots and pictures alike; and the camera typed into
// its boxes.
#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "CanvasView.h"
#include "PixelChecks.h"
#include "RefusedNumberMark.h"
#include "UpDownControl.h"
#include "WindowFixture.h"
#include "projection/Drawing.h"

namespace {

// A box of 6000 x 4000 x 3000 drawn on its three faces.
void DrawHouse(Scene& scene) {
    // The four edges close a rectangle in the plane y = 0, 6000 wide and 3000 high.
    scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0},
                        {{6000, 0, 0}, {6000, 0, 3000}, 0},
                        {{6000, 0, 3000}, {0, 0, 3000}, 0},
                        {{0, 0, 3000}, {0, 0, 0}, 0}};
    // Three edges only, in the plane x = 0: the fourth, the upright at the corner (0, 0), is
    // already the last of the right lines, so it goes when those are cleared.
    scene.LeftLines = {
        {{0, 0, 0}, {0, 4000, 0}, 1}, {{0, 4000, 0}, {0, 4000, 3000}, 1}, {{0, 4000, 3000}, {0, 0, 3000}, 1}};
    // The plan outline lies on the floor, at z = 0.
    scene.PlanLines = {{{0, 0, 0}, {6000, 0, 0}, 2},
                       {{6000, 0, 0}, {6000, 4000, 0}, 2},
                       {{6000, 4000, 0}, {0, 4000, 0}, 2},
                       {{0, 4000, 0}, {0, 0, 0}, 2}};
    // Kept equal to the top of the lines above; the scene is filled by hand here, so nothing else
    // in this helper works it out.
    scene.MaxHeight = 3000;
}

// What the user sees: the snapshot of the window and its three pictures.
struct Seen {
    // Holds the state as values, while the images catch a state that is right but was not redrawn.
    Snapshot snapshot;
    QImage image1, image2, image3;
};

Seen SeenIn(const TForm3& form) {
    // Taken by value, so that it can be compared with the window after later actions have redrawn
    // it.
    return {form.CurrentSnapshot(), form.Image1Bitmap.image(), form.Image2Bitmap.image(), form.Image3Bitmap.image()};
}

::testing::AssertionResult SameAsSeen(const TForm3& form, const Seen& seen) {
    const Seen now = SeenIn(form);
    // The snapshot is compared before the pictures, and the first difference ends the comparison:
    // a wrong state is reported as such and not as the wrong picture that follows from it.
    if (!(now.snapshot == seen.snapshot)) return ::testing::AssertionFailure() << "the snapshot differs";
    if (now.image1 != seen.image1) return ::testing::AssertionFailure() << "Image1 differs";
    if (now.image2 != seen.image2) return ::testing::AssertionFailure() << "Image2 differs";
    if (now.image3 != seen.image3) return ::testing::AssertionFailure() << "Image3 differs";
    return ::testing::AssertionSuccess();
}

// As a Japanese input method gives a text when the user confirms it: all at once.
void Commit(QLineEdit* box, const char* text) {
    // The committed string replaces the selection; without this it would be inserted beside the
    // old text.
    box->selectAll();
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(text));
    QCoreApplication::sendEvent(box, &event);
}

// Typed over the box's whole text, key by key, as a user does.
void TypeOver(QLineEdit* box, const QString& text) {
    // The box sees one change of text per key, so the texts in between count too: "1500" passes
    // through "1", "15" and "150", and "-9" through a lone "-", which is refused.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Fixture for the undo tests: it starts a window on a known scene with an empty history and sends
// the mouse and wheel events straight to the picture widgets.
class UndoTest : public WindowTest {
protected:
    // The window with the house captured: the start, where undo stops. Each starts on no
    // settings, whatever the window before it saved.
    TForm3& StartWithHouse() {
        // The old window must be gone before its settings file is removed, so that nothing it
        // saves can land there after the removal.
        window.reset();
        QFile::remove(Files().settingsPath);
        TForm3& form = Start();
        DrawHouse(form.scene);
        // The scene was filled behind the window's back, so its pictures are redrawn here: the
        // perspective first, then the two camera views.
        form.Toushi();
        form.ImageBase23Disp();
        // Comes last, so that the house is the state where undo stops and the history counts no
        // steps; an earlier reset would leave the history with a state that lacks the house.
        form.history.Reset(form.CurrentSnapshot());
        return form;
    }
    // Qt gives the wheel's turn in eighths of a degree, and a usual notch is 15 degrees: 120 is
    // one notch, 240 two.
    static void Wheel(QWidget* picture, int x, int y, int eighths) {
        const QPointF at(x, y);
        QWheelEvent event(at, picture->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(picture, &event);
    }
    // One halfway move comes between press and end, so the drag arrives as several events: from
    // (100, 100) to (60, 80) it passes (80, 90).
    static void MiddleDrag(QWidget* picture, QPoint from, QPoint to) {
        Mouse(picture, QEvent::MouseButtonPress, from.x(), from.y(), Qt::MiddleButton);
        Mouse(picture, QEvent::MouseMove, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2, Qt::MiddleButton);
        Mouse(picture, QEvent::MouseMove, to.x(), to.y(), Qt::MiddleButton);
        Mouse(picture, QEvent::MouseButtonRelease, to.x(), to.y(), Qt::MiddleButton);
    }
    // The path must not be empty: its first point is pressed and its last released. The first move
    // goes to the pressed point itself, so it covers no distance.
    static void Drag(QWidget* picture, std::initializer_list<QPoint> path) {
        Press(picture, path.begin()->x(), path.begin()->y());
        for (const QPoint& at : path) Move(picture, at.x(), at.y());
        Release(picture, (path.end() - 1)->x(), (path.end() - 1)->y());
    }
};

// Runs each case on a window of its own: prepare, look, act, look again, then undo and redo
// through the menu and compare with the two looks. The label is the text the menu must show for
// the step.
TEST_F(UndoTest, EachActionUndoneAndRedoneGivesTheWindowBeforeAndAfterIt) {
    const struct {
        const char* label;
        // An empty function means that no preparation is needed. Steps made here stay in the
        // history, below the step under test.
        std::function<void(TForm3&)> before;  // what the action needs first (not undone)
        std::function<void(TForm3&)> act;
    } cases[] = {
        {"カメラの移動",
         {},
         [](TForm3& f) {
             // Three moves in one drag, which must still count as a single step below.
             Drag(f.Image2, {{25, 170}, {40, 150}, {50, 120}});
         }},
        {"目の高さの移動",
         {},
         [](TForm3& f) {
             Drag(f.Image3, {{25, 130}, {25, 110}, {25, 100}});
         }},
        {"パン", {}, [](TForm3& f) { f.UpDown1->increaseButton()->click(); }},
        {"パン", {}, [](TForm3& f) { TypeOver(f.Edit4, "7"); }},
        {"スイング角度", {}, [](TForm3& f) { f.UpDown2->decreaseButton()->click(); }},
        {"スイング角度", {}, [](TForm3& f) { TypeOver(f.Edit5, "5"); }},
        {"表示尺度", {}, [](TForm3& f) { TypeOver(f.Edit1, "9"); }},
        {"投影図", {}, [](TForm3& f) { f.CheckBox4->click(); }},
        {"等角", [](TForm3& f) { f.CheckBox4->click(); }, [](TForm3& f) { f.SpeedButton4->click(); }},
        {"右立面の表示", {}, [](TForm3& f) { f.CheckBox1->click(); }},
        {"左立面の表示", {}, [](TForm3& f) { f.CheckBox2->click(); }},
        {"平面の表示", {}, [](TForm3& f) { f.CheckBox3->click(); }},
        {"隠線", {}, [](TForm3& f) { f.hiddenLinesBox->click(); }},
        {"断面距離", {}, [](TForm3& f) { TypeOver(f.sectionDistanceBox, "5"); }},
        {"画角", {}, [](TForm3& f) { TypeOver(f.angleOfViewBox, "9"); }},
        {"右立面の線の消去", {}, [](TForm3& f) { f.SpeedButton1->click(); }},
        {"左立面の線の消去", {}, [](TForm3& f) { f.SpeedButton2->click(); }},
        {"平面の線の消去", {}, [](TForm3& f) { f.SpeedButton3->click(); }},
        {"カメラの X", {}, [](TForm3& f) { TypeOver(f.cameraXBox, "-9"); }},
        {"カメラの Y", {}, [](TForm3& f) { TypeOver(f.cameraYBox, "-9"); }},
        {"カメラの Z", {}, [](TForm3& f) { TypeOver(f.cameraZBox, "9"); }},
        {"目の高さ", {}, [](TForm3& f) { f.eyeHeightButton->menu()->actions().at(1)->trigger(); }},
        {"画層を保つ", {}, [](TForm3& f) { f.keepLayersBox->click(); }},
        {"表示尺度", {}, [](TForm3& f) { Wheel(f.Image2, 30, 125, 2 * 120); }},  // two notches
        {"カメラ図の移動",
         {},
         [](TForm3& f) {
             MiddleDrag(f.Image3, {100, 100}, {60, 80});
         }},
        {"カメラ図の全体", {}, [](TForm3& f) { f.fitCameraViewsButton->click(); }},
        // The arrows' own drawing of a camera view is put back too.
        {"右立面の表示", [](TForm3& f) { f.UpDown1->increaseButton()->click(); },
         [](TForm3& f) { f.CheckBox1->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TForm3& form = StartWithHouse();
        if (c.before) c.before(form);
        const Seen before = SeenIn(form);
        // Counted after the preparation, which may have made steps: the 等角 case first clicks
        // CheckBox4, and only the step on top of that is tested.
        const std::size_t steps = form.history.UndoCount();

        c.act(form);
        const Seen after = SeenIn(form);
        // Without this, an action that did nothing would pass the undo and redo comparisons below.
        ASSERT_FALSE(SameAsSeen(form, before)) << "the action changed nothing";
        // Exactly one step, also for "-9": its first key leaves a refused "-", which makes no
        // step, and only the "9" gives a number.
        EXPECT_EQ(form.history.UndoCount(), steps + 1);
        EXPECT_EQ(form.menus.undo->text().toStdString(), std::string("元に戻す: ") + c.label);
        EXPECT_FALSE(form.menus.redo->isEnabled());

        form.menus.undo->trigger();
        EXPECT_TRUE(SameAsSeen(form, before));
        // The label moves with the step: what undo named before is now offered by redo.
        EXPECT_EQ(form.menus.redo->text().toStdString(), std::string("やり直し: ") + c.label);
        form.menus.redo->trigger();
        EXPECT_TRUE(SameAsSeen(form, after));
        EXPECT_TRUE(reports.empty());
        window.reset();
    }
}

TEST_F(UndoTest, ADragOfManyMovesIsOneStep) {
    TForm3& form = StartWithHouse();
    const Seen before = SeenIn(form);
    Press(form.Image2, 25, 170);
    // 94 moves, x from 26 to 119. The last has y = 170 - 94 / 2 = 123, the point where the button
    // is released.
    for (int x = 26; x < 120; ++x) Move(form.Image2, x, 170 - (x - 25) / 2);
    Release(form.Image2, 119, 123);
    // Column 150 of the plan view stands for X = 0 and a pixel for 200 units at the starting
    // scale, so column 119 gives -31 * 200 = -6200.
    ASSERT_EQ(form.scene.CameraX, (119 - 150) * 200);
    EXPECT_EQ(form.cameraXBox->text(), "-6200") << "the drag writes the camera into its boxes";
    EXPECT_EQ(form.history.UndoCount(), 1u);
    form.menus.undo->trigger();
    EXPECT_TRUE(SameAsSeen(form, before));
    // A single undo has used up the history, so the entry is disabled and loses its label.
    EXPECT_FALSE(form.menus.undo->isEnabled());
    EXPECT_EQ(form.menus.undo->text(), "元に戻す");
}

TEST_F(UndoTest, AnUndoDuringADragEndsItAsAStepAndUndoesIt) {
    TForm3& form = StartWithHouse();
    const Seen before = SeenIn(form);
    Press(form.Image2, 25, 170);
    Move(form.Image2, 50, 120);
    // The button is still down, so the drag has not yet become a step by release; undo must first
    // close it as one, or there would be nothing to take back.
    form.menus.undo->trigger();
    EXPECT_TRUE(SameAsSeen(form, before));
    Move(form.Image2, 60, 110);  // the button still held: the drag has ended
    EXPECT_EQ(form.scene.CameraX, kDefaultCameraX);
    Release(form.Image2, 60, 110);
    // The late release must not add a step of its own, nor clear the one waiting to be redone.
    EXPECT_FALSE(form.menus.undo->isEnabled());
    form.menus.redo->trigger();
    // Redo returns to where the drag stood when undo ended it, column 50: (50 - 150) * 200 =
    // -20000. The move to column 60 left no trace.
    EXPECT_EQ(form.scene.CameraX, -20000);
}

TEST_F(UndoTest, AHundredStepsAreKeptAndTheOldestGoes) {
    TForm3& form = StartWithHouse();
    // One click more than the history keeps, so the step from the starting state is dropped.
    for (int i = 0; i < 101; ++i) form.CheckBox1->click();  // each a step of its own
    EXPECT_EQ(form.history.UndoCount(), 100u);
    for (int i = 0; i < 100; ++i) form.menus.undo->trigger();
    EXPECT_FALSE(form.menus.undo->isEnabled());
    // The box starts checked and the first click unchecks it; had the start still been reachable,
    // it would be checked here.
    EXPECT_FALSE(form.CheckBox1->isChecked()) << "back at the state after the first step, not at the start";
}

TEST_F(UndoTest, ANewActionAfterAnUndoClearsTheStepsToRedo) {
    TForm3& form = StartWithHouse();
    form.CheckBox1->click();
    form.CheckBox2->click();
    form.menus.undo->trigger();
    // Makes sure there is a step to redo, so that the check after the next click shows it was
    // cleared.
    ASSERT_TRUE(form.menus.redo->isEnabled());
    form.CheckBox3->click();
    EXPECT_FALSE(form.menus.redo->isEnabled());
    EXPECT_EQ(form.menus.redo->text(), "やり直し");
}

TEST_F(UndoTest, TheKeysUndoAndRedoAlsoFromANumberBox) {
    TForm3& form = StartWithHouse();
    form.show();
    form.activateWindow();
    // Keyboard focus and the menu's shortcuts need an active window, so the test stops here if the
    // window does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TypeOver(form.Edit4, "7");
    ASSERT_TRUE(form.Edit4->hasFocus());
    QTest::keyClick(form.Edit4, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.Edit4->text(), "45");
    EXPECT_EQ(form.CurrentView().pan, 45);
    // The box's own undo would have typed "45" back: a step more, none to redo.
    EXPECT_EQ(form.history.UndoCount(), 0u) << "the window's undo, not the box's own";
    // Together with the empty undo count this tells the two kinds of undo apart, since the text
    // "45" alone would look the same for both.
    EXPECT_EQ(form.history.RedoCount(), 1u);
    QTest::keyClick(form.Edit4, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form.CurrentView().pan, 7);
    EXPECT_EQ(form.history.UndoCount(), 1u);
    QTest::keyClick(form.Edit4, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z is a second key for redo, beside Ctrl+Y: the pan goes back to 7 and nothing is
    // left to redo.
    QTest::keyClick(form.Edit4, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.Edit4->text(), "7");
    EXPECT_EQ(form.history.UndoCount(), 1u);
    EXPECT_EQ(form.history.RedoCount(), 0u);

    // A check box has no text undo of its own, so here the key can only reach the window's.
    form.CheckBox1->setFocus();
    QTest::keyClick(form.CheckBox1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.CurrentView().pan, 45) << "the menu's shortcut anywhere in the window";
}

// Undo goes back to the last good texts; a step made while a box held a refused text brings
// it back, marked, when redone.
TEST_F(UndoTest, ARefusedTextIsNoStepAndComesBackMarkedWithTheStepMadeBesideIt) {
    TForm3& form = StartWithHouse();
    // None of the three keys leaves a number, so the scale stays at 200 throughout.
    TypeOver(form.Edit1, "abc");
    ASSERT_TRUE(IsMarkedRefused(*form.Edit1));
    EXPECT_EQ(form.history.UndoCount(), 0u) << "a refused text is no step";
    // This step is made while the scale box holds "abc", so its later state carries the refused
    // text, while undoing it leads to the last good one.
    form.CheckBox4->click();

    form.menus.undo->trigger();
    EXPECT_EQ(form.Edit1->text(), "200");
    EXPECT_FALSE(IsMarkedRefused(*form.Edit1));
    form.menus.redo->trigger();
    EXPECT_EQ(form.Edit1->text(), "abc");
    EXPECT_TRUE(IsMarkedRefused(*form.Edit1));
    // Text and value part ways here: the box shows "abc" again, but the views keep the scale they
    // were drawn with.
    EXPECT_EQ(form.scene.Image23Scale, 200) << "the last good scale";
    EXPECT_TRUE(form.CheckBox4->isChecked());
}

TEST_F(UndoTest, ClearingAsksNothingAndUndoBringsTheLinesBack) {
    TForm3& form = StartWithHouse();
    int asked = 0;
    // Counts any message box asked for through the window's hook and answers 0 without showing it.
    form.ShowMessageBox = [&](QMessageBox&) { return ++asked, 0; };
    // A copy made before the click, since clearing empties the scene's own set.
    const TLineSet lines = form.scene.RightLines;
    form.SpeedButton1->click();
    EXPECT_TRUE(form.scene.RightLines.empty());
    EXPECT_EQ(asked, 0);
    form.menus.undo->trigger();
    EXPECT_TRUE(SameLines(form.scene.RightLines, lines));
}

TEST_F(UndoTest, TypedCameraValuesMoveTheMarkersAndThePicture) {
    TForm3& form = StartWithHouse();
    const QImage picture = form.Image1Bitmap.image();
    Commit(form.cameraXBox, "－１００００");
    EXPECT_EQ(form.scene.CameraX, -10000);
    // -10000 at 200 units per pixel lies 50 pixels left of column 150.
    EXPECT_EQ(form.scene.Image2CamX, 150 - 50);
    EXPECT_EQ(form.scene.Image2CamY, 170) << "the other coordinate stays";
    EXPECT_NE(form.Image1Bitmap.image(), picture);
    EXPECT_EQ(form.CurrentView().pan, 45) << "typing a place does not turn the camera";

    TypeOver(form.cameraYBox, "-5000");
    // Rows grow downwards while Y grows upwards, and row 45 stands for Y = 0: -5000 / 200 = -25,
    // so the marker lies 25 rows below it.
    EXPECT_EQ(form.scene.Image2CamY, 45 + 25);
    TypeOver(form.cameraZBox, "4000");
    EXPECT_EQ(form.scene.CameraZ, 4000);
    // Row 138 of the height view stands for Z = 0, and 4000 / 200 = 20 rows up is the marker's
    // place.
    EXPECT_EQ(form.scene.Image3CamY, 138 - 20);
    // The camera views show it where the boxes say, as a drag there would.
    EXPECT_EQ(CountPixels(form.Image2Bitmap.image(), QRect(100, 0, 1, 180), colors::blue) > 0, true);
}

// The camera takes whole 32-bit numbers. 2147483648 and -2147483649 lie just one beyond either end
// of that range; the other texts are a word, a fraction, an exponent and a sign without digits.
TEST_F(UndoTest, RefusedCameraTextsKeepTheCamera) {
    // Given whole, as pasted or confirmed in an input method: typed key by key, "1500.5"
    // would pass through the good "1500".
    const char* refused[] = {"abc", "1500.5", "2147483648", "-2147483649", "1e10", "-"};
    TForm3& form = StartWithHouse();
    const Seen before = SeenIn(form);
    for (QLineEdit* box : {form.cameraXBox, form.cameraYBox, form.cameraZBox}) {
        // Six committed texts and, as the seventh refusal, the box emptied with Delete. The lambda
        // is called on the spot so that the finished list can be const.
        const std::vector<std::function<void()>> refusals = [&] {
            std::vector<std::function<void()>> all;
            for (const char* text : refused) all.push_back([box, text] { Commit(box, text); });
            all.push_back([box] {
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Delete);
            });
            return all;
        }();
        for (const auto& refuse : refusals) {
            refuse();
            EXPECT_TRUE(IsMarkedRefused(*box)) << box->text().toStdString();
            // SameWork and not the full comparison, because the box now holds a refused text that
            // it did not hold before.
            EXPECT_TRUE(SameWork(form.CurrentSnapshot(), before.snapshot)) << box->text().toStdString();
            EXPECT_EQ(form.Image1Bitmap.image(), before.image1) << box->text().toStdString();
            EXPECT_EQ(form.Image2Bitmap.image(), before.image2) << box->text().toStdString();
            EXPECT_EQ(form.Image3Bitmap.image(), before.image3) << box->text().toStdString();
        }
        // The values the camera already has, 1600 for Z and -25000 for X and Y. They lift the mark
        // without moving the camera, so the step count below stays at 0 and the next box starts
        // clean.
        Commit(box, box == form.cameraZBox ? "1600" : "-25000");
        EXPECT_FALSE(IsMarkedRefused(*box));
    }
    EXPECT_EQ(form.history.UndoCount(), 0u) << "no value was taken, so no step";
    // The largest 32-bit number is still taken, which fixes the upper limit from the inside.
    Commit(form.cameraZBox, "2147483647");
    EXPECT_EQ(form.scene.CameraZ, 2147483647);
    EXPECT_TRUE(reports.empty());
}

TEST_F(UndoTest, TheEyeHeightsSetZ) {
    TForm3& form = StartWithHouse();
    const QList<QAction*> heights = form.eyeHeightButton->menu()->actions();
    ASSERT_EQ(heights.size(), 2);
    const struct {
        int item;
        const char* text;
        std::int32_t z;
    } cases[] = {{0, "立った目の高さ 1500", 1500}, {1, "座った目の高さ 1200", 1200}};
    for (const auto& c : cases) {
        EXPECT_EQ(heights.at(c.item)->text(), QString::fromUtf8(c.text));
        heights.at(c.item)->trigger();
        EXPECT_EQ(form.scene.CameraZ, c.z);
        EXPECT_EQ(form.cameraZBox->text(), QString::number(c.z));
        // Whole-number division: 1500 / 200 gives 7 and row 131, 1200 / 200 gives 6 and row 132.
        EXPECT_EQ(form.scene.Image3CamY, 138 - c.z / 200);
    }
}

}  // namespace

namespace {

// A number typed key by key is one step: "1500" is not undone digit by digit. Keys into
// another box, or after the run's pause, are steps of their own.
TEST_F(UndoTest, TheKeysTypedIntoOneBoxAreOneStep) {
    TForm3& form = StartWithHouse();
    auto clock = UndoHistory::Clock::time_point{};
    // The history reads its time from this variable, which moves only when the test moves it, so
    // the speed of the machine cannot split or join a run of keys.
    form.history.Now = [&clock] { return clock; };
    TypeOver(form.cameraZBox, "1500");
    // No time has passed since the last key, so it is the change of box alone that starts a new
    // step.
    TypeOver(form.sectionDistanceBox, "20");
    // Twice the pause, well past the limit, so that the next keys into the same box start a third
    // step.
    clock += UndoHistory::kRunPause * 2;
    TypeOver(form.sectionDistanceBox, "30");
    EXPECT_EQ(form.history.UndoCount(), 3u);
    form.menus.undo->trigger();
    EXPECT_EQ(form.sectionDistanceBox->text(), "20");
    form.menus.undo->trigger();
    // Undo jumps from "20" to the starting "1" and not to "2", the text after the first key.
    EXPECT_EQ(form.sectionDistanceBox->text(), "1");
    form.menus.undo->trigger();
    EXPECT_EQ(form.scene.CameraZ, 1600);
    EXPECT_EQ(form.cameraZBox->text(), "1600");
}

}  // namespace
