// ファイル > ファイルから取り込む: the file dialog, the base-point dialog and the prompt dialog
// answered through the window's seams, the lines and the status line that the capture leaves.
#include <filesystem>
#include <functional>
#include <optional>

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "BasePointDialog.h"
#include "ToushiUnit2.h"
#include "WindowFixture.h"
#include "workflows/SceneFromViews.h"

namespace {

const std::string kSamples = ZEPRA_SAMPLES_DIR;

// The user at the dialogs of one capture: the file chosen (nullopt: the dialog cancelled), the
// base point kept as offered or cancelled, the distance typed.
struct FileUser {
    std::optional<QString> file;
    bool basePointOk = true;
    QString xTyped, yTyped;  // empty: as offered
    QString distanceTyped = "0";

    QString fileFilter;
    QString baseX, baseY, baseHint;  // what the base-point dialog offered
    QStringList questions;  // the append question of a view with lines
    int prompts = 0;
};

class CaptureFromFileWindowTest : public WindowTest {
protected:
    // The window whose dialogs user answers.
    TForm3& StartFor(FileUser& user) {
        TForm3& form = Start();
        form.ShowModal = [&user](QDialog& dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                user.fileFilter = files->nameFilters().join(";");
                files->setOption(QFileDialog::DontUseNativeDialog);
                if (!user.file) return files->reject();
                files->selectFile(*user.file);
                return dialog.accept();  // QFileDialog::accept, which checks the file is there
            }
            auto* base = dynamic_cast<BasePointDialog*>(&dialog);
            ASSERT_NE(base, nullptr);
            user.baseX = base->xBox->text();
            user.baseY = base->yBox->text();
            user.baseHint = base->hintLabel->text();
            if (!user.xTyped.isEmpty()) base->xBox->setText(user.xTyped);
            if (!user.yTyped.isEmpty()) base->yBox->setText(user.yTyped);
            (user.basePointOk ? base->okButton : base->cancelButton)->click();
        };
        form.ShowMessageBox = [&user](QMessageBox& box) {
            user.questions << box.text();
            return int(QMessageBox::No);  // 置き換え
        };
        form.ShowPrompt = [&user](TForm4& dialog) {
            ++user.prompts;
            dialog.Edit1->setText(user.distanceTyped);
            dialog.Button1->click();
            return dialog.result();
        };
        return form;
    }

    static void Choose(TForm3& form, CaptureView view) {
        form.menus.captureFromFileItems[static_cast<int>(view)]->trigger();
    }

    // A copy of a sample view's file in a folder as Japanese users name theirs.
    QString SampleInJapaneseFolder(const char* name) const {
        const std::filesystem::path folder = temp.Path() / Utf8Path("図面 フォルダ");
        std::filesystem::create_directories(folder);
        const std::filesystem::path copy = folder / Utf8Path(std::string("右立面 ") + name);
        std::filesystem::copy_file(Utf8Path(kSamples + "/" + name), copy);
        return QString::fromStdString(Utf8Text(copy));
    }
};

TEST_F(CaptureFromFileWindowTest, TheFileMenuHoldsTheThreeViewsBeforeQuit) {
    TForm3& form = Start();
    // After the document's items and their separators.
    const QList<QAction*> all = form.menus.file->actions();
    ASSERT_GE(all.size(), 10);
    EXPECT_EQ(all[0], form.menus.newItem);
    EXPECT_EQ(all[3], form.menus.saveAsItem);
    EXPECT_TRUE(all[4]->isSeparator());
    EXPECT_EQ(all[5]->menu(), form.menus.recentFiles);
    EXPECT_TRUE(all[6]->isSeparator());
    const QList<QAction*> items = all.mid(7);
    EXPECT_EQ(items[0]->text(), "ファイルから取り込む");
    EXPECT_EQ(items[0]->menu(), form.menus.captureFromFile);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items.back()->text(), "終了(&X)");
    QStringList texts;
    for (const QAction* item : form.menus.captureFromFile->actions()) texts << item->text();
    EXPECT_EQ(texts, QStringList({"右立面…", "左立面…", "平面／３Ｄ…"}));
}

TEST_F(CaptureFromFileWindowTest, AViewFromAJapanesePathWithASpace) {
    FileUser user;
    user.file = SampleInJapaneseFolder("house-right.dxf");
    user.distanceTyped = "５００";  // as a Japanese input method gives it
    TForm3& form = StartFor(user);
    Choose(form, CaptureView::Right);

    Scene expected;
    const std::size_t lines =
        AddViewFromFile(expected, CaptureView::Right, kSamples + "/house-right.dxf", {0, 0, 0}, 500);
    ASSERT_GT(lines, 0u);
    EXPECT_EQ(form.scene.RightLines.size(), lines);
    EXPECT_EQ(form.scene.MaxHeight, expected.MaxHeight);
    EXPECT_EQ(form.StatusText(), QString::fromStdString("右立面: " + std::to_string(lines) + " 本の線を取り込みました"));
    EXPECT_EQ(user.fileFilter, "DXF ファイル (*.dxf)");
    EXPECT_EQ(user.baseX, "0");  // the sample's $INSBASE
    EXPECT_EQ(user.baseHint, "図面の基点（$INSBASE）です．");
    EXPECT_EQ(user.prompts, 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(CaptureFromFileWindowTest, AViewFromAFileIsAStepToUndo) {
    FileUser user;
    // A path of the system's own form: a file dialog under wine may wait for ever on "/work/…".
    user.file = SampleInJapaneseFolder("house-right.dxf");
    TForm3& form = StartFor(user);
    Choose(form, CaptureView::Right);
    const std::size_t lines = form.scene.RightLines.size();
    ASSERT_GT(lines, 0u);
    EXPECT_EQ(form.menus.undo->text(), "元に戻す: 右立面の取り込み");

    form.menus.undo->trigger();
    EXPECT_TRUE(form.scene.RightLines.empty());
    EXPECT_EQ(form.scene.MaxHeight, 0);
    form.menus.redo->trigger();
    EXPECT_EQ(form.scene.RightLines.size(), lines);
    EXPECT_GT(form.scene.MaxHeight, 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(CaptureFromFileWindowTest, EveryWayOutButOkKeepsTheView) {
    const QString notDxf = TempFile("メモ 1.dxf");
    WriteFile(notDxf, "hello\nworld\n");
    const QString plan = TempFile("plan.dxf");
    WriteFile(plan, ReadFile(QString::fromStdString(kSamples + "/house-plan.dxf")));
    const struct {
        std::optional<QString> file;
        bool basePointOk;
        QString xTyped;
        QString status;  // empty: as it was
    } cases[] = {
        {std::nullopt, true, "", ""},
        {plan, false, "", "平面: 基点の指示が取り消されました（線は変わっていません）"},
        {plan, true, "1e300", "平面: 中断しました: 図形の座標が大きすぎます（基点からの絶対値 1e15 まで）（線は変わっていません）"},
        {notDxf, true, "", "平面: 中断しました: DXF ファイルとして読めません（1 : hello / 2 : world）（線は変わっていません）"},
    };
    for (const auto& c : cases) {
        FileUser user;
        user.file = c.file;
        user.basePointOk = c.basePointOk;
        user.xTyped = c.xTyped;
        TForm3& form = StartFor(user);
        form.scene.PlanLines = {{{1, 2, 3}, {4, 5, 6}, 2}};
        form.ShowStatus("before");
        Choose(form, CaptureView::Plan);
        EXPECT_EQ(form.StatusText(), c.status.isEmpty() ? QString("before") : c.status);
        EXPECT_EQ(form.scene.PlanLines.size(), 1u);
        // Asked only of a file that holds lines.
        EXPECT_EQ(user.questions, c.file == plan ? QStringList("平面を追加しますか？") : QStringList());
        EXPECT_TRUE(reports.empty());
        Close();  // one window at a time, as in the program
    }
}

TEST_F(CaptureFromFileWindowTest, TheBasePointDialogTakesOnlyNumbers) {
    TForm3& form = Start();
    BasePointDialog dialog(&form);
    dialog.xBox->setText("１２０００");
    dialog.yBox->setText("abc");
    dialog.okButton->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.messageLabel->isHidden());
    dialog.yBox->setText("-2.5");
    dialog.okButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.Value());
    EXPECT_EQ(dialog.Value()->x, 12000);
    EXPECT_EQ(dialog.Value()->y, -2.5);
}

}  // namespace
