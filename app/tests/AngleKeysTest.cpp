// ↑ and ↓ in the pan and swing boxes step them as their arrows do.
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

#include "UpDownControl.h"
#include "WindowFixture.h"

namespace {

// Runs the window with lines in its scene, so that a key press goes through the box, its arrows
// and the redrawing as a user's would.
class AngleKeysTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        // A house corner, so that a new angle changes the pictures.
        window->scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0}, {{0, 0, 0}, {0, 0, 2700}, 0}};
        window->scene.PlanLines = {{{0, 0, 2700}, {6000, 4000, 2700}, 2}};
        window->Toushi();
    }
};

// Each row is box, text before, key, text after. The ends hold: 360 and 0 for pan, 30 and -30 for
// swing. From 12.7 the step starts at 12, so ↑ gives 13 and not 13.7.
TEST_F(AngleKeysTest, KeysStepWithinTheArrowsRange) {
    const struct {
        const char* box;
        const char* before;
        Qt::Key key;
        const char* after;
    } cases[] = {
        {"pan", "45", Qt::Key_Up, "46"},       {"pan", "45", Qt::Key_Down, "44"},  {"pan", "90", Qt::Key_Up, "91"},
        {"pan", "360", Qt::Key_Up, "360"},     {"pan", "0", Qt::Key_Down, "0"},    {"pan", "12.7", Qt::Key_Up, "13"},
        {"swing", "0", Qt::Key_Up, "1"},       {"swing", "0", Qt::Key_Down, "-1"}, {"swing", "30", Qt::Key_Up, "30"},
        {"swing", "-30", Qt::Key_Down, "-30"},
    };
    for (const auto& c : cases) {
        QLineEdit& box = QByteArray(c.box) == "pan" ? *window->Edit4 : *window->Edit5;
        // setText alone moves the arrows' value, through the box's change signal, so the key steps
        // from this number.
        box.setText(c.before);
        QTest::keyClick(&box, c.key);
        EXPECT_EQ(box.text(), c.after) << c.box << " " << c.before;
    }
}

TEST_F(AngleKeysTest, AKeyDoesWhatItsArrowDoes) {
    window->CheckBox4->click();  // 投影図: the fitted perspective hardly changes for one degree
    struct Outcome {
        QString text;
        QImage cameraView, picture;
        bool operator==(const Outcome&) const = default;
    };
    const struct {
        QLineEdit* box;
        const char* start;
        Qt::Key key;
        QToolButton* arrow;
        // A reference, so that each outcome reads the canvas as it is at that moment.
        const Canvas& cameraView;
    } cases[] = {
        {window->Edit4, "45", Qt::Key_Up, window->UpDown1->increaseButton(), window->Image2Bitmap},
        {window->Edit4, "45", Qt::Key_Down, window->UpDown1->decreaseButton(), window->Image2Bitmap},
        {window->Edit5, "0", Qt::Key_Up, window->UpDown2->increaseButton(), window->Image3Bitmap},
        {window->Edit5, "0", Qt::Key_Down, window->UpDown2->decreaseButton(), window->Image3Bitmap},
    };
    for (const auto& c : cases) {
        const auto outcome = [&] { return Outcome{c.box->text(), c.cameraView.image(), window->Image1Bitmap.image()}; };
        const QString start = c.start;
        c.box->setText(start);
        // setText does not count as typing and so does not run onTyped; the click handlers are
        // called by hand instead.
        window->UpDown1Click();  // both pictures as they are for the start
        window->UpDown2Click();
        const Outcome before = outcome();

        QTest::keyClick(c.box, c.key);
        const Outcome byKey = outcome();
        // Back to the same start, or the arrow would step on from the key's result: 47 instead of
        // 46.
        c.box->setText(start);
        c.arrow->click();
        const Outcome byArrow = outcome();

        EXPECT_NE(byKey.cameraView, before.cameraView) << "the camera view turns";
        EXPECT_NE(byKey.picture, before.picture) << "the picture is recomputed";
        EXPECT_TRUE(byKey == byArrow) << start.toStdString() << " " << c.key;
    }
}

TEST_F(AngleKeysTest, OtherKeysAndModifiedArrowsAreTheBoxsOwn) {
    window->Edit5->setText("5");
    QTest::keyClick(window->Edit5, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(window->Edit5, Qt::Key_Left);
    QTest::keyClick(window->Edit5, Qt::Key_1);
    // Shift+↑ leaves the 5 alone, ← moves the cursor in front of it and the 1 is typed there. Had
    // Shift+↑ stepped, the text would be 16.
    EXPECT_EQ(window->Edit5->text(), "15");
}

}  // namespace
