// The scene file as the window's document: save and open with every control, the unsaved
// question, the caption, refused files, the recent files, the autosave and the named views.
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "AutosaveSlot.h"
#include "PixelChecks.h"
#include "UpDownControl.h"
#include "WindowFixture.h"
#include "document/SceneFile.h"

namespace {

// What the user answers: the file of the next file dialog, the name of the next name dialog,
// the button of each question, and what the boxes said.
struct DocumentUser {
    std::optional<QString> file;
    std::vector<QString> names;
    std::vector<int> answers;
    std::vector<QString> said;
    std::vector<QStringList> buttons;
};

class DocumentWindowTest : public WindowTest {
protected:
    TForm3& StartFor(DocumentUser& user) {
        TForm3& form = Start();
        Answer(form, user);
        return form;
    }
    static void Answer(TForm3& form, DocumentUser& user) {
        form.ShowModal = [&user](QDialog& dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                files->setOption(QFileDialog::DontUseNativeDialog);
                if (!user.file) return files->reject();
                files->selectFile(*user.file);
                return dialog.accept();
            }
            auto* name = qobject_cast<QInputDialog*>(&dialog);
            ASSERT_NE(name, nullptr);
            if (user.names.empty()) return dialog.reject();
            name->setTextValue(user.names.front());
            user.names.erase(user.names.begin());
            dialog.accept();
        };
        form.ShowMessageBox = [&user](QMessageBox& box) {
            user.said.push_back(box.text());
            QStringList buttons;
            for (QAbstractButton* button : box.buttons()) buttons << button->text();
            user.buttons.push_back(buttons);
            if (user.answers.empty()) return int(QMessageBox::Ok);
            const int answer = user.answers.front();
            user.answers.erase(user.answers.begin());
            return answer;
        };
    }

    // A small house: lines on two layers in the right elevation and the plan.
    static void Build(Scene& scene) {
        scene.Layers.push_back({"壁 \"外\"", 1});
        scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0, 0, kColourByLayer},
                            {{0, 0, 2700}, {6000, 0, 2700}, 0, 1, 3},
                            {{0, 0, 0}, {0, 0, 2700}, 0, 1, kColourByLayer}};
        scene.PlanLines = {{{0, 0, 0}, {0, 4000, 0}, 2, 1, kColourByLayer},
                           {{0, 4000, 0}, {6000, 4000, 0}, 2, 0, 5}};
        scene.MaxHeight = 2700;
        scene.CameraX = -9000;
        scene.CameraY = -7000;
        scene.CameraZ = 1500;
    }
    // The house and every control away from its default, as a user leaves the window.
    static void SetUpEverything(TForm3& form) {
        Build(form.scene);
        form.CheckBox4->click();  // 投影図
        form.Edit4->setText("33.125");
        form.Edit5->setText("-20.5");
        form.CheckBox2->click();
        form.hiddenLinesBox->click();
        form.keepLayersBox->click();
        form.sectionDistanceBox->setText("250.5");
        form.angleOfViewBox->setText("72");
    }
    // In Qt's own form, as the window keeps its paths ("C:/…" on Windows); it shows them native.
    QString Scene(const std::string& name) const { return QDir::fromNativeSeparators(TempFile(name)); }
    // As the user types it: the box's handlers run as events.
    static void Type(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // The buttons of a box in the order of their texts: the platform's style orders them.
    static QStringList Sorted(QStringList buttons) {
        buttons.sort();
        return buttons;
    }
};

using Answer = QMessageBox::StandardButton;

TEST_F(DocumentWindowTest, SavedAndOpenedTheWindowShowsTheSameSceneControlsAndPictures) {
    DocumentUser user;
    TForm3& form = StartFor(user);
    SetUpEverything(form);
    user.names = {"南東から"};
    form.SaveViewClick();
    user.file = Scene("家 の 図.scene");  // Japanese and blanks
    ASSERT_TRUE(form.SaveAsClick());
    EXPECT_EQ(form.DocumentPath(), Scene("家 の 図.scene"));
    EXPECT_FALSE(form.DocumentModified());
    const SceneFileContent saved = form.DocumentContent();
    const QImage picture = form.Image1Bitmap.image().copy();
    Close();

    TForm3& again = Start();
    ASSERT_TRUE(again.OpenDocument(Scene("家 の 図.scene")));
    EXPECT_FALSE(again.DocumentModified());
    EXPECT_EQ(ReadFile(Scene("家 の 図.scene")), [&] {
        WriteSceneFile(temp.File("again.scene"), again.DocumentContent());
        return ReadFile(Scene("again.scene"));
    }());
    EXPECT_TRUE(again.CheckBox4->isChecked());
    EXPECT_TRUE(again.SpeedButton4->isEnabled());
    EXPECT_EQ(again.Edit4->text(), "33.125");
    EXPECT_EQ(again.Edit5->text(), "-20.5");
    EXPECT_EQ(again.CurrentView().swing, -20.5);
    EXPECT_TRUE(again.CheckBox1->isChecked());
    EXPECT_FALSE(again.CheckBox2->isChecked());
    EXPECT_TRUE(again.hiddenLinesBox->isChecked());
    EXPECT_TRUE(again.keepLayersBox->isChecked());
    EXPECT_EQ(again.sectionDistanceBox->text(), "250.5");
    EXPECT_EQ(again.angleOfViewBox->text(), "72");
    EXPECT_EQ(again.pictureOptions.sectionDistance, 250.5);
    EXPECT_EQ(again.scene.Layers.size(), saved.scene.Layers.size());
    EXPECT_EQ(again.scene.CameraX, -9000);
    ASSERT_EQ(again.NamedViews().size(), 1u);
    EXPECT_EQ(again.NamedViews()[0].name, "南東から");
    EXPECT_TRUE(again.Image1Bitmap.image() == picture);
}

TEST_F(DocumentWindowTest, TheCaptionNamesTheFileAndMarksChanges) {
    DocumentUser user;
    TForm3& form = StartFor(user);
    const QString base = form.windowTitle();
    EXPECT_EQ(base, "ZEPRA 2024.09.25 [ BricsCAD ]");  // a user who never saves sees it as always
    Type(form.Edit4, "50");
    EXPECT_EQ(form.windowTitle(), base + " - 無題 *");
    user.file = Scene("house.scene");
    form.SaveClick();  // a new document is saved under a name
    EXPECT_EQ(form.windowTitle(), base + " - house.scene");
    form.CheckBox3->click();
    EXPECT_EQ(form.windowTitle(), base + " - house.scene *");
    form.CheckBox3->click();  // back to what the file holds
    EXPECT_EQ(form.windowTitle(), base + " - house.scene");
    // Only what the file holds counts: the camera views' scale does not.
    form.Edit1->setText("100");
    EXPECT_FALSE(form.DocumentModified());
}

// Each of 新規, 開く and the close asks before unsaved work goes, and each answer does its own.
TEST_F(DocumentWindowTest, UnsavedWorkIsAskedForAtNewOpenAndClose) {
    {
        DocumentUser user;
        TForm3& form = StartFor(user);
        form.Edit4->setText("50");
        user.answers = {Answer::Cancel};
        form.NewClick();
        EXPECT_EQ(Sorted(user.buttons.at(0)), Sorted({"保存", "保存しない", "キャンセル"}));
        EXPECT_EQ(form.Edit4->text(), "50");
        user.answers = {Answer::Discard};
        form.NewClick();
        EXPECT_EQ(form.Edit4->text(), "45");
        EXPECT_FALSE(form.DocumentModified());
        form.NewClick();  // nothing to lose: no question
        EXPECT_EQ(user.said.size(), 2u);
    }
    Close();
    {
        DocumentUser user;
        TForm3& form = StartFor(user);
        form.Edit4->setText("60");
        user.answers = {Answer::Save};
        user.file = Scene("kept.scene");
        form.NewClick();  // 保存 of a new document asks for the file, then 新規 goes on
        ASSERT_TRUE(ReadSceneFile(temp.File("kept.scene")));
        EXPECT_EQ(ReadSceneFile(temp.File("kept.scene"))->view.pan, 60);
        EXPECT_EQ(form.Edit4->text(), "45");
        form.Edit4->setText("70");
        user.answers = {Answer::Save};
        user.file.reset();  // and the file dialog is cancelled: the document stays
        form.NewClick();
        EXPECT_EQ(form.Edit4->text(), "70");
        // 開く: キャンセル keeps the window without a file dialog, 保存しない goes on to it.
        user.answers = {Answer::Cancel};
        user.file = Scene("kept.scene");
        form.OpenClick();
        EXPECT_EQ(form.Edit4->text(), "70");
        user.answers = {Answer::Discard};
        form.OpenClick();
        EXPECT_EQ(form.Edit4->text(), "60");
        EXPECT_EQ(form.DocumentPath(), Scene("kept.scene"));
    }
    Close();  // one window at a time: each registers the thread's message filter
    {
        DocumentUser user;
        TForm3& form = StartFor(user);
        form.show();
        form.Edit4->setText("80");
        user.answers = {Answer::Cancel};  // also the box's × and Escape
        EXPECT_FALSE(form.close());
        EXPECT_TRUE(form.isVisible());
        user.answers = {Answer::Discard};
        EXPECT_TRUE(form.close());
        EXPECT_EQ(user.said.size(), 2u);
    }
}

TEST_F(DocumentWindowTest, ADamagedFileIsRefusedWithTheReadersWordsAndNotOverwritten) {
    const QByteArray damaged = "ZEPRA-SCENE 2\nMaxHeight many\nEND\n";
    WriteFile(Scene("damaged.scene"), damaged);
    DocumentUser user;
    TForm3& form = StartFor(user);
    form.StartDocument({Scene("damaged.scene")});
    ASSERT_EQ(user.said.size(), 1u);
    EXPECT_TRUE(user.said[0].contains("damaged.scene")) << user.said[0].toStdString();
    EXPECT_TRUE(user.said[0].contains("2")) << "the line: " << user.said[0].toStdString();
    EXPECT_TRUE(form.DocumentPath().isEmpty());
    EXPECT_TRUE(form.scene.RightLines.empty());
    Build(form.scene);
    form.Edit4->setText("50");
    user.file.reset();  // 保存 asks for a name, and the user cancels it
    EXPECT_FALSE(form.SaveClick());
    EXPECT_EQ(ReadFile(Scene("damaged.scene")), damaged);
}

TEST_F(DocumentWindowTest, TheArgumentOfTheProgramOpensAtStart) {
    {
        DocumentUser user;
        TForm3& form = StartFor(user);
        Build(form.scene);
        user.file = Scene("開く 家.scene");
        form.SaveAsClick();
    }
    Close();
    DocumentUser user;
    TForm3& form = StartFor(user);
    form.StartDocument({Scene("開く 家.scene")});
    EXPECT_TRUE(user.said.empty());
    EXPECT_EQ(form.DocumentPath(), Scene("開く 家.scene"));
    EXPECT_EQ(form.scene.RightLines.size(), 3u);
    EXPECT_TRUE(form.windowTitle().endsWith(" - 開く 家.scene"));
}

TEST_F(DocumentWindowTest, RecentFilesKeepTheLastEightAndLetAMissingOneGo) {
    DocumentUser user;
    TForm3& form = StartFor(user);
    for (int i = 1; i <= 9; ++i) {
        user.file = Scene("s" + std::to_string(i) + ".scene");
        form.SaveAsClick();
    }
    std::vector<QString> expected;
    for (int i = 9; i >= 2; --i) expected.push_back(Scene("s" + std::to_string(i) + ".scene"));
    EXPECT_EQ(form.RecentFiles(), expected);
    ASSERT_EQ(form.menus.recentFiles->actions().size(), 8);
    EXPECT_TRUE(form.menus.recentFiles->actions()[0]->text().endsWith("s9.scene"));

    QFile::remove(Scene("s5.scene"));
    form.menus.recentFiles->actions()[4]->trigger();
    ASSERT_EQ(user.said.size(), 1u);
    EXPECT_TRUE(user.said[0].contains("s5.scene"));
    EXPECT_EQ(form.RecentFiles().size(), 7u);
    form.menus.recentFiles->actions()[6]->trigger();  // s2, there
    EXPECT_EQ(form.DocumentPath(), Scene("s2.scene"));
    EXPECT_EQ(form.RecentFiles().front(), Scene("s2.scene"));
    Close();
    // Kept in the settings file for the next run.
    EXPECT_EQ(Start().RecentFiles().front(), Scene("s2.scene"));
}

TEST_F(DocumentWindowTest, TheAutosaveFollowsChangesAndGoesAtASaveAndAtTheClose) {
    DocumentUser user;
    TForm3& form = StartFor(user);
    form.StartDocument({});
    const QString autosave = TempFile("zepra-autosave.scene");
    form.WriteAutosave();
    EXPECT_FALSE(QFile::exists(autosave));  // nothing to keep
    Build(form.scene);
    form.Edit4->setText("50");
    form.WriteAutosave();
    ASSERT_TRUE(QFile::exists(autosave));
    EXPECT_EQ(ReadSceneFile(autosave.toStdString())->scene.RightLines.size(), 3u);
    user.file = Scene("saved.scene");
    form.SaveClick();
    EXPECT_FALSE(QFile::exists(autosave));
    form.Edit4->setText("55");
    form.WriteAutosave();
    EXPECT_TRUE(QFile::exists(autosave));
    form.show();
    user.answers = {Answer::Discard};
    ASSERT_TRUE(form.close());
    EXPECT_FALSE(QFile::exists(autosave));
}

TEST_F(DocumentWindowTest, AnAutosaveLeftBehindIsOfferedAndRestoredAsUnsavedWork) {
    {
        DocumentUser user;
        TForm3& form = StartFor(user);
        form.StartDocument({});
        Build(form.scene);
        form.Edit4->setText("50");
        form.WriteAutosave();
    }
    Close();  // without a close, as a killed program
    {
        DocumentUser user;
        user.answers = {Answer::Discard};
        TForm3& form = StartFor(user);
        form.StartDocument({});
        ASSERT_EQ(user.buttons.size(), 1u);
        EXPECT_EQ(Sorted(user.buttons[0]), Sorted({"復元", "破棄"}));
        EXPECT_TRUE(form.scene.RightLines.empty());
        EXPECT_FALSE(QFile::exists(TempFile("zepra-autosave.scene")));
    }
    Close();
    {
        DocumentUser user;
        TForm3& form = StartFor(user);
        form.StartDocument({});
        Build(form.scene);
        form.Edit4->setText("50");
        form.WriteAutosave();
    }
    Close();
    DocumentUser user;
    user.answers = {Answer::Ok};  // 復元
    TForm3& form = StartFor(user);
    form.StartDocument({});
    EXPECT_EQ(form.scene.RightLines.size(), 3u);
    EXPECT_EQ(form.Edit4->text(), "50");
    EXPECT_TRUE(form.DocumentModified());
    EXPECT_TRUE(form.DocumentPath().isEmpty());
    EXPECT_TRUE(form.windowTitle().endsWith(" - 無題 *"));
}

TEST_F(DocumentWindowTest, TwoWindowsOfOneFolderKeepTwoAutosaves) {
    DocumentUser user;
    TForm3& first = StartFor(user);
    first.StartDocument({});
    TForm3 second(Files());
    Answer(second, user);
    second.StartDocument({});
    first.Edit4->setText("50");
    second.Edit4->setText("60");
    first.WriteAutosave();
    second.WriteAutosave();
    EXPECT_EQ(ReadSceneFile(temp.File("zepra-autosave.scene"))->view.pan, 50);
    EXPECT_EQ(ReadSceneFile(temp.File(AutosaveFileName(1).toStdString()))->view.pan, 60);
}

TEST_F(DocumentWindowTest, NamedViewsAreSavedAppliedRenamedAndDeletedInTheWindow) {
    DocumentUser user;
    TForm3& form = StartFor(user);
    Build(form.scene);
    Type(form.Edit4, "30");
    user.names = {"南"};
    form.menus.saveViewItem->trigger();
    const QImage south = form.Image1Bitmap.image().copy();
    form.CheckBox4->click();
    form.Edit4->setText("120");
    form.scene.CameraX = 4000;
    form.sectionDistanceBox->setText("10");
    user.names = {"北 & 上"};
    form.menus.saveViewItem->trigger();
    ASSERT_EQ(form.NamedViews().size(), 2u);

    // The menu lists them after 保存…; the first applied brings the camera, the angles, the
    // mode and the options back.
    QList<QAction*> items;
    for (QAction* item : form.menus.views->actions())
        if (!item->isSeparator() && !item->menu() && item != form.menus.saveViewItem) items << item;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1]->text(), "北 && 上");
    items[0]->trigger();
    EXPECT_EQ(form.Edit4->text(), "30");
    EXPECT_FALSE(form.CheckBox4->isChecked());
    EXPECT_EQ(form.scene.CameraX, -9000);
    EXPECT_EQ(form.sectionDistanceBox->text(), "1");
    EXPECT_TRUE(form.Image1Bitmap.image() == south);

    // A name in use asks before it replaces.
    user.names = {"南"};
    user.answers = {Answer::Cancel};
    form.SaveViewClick();
    EXPECT_TRUE(user.said.back().contains("置き換え"));
    EXPECT_EQ(form.NamedViews().size(), 2u);

    user.names = {"北"};
    form.menus.renameView->actions()[1]->trigger();
    EXPECT_EQ(form.NamedViews()[1].name, "北");
    user.names = {"北"};  // the name of the other view
    user.answers = {Answer::Ok};
    form.RenameViewClick(0);
    EXPECT_EQ(form.NamedViews()[0].name, "南");
    user.answers = {Answer::Yes};
    form.menus.deleteView->actions()[0]->trigger();
    ASSERT_EQ(form.NamedViews().size(), 1u);
    EXPECT_EQ(form.NamedViews()[0].name, "北");
    EXPECT_TRUE(form.DocumentModified());
}

TEST_F(DocumentWindowTest, AHundredAndMoreViewsGoThroughTheFile) {
    DocumentUser user;
    TForm3& form = StartFor(user);
    for (int i = 0; i < 120; ++i) {
        form.Edit4->setText(QString::number(i));
        user.names = {QString::fromUtf8("ビュー %1").arg(i)};
        form.SaveViewClick();
    }
    user.file = Scene("views.scene");
    ASSERT_TRUE(form.SaveAsClick());
    Close();
    TForm3& again = Start();
    ASSERT_TRUE(again.OpenDocument(Scene("views.scene")));
    ASSERT_EQ(again.NamedViews().size(), 120u);
    again.ApplyViewClick(77);
    EXPECT_EQ(again.Edit4->text(), "77");
}

}  // namespace
