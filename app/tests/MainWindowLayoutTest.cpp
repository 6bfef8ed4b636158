// The main window's controls as laid out in its font: all inside the client area, none over
// another, and every text shown whole.
#include <algorithm>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QToolButton>

#include "CanvasView.h"
#include "WindowFixture.h"

namespace {

using MainWindowLayoutTest = WindowTest;

// Names a control in failure messages by class, caption and place. Labels and buttons have a
// caption; for other widgets the text stays empty.
QString Describe(const QWidget* control) {
    const auto* label = qobject_cast<const QLabel*>(control);
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    const QString text = label ? label->text() : button ? button->text() : QString();
    const QRect at = control->geometry();
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(control->metaObject()->className(), text)
        .arg(at.x())
        .arg(at.y())
        .arg(at.width())
        .arg(at.height());
}

// Takes the direct children only, because the parts inside a compound control naturally lie over
// their parent. Child windows such as dialogs are dropped as well: they belong to the form but
// have a place of their own on the screen.
QList<QWidget*> Controls(const QWidget& window) {
    QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    controls.removeIf([](const QWidget* child) { return child->isWindow(); });
    return controls;
}

// The room that the style leaves for a button's text, in pixels.
int ButtonTextRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QStyle& style = *button.style();
    // The style knows the contents area of push buttons and check boxes. Other buttons, such as
    // tool buttons, fall through to the last line and get their width less a frame on either side.
    if (qobject_cast<const QPushButton*>(&button))
        return style.subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    if (qobject_cast<const QCheckBox*>(&button))
        return style.subElementRect(QStyle::SE_CheckBoxContents, &option, &button).width();
    return button.width() - 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
}

int EditTextRoom(const QLineEdit& edit) {
    constexpr int kInnerMargin = 2;  // QLineEdit keeps this much inside its contents on either side
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // initFrom fills in only what all style options share, so the frame width has to be set before
    // the style is asked for the contents area.
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kInnerMargin;
}

// What the edit box shows of its text with the caret at the end, as after the program set it.
::testing::AssertionResult ShowsWhole(QLineEdit& edit) {
    // A text exactly as wide as the room already fails, since the caret behind the last character
    // needs a place too.
    const int needed = edit.fontMetrics().horizontalAdvance(edit.text());
    if (needed >= EditTextRoom(edit))
        return ::testing::AssertionFailure() << Describe(&edit).toStdString() << " text \"" << edit.text().toStdString()
                                             << "\" needs " << needed << " px, has " << EditTextRoom(edit);
    edit.end(false);
    edit.grab();  // the box scrolls its text when it paints
    // Asks which character lies at the left edge. Position 0 means the text starts there; a higher
    // one is the number of characters pushed out of sight.
    const int firstShown = edit.cursorPositionAt(QPoint(edit.contentsRect().left() + 3, edit.height() / 2));
    if (firstShown != 0)
        return ::testing::AssertionFailure()
               << "\"" << edit.text().toStdString() << "\" is scrolled by " << firstShown << " characters";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsWhole(const QWidget& control) {
    // Serves every control that is not passed as a QLineEdit. A widget that is neither label nor
    // button keeps needed and room at 0, so that only its height is tested.
    const QFontMetrics metrics = control.fontMetrics();
    int needed = 0, room = 0;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const QRect contents = label->contentsRect();
        const int wrap = label->wordWrap() ? Qt::TextWordWrap : 0;
        // The text is laid out in the label's own width but with 1000 pixels of height, so that a
        // wrapped text can show its full height, which is then compared with the label's.
        const QRect text =
            metrics.boundingRect(QRect(0, 0, contents.width(), 1000), Qt::AlignLeft | wrap, label->text());
        if (text.height() > contents.height())
            return ::testing::AssertionFailure()
                   << Describe(&control).toStdString() << ": text is " << text.height() << " px high";
        needed = text.width();
        room = contents.width();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        needed = metrics.horizontalAdvance(button->text());
        room = ButtonTextRoom(*button);
    }
    if (needed > room)
        return ::testing::AssertionFailure()
               << Describe(&control).toStdString() << ": text needs " << needed << " px, has " << room;
    if (control.height() < metrics.height())
        return ::testing::AssertionFailure() << Describe(&control).toStdString() << ": lower than a line of text";
    return ::testing::AssertionSuccess();
}

void ExpectInsideAndApart(const TForm3& form) {
    const QList<QWidget*> controls = Controls(form);
    // the designed 24, 隠線, the status line and its cancel button, the boxes of the section
    // distance and of the angle of view with their labels, the menu bar, 画層を保つ (全体 is on the menu bar)
    ASSERT_EQ(controls.size(), 33);
    for (const QWidget* control : controls) {
        EXPECT_TRUE(form.rect().contains(control->geometry())) << Describe(control).toStdString();
        for (const QWidget* other : controls) {
            if (other == control) continue;
            EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                << Describe(control).toStdString() << " covers " << Describe(other).toStdString();
        }
    }
}

TEST_F(MainWindowLayoutTest, EveryControlLiesInsideTheClientAreaAndCoversNoOther) { ExpectInsideAndApart(Start()); }

std::vector<QRect> Places(const TForm3& form) {
    std::vector<QRect> places;
    for (const QWidget* control : Controls(form)) places.push_back(control->geometry());
    return places;
}

// Grown, the picture takes the growth; the right column stays beside it at the right edge,
// the rows under it below it, 挿入 at its right edge and the bar across the top. Back at the
// designed size every control is where it was.
TEST_F(MainWindowLayoutTest, TheControlsFollowTheGrownWindowAndComeBack) {
    TForm3& form = Start();
    form.show();
    const QSize designed = form.size();
    const std::vector<QRect> designedPlaces = Places(form);
    EXPECT_EQ(form.minimumSize(), designed);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);

    for (const QSize size : {QSize(1200, 900), QSize(designed.width(), 700), QSize(1500, designed.height())}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        form.resize(size);
        ASSERT_EQ(form.size(), size);
        ExpectInsideAndApart(form);
        const QSize growth = size - designed;
        EXPECT_EQ(form.Image1->size(), QSize(kImage1Width, kImage1Height) + growth);
        EXPECT_EQ(form.Image2->size(), QSize(kImage2Width, kImage2Height));
        EXPECT_EQ(form.Image2->x(), form.Image1->geometry().right() + 5);
        EXPECT_EQ(form.Button2->geometry().right(), form.Image1->geometry().right());
        EXPECT_EQ(form.Button1->y(), form.Image1->geometry().bottom() + 7);
        EXPECT_EQ(form.statusLine->geometry().bottom(), size.height() - 1);
        EXPECT_EQ(form.menus.bar->width(), size.width());
    }
    form.resize(designed);
    EXPECT_EQ(Places(form), designedPlaces);
}

// The camera's boxes sit in the bar's right corner beside 全体, over the plan camera view,
// apart and whole, also in a grown window.
TEST_F(MainWindowLayoutTest, TheCameraBoxesSitInTheBarOverThePlanCameraView) {
    TForm3& form = Start();
    form.show();
    const QWidget* row = form.menus.bar->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(row, nullptr);
    const QList<const QWidget*> controls{form.fitCameraViewsButton, form.cameraXLabel, form.cameraXBox,
                                         form.cameraYLabel,           form.cameraYBox,  form.cameraZLabel,
                                         form.cameraZBox,             form.eyeHeightButton};
    for (const QSize size : {form.size(), QSize(1200, 900)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        form.resize(size);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.menus.bar->rect().contains(row->geometry()));
        EXPECT_GE(form.cameraXLabel->mapTo(&form, QPoint(0, 0)).x(), form.Image2->x());
        for (const QWidget* control : controls) {
            ASSERT_EQ(control->parentWidget(), row);
            EXPECT_TRUE(row->rect().contains(control->geometry())) << Describe(control).toStdString();
            for (const QWidget* other : controls)
                EXPECT_TRUE(other == control || !control->geometry().intersects(other->geometry()));
        }
    }
    for (const QLabel* label : {form.cameraXLabel, form.cameraYLabel, form.cameraZLabel}) EXPECT_TRUE(ShowsWhole(*label));
    form.cameraXBox->setText("-25000");
    EXPECT_TRUE(ShowsWhole(*form.cameraXBox));
}

TEST_F(MainWindowLayoutTest, EveryCaptionShowsWhole) {
    TForm3& form = Start();
    for (const QWidget* control : Controls(form)) {
        if (qobject_cast<const QLineEdit*>(control)) continue;  // their texts change; the next test
        EXPECT_TRUE(ShowsWhole(*control));
    }
}

TEST_F(MainWindowLayoutTest, TheBoxesShowTheirLongestTextsWhole) {
    TForm3& form = Start();
    form.CheckBox4->click();  // 投影図, so that 等角 can be pressed
    // The isometric button puts the longest swing text into the box, twelve characters. The check
    // below stops the test if that text is not there, as the width would then be measured on a
    // shorter one.
    form.SpeedButton4->click();
    ASSERT_EQ(form.Edit5->text(), "-35.26438968");
    EXPECT_TRUE(ShowsWhole(*form.Edit5));
    EXPECT_TRUE(ShowsWhole(*form.Edit4));

    form.Edit4->setText("90");
    EXPECT_TRUE(ShowsWhole(*form.Edit4));
    // A scale with a fraction takes more room than the whole numbers 100 or 200.
    form.Edit1->setText("162.5");
    EXPECT_TRUE(ShowsWhole(*form.Edit1));
}

}  // namespace

namespace {

TEST_F(MainWindowLayoutTest, QuitInTheFileMenuClosesTheWindow) {
    TForm3& form = Start();
    form.show();
    const QList<QAction*> actions = form.menus.file->actions();
    const auto quit = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q);
    });
    ASSERT_NE(quit, actions.end());
    EXPECT_EQ((*quit)->text(), "終了(&X)");
    (*quit)->trigger();
    EXPECT_FALSE(form.isVisible());
}

}  // namespace

namespace {

// 全体 stands at the bar's right end, clear of the menus' titles, at any size.
TEST_F(MainWindowLayoutTest, TheFitButtonShowsWholeAtTheRightOfTheMenuBar) {
    TForm3& form = Start();
    form.show();
    for (const QSize size : {form.size(), QSize(1200, 900)}) {
        form.resize(size);
        QApplication::processEvents();
        const QRect button(form.fitCameraViewsButton->mapTo(&form, QPoint(0, 0)), form.fitCameraViewsButton->size());
        EXPECT_TRUE(form.menus.bar->geometry().contains(button)) << size.width();
        const QList<QAction*> menus = form.menus.bar->actions();
        EXPECT_GT(button.left(), form.menus.bar->actionGeometry(menus.last()).right()) << size.width();
        EXPECT_TRUE(ShowsWhole(*form.fitCameraViewsButton)) << size.width();
    }
}

}  // namespace
