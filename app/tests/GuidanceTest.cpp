// What the window tells a user who meets it for the first time: a hint over the empty main
// picture, and a Japanese tool tip on every button, box and camera view.
#include <set>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolButton>

#include "CanvasView.h"
#include "PixelChecks.h"
#include "WindowFixture.h"

namespace {

using GuidanceTest = WindowTest;

// The main picture as the screen shows it.
QImage OnScreen(TForm3& form) {
    return form.Image1->grab().toImage().convertToFormat(form.Image1Bitmap.image().format());
}

TEST_F(GuidanceTest, TheEmptyPictureShowsAHintOnTheScreenOnly) {
    TForm3& form = Start();
    const QImage shown = OnScreen(form);
    EXPECT_EQ(CountNonBlack(form.Image1Bitmap.image()), 0) << "the hint stays out of the bitmap";
    const int hint = CountNonBlack(shown);
    EXPECT_GT(hint, 100);
    // One line, whole: nothing at the picture's sides, all of it around the middle row.
    const int middle = shown.height() / 2;
    EXPECT_EQ(CountNonBlack(shown.copy(0, 0, 2, shown.height())), 0);
    EXPECT_EQ(CountNonBlack(shown.copy(shown.width() - 2, 0, 2, shown.height())), 0);
    EXPECT_EQ(CountNonBlack(shown.copy(0, middle - 12, shown.width(), 24)), hint);
}

TEST_F(GuidanceTest, TheHintGoesWithTheFirstLinesAndComesBackWhenAllAreCleared) {
    TForm3& form = Start();
    form.scene.LeftLines = {{{0, 0, 0}, {0, 4000, 0}, 1}, {{0, 0, 0}, {0, 0, 2700}, 1}};
    form.CheckBox2->click();
    form.CheckBox2->click();
    ASSERT_GT(CountNonBlack(form.Image1Bitmap.image()), 0);
    EXPECT_EQ(OnScreen(form), form.Image1Bitmap.image());

    // Hidden lines are still lines: the picture is black, but there is nothing to capture.
    form.CheckBox2->click();
    ASSERT_EQ(CountNonBlack(form.Image1Bitmap.image()), 0);
    EXPECT_EQ(OnScreen(form), form.Image1Bitmap.image());

    form.SpeedButton2->click();  // 消
    EXPECT_NE(OnScreen(form), form.Image1Bitmap.image());
}

TEST_F(GuidanceTest, EveryButtonBoxAndCameraViewSaysInJapaneseWhatItDoes) {
    TForm3& form = Start();
    QList<QWidget*> controls{form.Image2, form.Image3};
    for (QWidget* control : form.findChildren<QAbstractButton*>())
        if (control->objectName() != "qt_menubar_ext_button") controls.push_back(control);  // the bar's own arrow
    for (QWidget* control : form.findChildren<QLineEdit*>()) controls.push_back(control);
    // pictures, buttons, check boxes, arrows, boxes; the camera's boxes and eye heights in the bar
    ASSERT_EQ(controls.size(), 2 + 12 + 6 + 4 + 8);

    const QRegularExpression japanese(QStringLiteral("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}]"));
    std::set<QString> tips;
    for (const QWidget* control : controls) {
        const QString tip = control->toolTip();
        EXPECT_TRUE(tip.contains(japanese)) << control->metaObject()->className() << " " << tip.toStdString();
        EXPECT_TRUE(tips.insert(tip).second) << "said twice: " << tip.toStdString();
    }
}

}  // namespace
