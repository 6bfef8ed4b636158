// The window's capture and insert buttons against cadsim as a real process on a private link
// folder, the sample house on its sheet. The append question and the prompt dialog are
// answered through the window's dialog seams, so nothing blocks.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "AcadToushiUnit.h"
#include "projection/Drawing.h"
#include "PixelChecks.h"
#include "cadlink/Platform.h"
#include "ToushiUnit2.h"
#include "WindowFixture.h"
#include "testsupport/CadsimLog.h"
#include "testsupport/CadsimProcess.h"
#include "testsupport/LineBounds.h"
#include "testsupport/LinkFolder.h"

namespace {

// What one prompt dialog showed.
struct PromptShown {
    // The hint is empty when the dialog kept its hint label hidden.
    QString caption, label, text, hint;
};

// The user at the window: answers given beforehand, what the dialogs showed recorded.
struct WindowUser {
    // True answers the append question with Yes, false with No, which replaces the view's lines.
    bool append = false;
    std::vector<std::optional<QString>> typed;  // one per prompt: typed and OK, or nullopt: キャンセル
    std::function<void()> whileAsked;           // runs inside every question and prompt

    std::vector<QString> boxes;  // "caption: text" of each message box
    std::vector<PromptShown> prompts;
};

// Compares the box around the lines with the expected one, side by side. A view lies in one plane,
// so one axis has equal minimum and maximum, and this also shows that the capture turned the
// drawing into the right plane.
void ExpectBounds(const TLineSet& lines, const LineBounds& expected, const char* view) {
    constexpr double kTurnRounding = 1e-6;  // the quarter turns leave cos(pi/2) behind
    const LineBounds box = BoundsOf(lines);
    EXPECT_NEAR(box.minX, expected.minX, kTurnRounding) << view;
    EXPECT_NEAR(box.maxX, expected.maxX, kTurnRounding) << view;
    EXPECT_NEAR(box.minY, expected.minY, kTurnRounding) << view;
    EXPECT_NEAR(box.maxY, expected.maxY, kTurnRounding) << view;
    EXPECT_NEAR(box.minZ, expected.minZ, kTurnRounding) << view;
    EXPECT_NEAR(box.maxZ, expected.maxZ, kTurnRounding) << view;
}

// Selection rectangles and base points of the sample house's views (samples/house.md).
constexpr const char* kRightView = "select window -10 -10 6010 3010\npick 0 0 0\n";
// Each rectangle leaves a margin of 10 around its view. The base point here is the right end of
// the elevation, at 12000, where the other two views use their left end; the captured lines then
// run from y = 0 to 4000.
constexpr const char* kLeftView = "select window 7990 -10 12010 3010\npick 12000 0 0\n";
constexpr const char* kPlanView = "select window 13990 -10 20010 4010\npick 14000 0 0\n";

class WorkflowButtonsTest : public WindowTest {
protected:
    void StartCad(const std::string& scenario) {
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before cadsim is started on it.
        std::ofstream(folder.File("scenario.txt")) << scenario;
        cad = std::make_unique<CadsimProcess>(std::vector<std::string>{
            "--headless", "--progid", progId, "--scenario", folder.File("scenario.txt"), "--log",
            folder.File("cadsim.log"), std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf"});
        ASSERT_TRUE(cad->ready());
    }

    // The window of a program "zepra" in programFolder, set to drive cadsim.
    TForm3& StartWindow(const std::string& programFolder = "program") {
        // The order matters: Files() works from programPath, so the path is set before the
        // settings are written, and the settings, which name this test's cadsim, are there before
        // Start constructs the window.
        const std::filesystem::path program = folder.Path() / programFolder;
        std::filesystem::create_directories(program);
        programPath = QString::fromStdString((program / "zepra").string());
        WriteSettings("[TargetCAD]\r\nprogID=" + QByteArray::fromStdString(progId) + "\r\n");
        Start();
        // Stands in for showing the box: it records the text, runs whileAsked at the moment when a
        // user would be looking at the question, and returns the answer at once.
        window->ShowMessageBox = [this](QMessageBox& box) {
            user.boxes.push_back(box.windowTitle() + ": " + box.text());
            if (user.whileAsked) user.whileAsked();
            return int(user.append ? QMessageBox::Yes : QMessageBox::No);
        };
        // The dialog is recorded as it was offered, before the answer overwrites its edit field.
        // Prompts and answers are matched by position; a prompt beyond the end of typed counts as
        // cancelled, so an unexpected one cannot hang the test.
        window->ShowPrompt = [this](TForm4& dialog) {
            user.prompts.push_back({dialog.windowTitle(), dialog.Label1->text(), dialog.Edit1->text(),
                                    dialog.HintLabel->isHidden() ? QString() : dialog.HintLabel->text()});
            if (user.whileAsked) user.whileAsked();
            const std::size_t asked = user.prompts.size() - 1;
            if (asked >= user.typed.size() || !user.typed[asked]) return int(QDialog::Rejected);
            dialog.Edit1->setText(*user.typed[asked]);
            return int(QDialog::Accepted);
        };
        window->show();
        return *window;
    }

    // The log is read anew at each call, so a test can look at it again after a further step.
    std::string CadLog() const { return CadsimLog(folder.File("cadsim.log")).Text(); }

    // The buttons that start a workflow, and the "CAD" button.
    static std::vector<QPushButton*> WorkflowButtons(const TForm3& form) {
        return {form.Button1, form.Button3, form.Button5, form.Button2, form.Button4};
    }
    // Used while a workflow runs, where not one button may be enabled; AllWorkflowButtonsEnabled
    // is for afterwards. They are not opposites: with some buttons enabled and some not, both
    // checks fail.
    static bool AnyWorkflowButtonEnabled(const TForm3& form) {
        const auto buttons = WorkflowButtons(form);
        return std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isEnabled(); });
    }
    static bool AllWorkflowButtonsEnabled(const TForm3& form) {
        const auto buttons = WorkflowButtons(form);
        return std::all_of(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isEnabled(); });
    }

    // Declared before cad, so it is destroyed after it and the folder outlives the process that
    // uses it. The window goes earlier still, in TearDown, while the user that its dialog seams
    // refer to exists.
    LinkFolder folder;  // the link folder, scenario, log and the program's folder
    // The process id keeps test programs running at the same time from reaching each other's
    // cadsim.
    const std::string progId = "ZepraWindowTest.Cad" + std::to_string(getpid());
    std::unique_ptr<CadsimProcess> cad;
    WindowUser user;
};

TEST_F(WorkflowButtonsTest, TheThreeButtonsCaptureTheSampleHouseWithTheButtonsDisabledMeanwhile) {
    // cadsim works through the scenario in order, so the views stand in the order of the clicks
    // below: right, left, plan.
    StartCad(std::string(kRightView) + kLeftView + kPlanView);
    TForm3& form = StartWindow();
    ASSERT_EQ(CountNonBlack(form.Image1Bitmap.image()), 0);
    user.typed = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    // Counted inside the dialogs, the only place where the test gets control during a click. The
    // check for three prompts further down shows that the count of 0 was really taken.
    int askedWithAButtonEnabled = 0;
    user.whileAsked = [&] { askedWithAButtonEnabled += AnyWorkflowButtonEnabled(form); };

    form.Button1->click();
    form.Button3->click();
    form.Button5->click();

    EXPECT_TRUE(user.boxes.empty()) << "empty views ask no question";
    ASSERT_EQ(user.prompts.size(), 3u);
    EXPECT_EQ(user.prompts[0].caption, "指示原点からの距離");
    EXPECT_EQ(user.prompts[1].label, "左 X-Y 平面での Z 値(カメラ側がプラス)を入力");
    EXPECT_EQ(user.prompts[2].caption, "平面の高さ");
    EXPECT_EQ(user.prompts[2].text, "3000") << "the plan offers the elevations' top";
    EXPECT_TRUE(user.prompts[0].hint.isEmpty());
    EXPECT_EQ(user.prompts[2].hint, "立面の上端です．床の平面図なら 0 を入力します．");
    EXPECT_EQ(form.StatusText(), "平面: 26 本の線を取り込みました");
    EXPECT_EQ(askedWithAButtonEnabled, 0);
    EXPECT_TRUE(AllWorkflowButtonsEnabled(form));

    // Right: wall 4, roof 3, windows 8, door jambs 2 and 19 chords of its arch. Left: wall 4,
    // gable 2, 37 chords of the round window. Plan: wall faces 10, jambs 2, leaf 1, 10 chords
    // of the swing, glass 3. The labels and the north arrow are no lines.
    EXPECT_EQ(form.scene.RightLines.size(), 36u);
    EXPECT_EQ(form.scene.LeftLines.size(), 43u);
    EXPECT_EQ(form.scene.PlanLines.size(), 26u);
    // The 0 typed at each prompt puts each view on its zero plane. For the plan it replaces the
    // offered 3000, so the plan lies at z = 0 and not at the top of the elevations.
    ExpectBounds(form.scene.RightLines, {0, 6000, 0, 0, 0, 3000}, "right: the south face on y = 0");
    ExpectBounds(form.scene.LeftLines, {0, 0, 0, 4000, 0, 3000}, "left: the west face on x = 0");
    ExpectBounds(form.scene.PlanLines, {0, 6000, 0, 4000, 0, 0}, "plan: on the ground");
    EXPECT_EQ(form.scene.MaxHeight, 3000);
    EXPECT_GT(CountNonBlack(form.Image1Bitmap.image()), 0);
    for (const QImage& cameraView : {form.Image2Bitmap.image(), form.Image3Bitmap.image()})
        EXPECT_GT(CountPixels(cameraView, cameraView.rect(), colors::yellow), 0) << "the captured lines";
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(reports.empty());
}

TEST_F(WorkflowButtonsTest, InsertWritesATimeStampedFileBesideTheProgramAndCadsimGetsItQuotedWhenItHasASpace) {
    const struct {
        const char* programFolder;
        bool quoted;
    } cases[] = {{"program", false}, {"ゼプラ 作業", true}};
    // One insert point for each case: a single cadsim serves both windows in turn.
    StartCad("insert-point 30000 0 0\ninsert-point 60000 0 0\n");
    for (const auto& c : cases) {
        TForm3& form = StartWindow(c.programFolder);
        form.CheckBox4->setChecked(true);  // parallel: the picture is at full size, scale 1
        form.scene.PlanLines = {{{0, 0, 0}, {6000, 0, 0}, 2}, {{0, 0, 0}, {0, 4000, 0}, 2}};

        form.Button2->click();

        const std::filesystem::path program = folder.Path() / c.programFolder;
        const std::filesystem::path written(form.DxfFileName);
        EXPECT_EQ(written.parent_path(), program) << c.programFolder;
        EXPECT_TRUE(std::regex_match(written.filename().string(), std::regex(R"(zepra_\d{6}_\d{6}\.dxf)"))) << written;
        EXPECT_TRUE(std::filesystem::exists(written)) << written;
        // The log holds the command as an escaped string, so a quotation mark shows as \" and a
        // carriage return as \r, and the search text spells them that way.
        const std::string name = c.quoted ? "\\\"" + form.DxfFileName + "\\\"" : form.DxfFileName;
        EXPECT_NE(CadLog().find("\"-INSERT " + name + "\\rS 1.0 R 0\\r\""), std::string::npos) << CadLog();
        EXPECT_TRUE(CadLog().find("\"event\":\"inserted\"") != std::string::npos) << "placed before it came back";
        EXPECT_FALSE(form.isMinimized()) << "back once the CAD was idle again";
        EXPECT_EQ(form.StatusText().toStdString(), "CAD での挿入が終わりました: " + form.DxfFileName);
        EXPECT_TRUE(AllWorkflowButtonsEnabled(form));
        window.reset();
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(WorkflowButtonsTest, TheButtonsAreEnabledAgainAfterAFailedRun) {
    StartCad("");
    cad->Stop();  // registered, no longer running
    const struct {
        const char* what;
        TLineSet rightLines;
        // A pointer to member, because the window whose button it picks is created only later,
        // once for each case.
        QPushButton* TForm3::*button;
        std::size_t questions;  // the append question is where the buttons are looked at
        std::size_t reported;
        const char* said;  // on the status line
    } cases[] = {
        {"capture, CAD not running", {{{0, 0, 0}, {1000, 0, 0}, 0}}, &TForm3::Button1, 1, 0, "CAD が起動していません"},
        // A line at eye height only: a perspective of no height, which the insert refuses; the
        // error box says so.
        {"insert, an error for the report", {{{0, 0, 1600}, {1000, 0, 1600}, 0}}, &TForm3::Button2, 0, 1, ""},
    };
    for (const auto& c : cases) {
        reports.clear();
        // Clears the recorded boxes and the previous case's callback, which refers to a window and
        // a flag that are gone.
        user = {};
        TForm3& form = StartWindow();
        // The line makes the right view non-empty, so the capture case asks the append question.
        // The default answer is No, to replace, yet the line must survive because the capture
        // fails.
        form.scene.RightLines = c.rightLines;
        bool askedWithAButtonEnabled = false;
        user.whileAsked = [&] { askedWithAButtonEnabled |= AnyWorkflowButtonEnabled(form); };

        (form.*c.button)->click();

        EXPECT_EQ(user.boxes.size(), c.questions) << c.what;
        EXPECT_FALSE(askedWithAButtonEnabled) << c.what;
        EXPECT_TRUE(AllWorkflowButtonsEnabled(form)) << c.what;
        // A CAD that is not running is told on the status line alone; the refused insert goes to
        // the error report and leaves the status line empty.
        EXPECT_EQ(reports.size(), c.reported) << c.what;
        EXPECT_TRUE(form.StatusText().startsWith(QString::fromUtf8(c.said), Qt::CaseSensitive) ||
                    (!*c.said && form.StatusText().isEmpty()))
            << c.what << ": " << form.StatusText().toStdString();
        EXPECT_EQ(form.scene.RightLines.size(), 1u) << c.what;
        window.reset();
    }
}

TEST_F(WorkflowButtonsTest, ClosingTheWindowDuringTheSelectionEndsTheCaptureAndThenCloses) {
    // The long wait keeps the capture in its selection step while the close comes in.
    StartCad("quiescent-after 25\n" + std::string(kRightView));  // the user takes five seconds
    TForm3& form = StartWindow();
    const QByteArray settingsBefore = SavedSettings();
    int servicedByTheOldHook = 0;
    // A capture services the window through a hook of its own. This one is set first, to see that
    // it is not called meanwhile and is put back afterwards.
    SetProcessMessagesHook([&] { ++servicedByTheOldHook; });
    // The timer can fire only when events are processed, which happens inside the click below.
    QTimer::singleShot(0, &form, &QWidget::close);  // comes in while the capture waits on the CAD

    form.Button1->click();

    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.scene.RightLines.empty());
    EXPECT_TRUE(user.prompts.empty());
    EXPECT_EQ(CadLog().find("zepra.dxf"), std::string::npos) << "ended in the selection wait";
    EXPECT_NE(CadLog().find(R"("event":"cancelled","text":"SELECT")"), std::string::npos)
        << "Escape ended the selection in the CAD too";
    // Calls the hook in force once. A count of exactly 1 says both that it was restored and that
    // it had not run during the capture.
    ProcessPendingMessages();
    EXPECT_EQ(servicedByTheOldHook, 1) << "the hook of before the capture is back";
    // The hook refers to a local variable, so it must be gone before the test ends.
    SetProcessMessagesHook(nullptr);

    // Written by the close that came after the capture, while the window was still there.
    const QByteArray saved = SavedSettings();
    EXPECT_NE(saved, settingsBefore);
    EXPECT_TRUE(saved.contains("[Form]\r\nLeft=")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("progID=" + QByteArray::fromStdString(progId))) << saved.toStdString();
    // A marker in place of the settings: if destroying the window wrote them a second time, the
    // marker would be overwritten.
    WriteSettings("changed since");
    window.reset();
    EXPECT_EQ(SavedSettings(), "changed since") << "settings are written once, not again when the window goes";
    EXPECT_TRUE(reports.empty());
}

TEST_F(WorkflowButtonsTest, TheStatusLinesCancelButtonEndsTheSelectionInTheCad) {
    StartCad("quiescent-after 10\n" + std::string(kRightView));  // the user takes two seconds
    TForm3& form = StartWindow();
    form.scene.RightLines = {{{0, 0, 0}, {1000, 0, 0}, 0}};
    user.append = false;  // replace
    QString stepShown;
    // Polls during the click, which does not return before the capture ends. The timer stops
    // itself before clicking, so the cancel is given once, and the status text is taken first
    // because the cancel changes it.
    QTimer whileInTheCad;
    QObject::connect(&whileInTheCad, &QTimer::timeout, [&] {
        if (!form.cancelInCadButton->isVisible()) return;
        stepShown = form.StatusText();
        whileInTheCad.stop();
        form.cancelInCadButton->click();
    });
    whileInTheCad.start(20);

    form.Button1->click();

    EXPECT_EQ(stepShown, "CAD で右立面の図形を選択し、Enter で終えてください（Esc で取り消し）");
    EXPECT_NE(CadLog().find(R"("event":"cancelled","text":"SELECT")"), std::string::npos);
    // The cancelled selection ends like an empty one. Although the answer was to replace, the old
    // line is dropped only when there is something to put in its place.
    EXPECT_EQ(form.StatusText(), "右立面: 選択された図形がありません（線は変わっていません）");
    EXPECT_FALSE(form.cancelInCadButton->isVisible());
    ASSERT_EQ(form.scene.RightLines.size(), 1u) << "the old line stays";
    EXPECT_TRUE(user.prompts.empty());
}

TEST_F(WorkflowButtonsTest, ACancelledPickLeavesTheViewAsItWasAndTheWindowRestored) {
    StartCad("select window -10 -10 6010 3010\npick cancel\n");
    TForm3& form = StartWindow();
    form.scene.RightLines = {{{0, 0, 0}, {1000, 0, 0}, 0}};
    // Append is chosen, so a capture that went on after the cancelled pick would show as more than
    // one line.
    user.append = true;

    form.Button1->click();

    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0], "追加処理: 右立面を追加しますか？");
    // The prompt comes after the pick, so a cancelled pick leaves nothing to ask.
    EXPECT_TRUE(user.prompts.empty());
    ASSERT_EQ(form.scene.RightLines.size(), 1u);
    EXPECT_EQ(form.scene.RightLines[0].edpt.x, 1000);
    EXPECT_NE(CadLog().find("\"event\":\"dxfout\""), std::string::npos) << "the pick came after the export";
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(form.isVisible());
}

// Each capture is a step: the first, one appended and one replacing the view's lines, with
// the MaxHeight that they changed.
TEST_F(WorkflowButtonsTest, UndoAndRedoGoOverTheCaptures) {
    // The same view three times, 36 lines each: captured, appended to make 72, then replaced to
    // make 36 again.
    StartCad(std::string(kRightView) + kRightView + kRightView);
    TForm3& form = StartWindow();
    user.typed = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    int askedWithUndoEnabled = 0;
    // The second and third captures are the telling ones, as by then there is a step that could be
    // undone.
    user.whileAsked = [&] { askedWithUndoEnabled += form.menus.undo->isEnabled() || form.menus.redo->isEnabled(); };
    form.Button1->click();
    user.append = true;
    form.Button1->click();
    user.append = false;
    form.Button1->click();
    ASSERT_EQ(form.scene.RightLines.size(), 36u);
    EXPECT_EQ(askedWithUndoEnabled, 0) << "no undo while a capture runs";
    EXPECT_EQ(form.menus.undo->text(), "元に戻す: 右立面の取り込み");

    // Undo runs backwards from the replaced 36 lines: to 72, to the first 36, then to the empty
    // scene, whose MaxHeight is 0 again.
    const struct {
        std::size_t lines;
        double maxHeight;
    } back[] = {{72, 3000}, {36, 3000}, {0, 0}};
    for (const auto& step : back) {
        form.menus.undo->trigger();
        EXPECT_EQ(form.scene.RightLines.size(), step.lines);
        EXPECT_EQ(form.scene.MaxHeight, step.maxHeight);
    }
    EXPECT_EQ(CountNonBlack(form.Image1Bitmap.image()), 0);
    EXPECT_FALSE(form.menus.undo->isEnabled());
    // Redo repeats the three steps forwards, the last one replacing 72 lines by 36.
    for (std::size_t lines : {36u, 72u, 36u}) {
        form.menus.redo->trigger();
        EXPECT_EQ(form.scene.RightLines.size(), lines);
    }
    EXPECT_EQ(form.scene.MaxHeight, 3000);
    EXPECT_TRUE(reports.empty());
}

}  // namespace

namespace {

// A long line is cut on the status line with "…"; the tool tip and StatusText hold it whole.
TEST_F(WindowTest, ALongStatusIsCutWithAnEllipsisAndWholeInTheToolTip) {
    // The window is not shown here; the cut is measured against the width that the status line has
    // already.
    TForm3& form = Start();
    const QString longText = QStringLiteral("挿入ファイルを書きました: ") + QString(300, QLatin1Char('x'));
    form.ShowStatus(longText);
    EXPECT_EQ(form.StatusText(), longText);
    EXPECT_EQ(form.statusLine->toolTip(), longText);
    EXPECT_TRUE(form.statusLine->text().endsWith(QChar(0x2026))) << form.statusLine->text().toStdString();
    EXPECT_LE(form.statusLine->fontMetrics().horizontalAdvance(form.statusLine->text()), form.statusLine->width());
    // A short text after the long one shows that each text is fitted afresh and no ellipsis is
    // left behind.
    form.ShowStatus(QStringLiteral("右立面: 36 本の線を取り込みました"));
    EXPECT_EQ(form.statusLine->text(), form.StatusText()) << "a short line shows whole";
}

}  // namespace
