// ファイル > 書き出し… and 印刷…: a scripted dialog in place of the user, the file that comes
// of it, what the status line says and what zepra.ini keeps.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#if ZEPRA_WITH_PRINT
#include <QPrintDialog>
#include <QPrinter>
#endif

#include "WindowFixture.h"

namespace {

// Runs the export and print actions of the file menu from the click to the result, with a script
// in place of the user at the modal dialog. A test starts a window, mostly gives it a wall to
// draw, installs its answer in form.ShowModal and triggers the action, then looks at the file, the
// status line and the collected reports. The answer has to be installed before the trigger,
// because the dialog is answered while the trigger runs. What outlives a window is checked by
// closing it and starting another.
class ExportWindowTest : public WindowTest {
protected:
    // A wall 6000 wide and 3000 high, in front of the default camera.
    static void BuildWall(TForm3& form) {
        // The four edges form a closed rectangle in the plane y = 0, each starting where the one
        // before it ends.
        form.scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0},
                                 {{6000, 0, 0}, {6000, 0, 3000}, 0},
                                 {{6000, 0, 3000}, {0, 0, 3000}, 0},
                                 {{0, 0, 3000}, {0, 0, 0}, 0}};
    }
    // The dialog answered by script: fill sets its controls, then OK (or Cancel).
    void AnswerExportDialog(TForm3& form, std::function<void(ExportDialog&)> fill, bool ok = true) {
        // fill and ok are captured by value because the handler runs after this method has
        // returned. What fill itself refers to must still live at the trigger. The handler stays
        // installed until another one replaces it.
        form.ShowModal = [this, fill, ok](QDialog& dialog) {
            // A cast to a reference throws on any other kind of dialog, so dialogsShown counts
            // export dialogs only.
            auto& exportDialog = dynamic_cast<ExportDialog&>(dialog);
            ++dialogsShown;
            fill(exportDialog);
            ok ? exportDialog.accept() : exportDialog.reject();
        };
    }
    int dialogsShown = 0;
};

TEST_F(ExportWindowTest, TheFileMenuHoldsExportAndPrintBeforeQuit) {
    TForm3& form = Start();
    QStringList texts;
    // Separators are written as "-", so the grouping of the entries is compared along with their
    // texts.
    for (const QAction* action : form.menus.file->actions()) texts << (action->isSeparator() ? "-" : action->text());
    const QStringList last =
        ZEPRA_WITH_PRINT ? QStringList{"ファイルから取り込む", "-", "書き出し(&E)…", "印刷(&P)…", "-", "終了(&X)"}
                         : QStringList{"ファイルから取り込む", "-", "書き出し(&E)…", "-", "終了(&X)"};
    // Only the tail of the menu is compared, so entries further up may change freely. A shorter
    // menu would make the start index below negative, hence the ASSERT.
    ASSERT_GE(texts.size(), last.size());
    EXPECT_EQ(texts.mid(texts.size() - last.size()), last);
    if (form.menus.printPicture) {
        EXPECT_EQ(form.menus.printPicture->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }
}

TEST_F(ExportWindowTest, ExportWritesThePngThatTheDialogAsksFor) {
    TForm3& form = Start();
    BuildWall(form);
    const QString path = TempFile("透視図 1");  // the format's extension is added
    AnswerExportDialog(form, [&](ExportDialog& dialog) {
        dialog.widthBox->setValue(900);
        dialog.heightBox->setValue(500);
        dialog.pathBox->setText(path);
    });
    form.menus.exportPicture->trigger();
    ASSERT_EQ(dialogsShown, 1);
    const QImage image(path + ".png");
    ASSERT_EQ(image.size(), QSize(900, 500));
    // Counts pixels darker than middle grey: a blank white page would give 0, and the wall's
    // outline must give more than 800 of the 450000.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 800);
    EXPECT_EQ(form.StatusText(), "書き出しました: " + QDir::toNativeSeparators(path + ".png"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(ExportWindowTest, ThePdfsPageAndTheChoiceAreKeptInTheSettingsOnceUsed) {
    TForm3& form = Start();
    BuildWall(form);
    Close();
    // Read after the close, so that anything written as the window ends would show here too.
    EXPECT_FALSE(SavedSettings().contains("[Export]")) << "never used: the file stays as it was";

    TForm3& again = Start();
    BuildWall(again);
    const QString path = TempFile("wall.pdf");
    AnswerExportDialog(again, [&](ExportDialog& dialog) {
        // Looked up by the format's value, so the order of the list does not matter; paper and
        // orientation below go by position.
        dialog.formatBox->setCurrentIndex(dialog.formatBox->findData(static_cast<int>(ExportFormat::Pdf)));
        dialog.paperBox->setCurrentIndex(1);        // A3
        dialog.orientationBox->setCurrentIndex(1);  // 横
        // With fitting off the given scale counts: 3000 / 50 makes the wall 60 mm high, well
        // inside a landscape A3 sheet.
        dialog.fitToPaperBox->setChecked(false);
        dialog.scaleBox->setValue(50);  // the wall is 120 mm wide at 1:50
        dialog.lineWidthBox->setValue(0.5);
        dialog.pathBox->setText(path);
    });
    again.menus.exportPicture->trigger();
    EXPECT_TRUE(ReadFile(path).startsWith("%PDF-"));
    EXPECT_EQ(again.StatusText(), "書き出しました: " + QDir::toNativeSeparators(path));
    Close();

    TForm3& third = Start();
    EXPECT_EQ(third.exportChoice.format, ExportFormat::Pdf);
    EXPECT_EQ(third.exportChoice.page.paper, PaperSize::A3);
    EXPECT_TRUE(third.exportChoice.page.landscape);
    EXPECT_EQ(third.exportChoice.page.scale, 50);
    // 0.5 has an exact binary form, so comparing with == is sound after the trip through the
    // settings.
    EXPECT_EQ(third.exportChoice.page.lineWidth, 0.5);
    EXPECT_EQ(third.exportChoice.path, path);
}

TEST_F(ExportWindowTest, WhyNothingWasWrittenGoesToTheStatusLine) {
    TForm3& form = Start();
    // No wall is built yet, so the refusal comes from the empty scene and not from the path.
    const QString path = TempFile("none.png");
    AnswerExportDialog(form, [&](ExportDialog& dialog) { dialog.pathBox->setText(path); });
    form.menus.exportPicture->trigger();
    EXPECT_EQ(form.StatusText(), "書き出す線がありません（図を取り込んでください）");

    BuildWall(form);
    AnswerExportDialog(form, [&](ExportDialog& dialog) {
        dialog.formatBox->setCurrentIndex(dialog.formatBox->findData(static_cast<int>(ExportFormat::Pdf)));
        dialog.fitToPaperBox->setChecked(false);
        dialog.scaleBox->setValue(10);  // the perspective at the wall's real height: 300 mm
        dialog.pathBox->setText(path);
    });
    form.menus.exportPicture->trigger();
    // Checked in two pieces around the picture's width, which is left open; the height is fixed by
    // 3000 / 10 = 300 mm.
    EXPECT_TRUE(form.StatusText().startsWith("この尺度では絵が ")) << form.StatusText().toStdString();
    EXPECT_TRUE(form.StatusText().contains(" × 300 mm になり、")) << form.StatusText().toStdString();

    AnswerExportDialog(form, [&](ExportDialog& dialog) {
        // Set back explicitly, so this case does not depend on the PDF chosen in the dialog
        // before.
        dialog.formatBox->setCurrentIndex(dialog.formatBox->findData(static_cast<int>(ExportFormat::Png)));
        // The folder is never created, so the file cannot be opened for writing.
        dialog.pathBox->setText(TempFile("no folder/x.png"));
    });
    form.menus.exportPicture->trigger();
    EXPECT_TRUE(form.StatusText().startsWith("ファイルを書けません: ")) << form.StatusText().toStdString();

    // A known text is planted first: any message from the cancelled export would replace it.
    form.ShowStatus("before");
    AnswerExportDialog(
        form, [&](ExportDialog& dialog) { dialog.pathBox->setText(path); }, false);
    form.menus.exportPicture->trigger();
    EXPECT_EQ(form.StatusText(), "before") << "a cancelled dialog writes nothing and says nothing";
    // Covers the two refused exports above as well, since they named the same path.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(reports.empty());
}

#if ZEPRA_WITH_PRINT
// The print dialog answered with a PDF file as its printer, which any machine has.
TEST_F(ExportWindowTest, PrintPaintsThePageOnThePrinterOfTheDialog) {
    TForm3& form = Start();
    BuildWall(form);
    const QString path = TempFile("printed.pdf");
    form.ShowModal = [&](QDialog& dialog) {
        auto& print = dynamic_cast<QPrintDialog&>(dialog);
        // Looked at before the accept, so this is the page size the window itself prepared.
        EXPECT_EQ(print.printer()->pageLayout().pageSize().id(), QPageSize::A4);
        print.accept();  // which applies the dialog's own choice of printer to the printer
        print.printer()->setOutputFileName(path);
    };
    form.menus.printPicture->trigger();
    EXPECT_TRUE(ReadFile(path).startsWith("%PDF-"));
    EXPECT_EQ(form.StatusText().toStdString(), ("印刷しました: " + path).toStdString());

    // The same window prints again, so the status line must change from the success message to the
    // cancellation.
    form.ShowModal = [](QDialog& dialog) { dialog.reject(); };
    form.menus.printPicture->trigger();
    EXPECT_EQ(form.StatusText(), "印刷を取り消しました");
    EXPECT_TRUE(reports.empty());
}
#endif

}  // namespace
