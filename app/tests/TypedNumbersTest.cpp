// What the user types into パン, スイング角度 and 表示尺度 shows at once in the pictures, and the
// insert writes the picture that is shown; text that is no number is marked and changes nothing.
#include <algorithm>
#include <optional>
#include <vector>

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "RefusedNumberMark.h"
#include "UserNumbers.h"
#include "UpDownControl.h"
#include "WindowFixture.h"
#include "dxf/DxfWriter.h"
#include "projection/Drawing.h"
#include "workflows/InsertContent.h"

namespace {

class TypedNumbersTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        // The insert finds no CAD; whatever it says must not wait for an answer.
        window->ShowMessageBox = [](QMessageBox&) { return int(QMessageBox::Ok); };
        window->show();
        // A house of 6000 × 4000 × 2700, so that every angle changes the pictures.
        window->scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0}, {{0, 0, 0}, {0, 0, 2700}, 0}};
        window->scene.LeftLines = {{{0, 0, 0}, {0, 4000, 0}, 1}, {{0, 4000, 0}, {0, 4000, 2700}, 1}};
        window->scene.PlanLines = {{{0, 0, 2700}, {6000, 4000, 2700}, 2}};
        window->Toushi();
        window->ImageBase23Disp();
    }

    // As the user types it: the box's text selected and typed over, key by key.
    static void Type(QLineEdit* box, const QString& text) {
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }

    struct Pictures {
        QImage picture, plan, height;
        bool operator==(const Pictures&) const = default;
    };
    Pictures Shown() const {
        return {window->Image1Bitmap.image(), window->Image2Bitmap.image(), window->Image3Bitmap.image()};
    }
    // The three pictures computed afresh for the angles of view and the scale, at the window's
    // section distance.
    Pictures Expected(const ViewSettings& view, double scale) const {
        Scene scene = window->scene;
        scene.Image23Scale = scale;
        Canvas picture(kImage1Width, kImage1Height), plan(kImage2Width, kImage2Height),
            height(kImage3Width, kImage3Height);
        Toushi(scene, view, picture, window->pictureOptions);
        ImageBase23Disp(plan, height, scene, view);
        return {picture.image(), plan.image(), height.image()};
    }
    // The file that CAD へ挿入 writes beside the program, the CAD not running.
    std::string InsertFile() const {
        window->Button2->click();
        return ReadFile(QString::fromStdString(window->DxfFileName)).toStdString();
    }
    std::string ExpectedInsertFile(const ViewSettings& view) const {
        Scene scene = window->scene;
        const auto content = BuildInsertContent(scene, view);
        return content ? DxfOutputText(content->list) : std::string();
    }
    static ViewSettings Angles(double pan, double swing, bool parallel = false) {
        ViewSettings view;
        view.pan = pan;
        view.swing = swing;
        view.parallel = parallel;
        return view;
    }
    // A red frame, where the box's own frame is grey.
    static bool FramedRed(QLineEdit* box) {
        const QColor edge = box->grab().toImage().pixelColor(0, box->height() / 2);
        return edge.red() > 180 && edge.green() < 60 && edge.blue() < 60;
    }
};

TEST_F(TypedNumbersTest, EachGoodKeystrokeShowsAtOnceAndTheInsertWritesWhatIsShown) {
    const struct {
        const char* what;
        QLineEdit* box;
        const char* typed;
        ViewSettings view;
        double scale;
    } steps[] = {
        {"pan 20", window->Edit4, "20", Angles(20, 0), 200},
        {"swing 12.5", window->Edit5, "12.5", Angles(20, 12.5), 200},
        {"swing -30, the end of the range", window->Edit5, "-30", Angles(20, -30), 200},
        {"scale 100", window->Edit1, "100", Angles(20, -30), 100},
        {"pan 0", window->Edit4, "0", Angles(0, -30), 100},
    };
    for (const auto& step : steps) {
        Type(step.box, QString::fromUtf8(step.typed));
        EXPECT_FALSE(FramedRed(step.box)) << step.what;
        EXPECT_EQ(window->CurrentView().pan, step.view.pan) << step.what;
        EXPECT_EQ(window->CurrentView().swing, step.view.swing) << step.what;
        EXPECT_TRUE(Shown() == Expected(step.view, step.scale)) << step.what;
        EXPECT_EQ(InsertFile(), ExpectedInsertFile(step.view)) << step.what;
    }
    EXPECT_TRUE(reports.empty());
}

// Each keystroke counts: "20abc" shows 20 from its second key on, and only its last keys are
// refused. So the case types all but its last key, and that key must change nothing.
TEST_F(TypedNumbersTest, AKeystrokeThatLeavesNoNumberIsMarkedAndChangesNothing) {
    const QString panTip = window->Edit4->toolTip();
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* tip;  // the start of the tool tip that says what the box takes
    } cases[] = {
        {window->Edit4, "abc", "パンには 0～360 の数"},
        {window->Edit4, "", "パンには 0～360 の数"},
        {window->Edit4, "20abc", "パンには 0～360 の数"},
        {window->Edit4, "361", "パンには 0～360 の数"},
        {window->Edit4, "-1", "パンには 0～360 の数"},
        {window->Edit4, "1e999", "パンには 0～360 の数"},
        {window->Edit4, "nan", "パンには 0～360 の数"},
        {window->Edit5, "inf", "スイング角度には -30～30 の数"},
        {window->Edit5, "31", "スイング角度には -30～30 の数"},
        {window->Edit5, "-45", "スイング角度には -30～30 の数"},
        {window->Edit1, "abc", "表示尺度には 1 以上の整数"},
        {window->Edit1, "0", "表示尺度には 1 以上の整数"},
        {window->Edit1, "-200", "表示尺度には 1 以上の整数"},
        {window->Edit1, "12.5", "表示尺度には 1 以上の整数"},
        {window->Edit1, "1e999", "表示尺度には 1 以上の整数"},
        {window->sectionDistanceBox, "abc", "断面距離には 0 より大きい数"},
        {window->sectionDistanceBox, "", "断面距離には 0 より大きい数"},
        {window->sectionDistanceBox, "0", "断面距離には 0 より大きい数"},
        {window->sectionDistanceBox, "-5", "断面距離には 0 より大きい数"},
        {window->sectionDistanceBox, "nan", "断面距離には 0 より大きい数"},
        {window->angleOfViewBox, "abc", "画角には 0 より大きく 180 より小さい数"},
        {window->angleOfViewBox, "0", "画角には 0 より大きく 180 より小さい数"},
        {window->angleOfViewBox, "180", "画角には 0 より大きく 180 より小さい数"},
        {window->angleOfViewBox, "-5", "画角には 0 より大きく 180 より小さい数"},
    };
    for (const auto& c : cases) {
        const QString goodText = c.box->text(), typed = QString::fromUtf8(c.typed);
        c.box->selectAll();
        QTest::keyClicks(c.box, typed.chopped(typed.isEmpty() ? 0 : 1));
        const ViewSettings before = window->CurrentView();
        const double scaleBefore = window->scene.Image23Scale;
        const double distanceBefore = window->pictureOptions.sectionDistance;
        const double angleBefore = window->pictureOptions.angleOfView;
        const Pictures shownBefore = Shown();

        if (typed.isEmpty())
            QTest::keyClick(c.box, Qt::Key_Delete);
        else
            QTest::keyClicks(c.box, typed.right(1));
        EXPECT_EQ(c.box->text(), typed) << "the text stays for the user to mend";
        EXPECT_TRUE(FramedRed(c.box)) << c.typed;
        EXPECT_TRUE(c.box->toolTip().startsWith(QString::fromUtf8(c.tip))) << c.box->toolTip().toStdString();
        EXPECT_EQ(window->CurrentView().pan, before.pan) << c.typed;
        EXPECT_EQ(window->CurrentView().swing, before.swing) << c.typed;
        EXPECT_EQ(window->scene.Image23Scale, scaleBefore) << c.typed;
        EXPECT_EQ(window->pictureOptions.sectionDistance, distanceBefore) << c.typed;
        EXPECT_EQ(window->pictureOptions.angleOfView, angleBefore) << c.typed;
        EXPECT_TRUE(Shown() == shownBefore) << c.typed;
        EXPECT_TRUE(Shown() == Expected(before, scaleBefore)) << c.typed;
        EXPECT_EQ(InsertFile(), ExpectedInsertFile(before)) << c.typed;

        Type(c.box, goodText);
        EXPECT_FALSE(FramedRed(c.box)) << c.typed;
    }
    EXPECT_EQ(window->Edit4->toolTip(), panTip) << "its own tool tip is back";
    EXPECT_TRUE(reports.empty());
}

// The eye inside the house: a section distance typed cuts the picture at once, and the
// insert writes the picture that is shown.
TEST_F(TypedNumbersTest, ATypedSectionDistanceCutsThePictureAtOnce) {
    window->scene.CameraX = 3000;
    window->scene.CameraY = 1000;
    window->Toushi();
    std::vector<std::size_t> kept;
    for (const double d : {1000.0, 2500.5, 1.0}) {
        Type(window->sectionDistanceBox, FormatUserGeneral(d));
        EXPECT_FALSE(FramedRed(window->sectionDistanceBox)) << d;
        EXPECT_EQ(window->pictureOptions.sectionDistance, d);
        Scene scene = window->scene;
        Canvas picture(kImage1Width, kImage1Height);
        Toushi(scene, window->CurrentView(), picture, PictureOptions{.sectionDistance = d});
        EXPECT_EQ(window->Image1Bitmap.image(), picture.image()) << d;
        EXPECT_EQ(InsertFile(), ExpectedInsertFile(window->CurrentView())) << d;
        kept.push_back(std::size_t(std::count_if(scene.PerspLines.begin(), scene.PerspLines.end(),
                                                 [](const Tacline& line) { return !IsCutAway(line); })));
    }
    EXPECT_LT(kept[1], kept[2]) << "the larger distance cuts lines away";
    EXPECT_TRUE(reports.empty());
}

// The arrows step on from what the pictures show: the last good text, a good start of the
// refused text included.
TEST_F(TypedNumbersTest, TheArrowsAndKeysStepOnFromTheLastGoodValue) {
    Type(window->Edit4, "20");
    Type(window->Edit4, "abc");
    window->UpDown1->increaseButton()->click();
    EXPECT_EQ(window->Edit4->text(), "21");
    EXPECT_FALSE(FramedRed(window->Edit4));

    Type(window->Edit5, "40");  // "4" is shown, "40" lies beyond the perspective's range
    QTest::keyClick(window->Edit5, Qt::Key_Down);
    EXPECT_EQ(window->Edit5->text(), "3");
    EXPECT_TRUE(Shown() == Expected(Angles(21, 3), 200));
}

TEST_F(TypedNumbersTest, TheSwingRangeOfTheModeHoldsForTypedValues) {
    window->CheckBox4->click();  // 投影図: -90 to 90
    const struct {
        const char* typed;
        std::optional<double> swing;  // nullopt: refused
    } cases[] = {{"-90", -90}, {"90", 90}, {"-35.5", -35.5}, {"-91", std::nullopt}, {"90.5", std::nullopt}};
    for (const auto& c : cases) {
        Type(window->Edit5, c.typed);
        EXPECT_EQ(FramedRed(window->Edit5), !c.swing) << c.typed;
        if (c.swing) {
            EXPECT_EQ(window->CurrentView().swing, *c.swing) << c.typed;
        }
        EXPECT_TRUE(Shown() == Expected(Angles(45, window->CurrentView().swing, true), 200)) << c.typed;
    }
    Type(window->Edit5, "-60");
    window->CheckBox4->click();  // back to the perspective: -60 lies outside, the swing is 0
    EXPECT_EQ(window->Edit5->text(), "0");
    EXPECT_EQ(window->CurrentView().swing, 0);
    EXPECT_TRUE(Shown() == Expected(Angles(45, 0), 200));
}

// A Japanese input method gives the whole text at once when the user confirms it.
TEST_F(TypedNumbersTest, FullWidthAndLocalisedNumbersAreTaken) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto commit = [](QLineEdit* box, const char* text) {
        box->selectAll();
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(text));
        QCoreApplication::sendEvent(box, &event);
    };
    commit(window->Edit4, "３０");
    commit(window->Edit5, "－１２，５");
    commit(window->Edit1, "　１５０　");
    EXPECT_EQ(window->CurrentView().pan, 30);
    EXPECT_EQ(window->CurrentView().swing, -12.5);
    EXPECT_EQ(window->scene.Image23Scale, 150);
    Type(window->Edit5, "-12,5");
    EXPECT_EQ(window->CurrentView().swing, -12.5);
    EXPECT_TRUE(Shown() == Expected(Angles(30, -12.5), 150));
}

}  // namespace
