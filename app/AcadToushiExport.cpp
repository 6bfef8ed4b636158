// ファイル > 書き出し…: the dialog through ShowModal, the file written by export/, the outcome
// on the status line.
#include <QDir>

#include "AcadToushiUnit.h"
#include "ExportDialog.h"
#include "export/PictureExport.h"
#include "usertexts/UserTexts.h"

namespace {

// Turns the current picture into the bytes of an SVG, PDF or PNG and writes them to the chosen
// path. ExportClick keeps the dialog's choice, has PictureToExport compute the lines afresh, and
// passes the picture through the function below to the file writer. PDF goes by the page, the
// other two by size and colours.
std::string ExportBytes(const ExportPicture& picture, const ExportChoice& choice) {
    switch (choice.format) {
    case ExportFormat::Svg: return SvgBytes(picture, choice.size, choice.colours);
    case ExportFormat::Pdf: return PdfBytes(picture, choice.page);
    case ExportFormat::Png: break;
    }
    return PngBytes(picture, choice.size, choice.colours);
}

}  // namespace

// Empty means that the reason is already on the status line, so the caller just returns.
std::optional<ExportPicture> TForm3::PictureToExport() {
    try {
        Toushi();  // as the insert does: the lines of the controls as they are now
        std::optional<ExportPicture> picture = PictureForExport(scene, CurrentView(), VisiblePieces(), pictureOptions,
                                                                {Image1Bitmap.width(), Image1Bitmap.height()});
        if (!picture) ShowStatus(QString::fromUtf8("書き出す線がありません（図を取り込んでください）"));
        return picture;
    } catch (const InsertHeightError& e) {
        ShowStatus(QString::fromUtf8(e.what()));
    } catch (const NonFinitePictureError& e) {
        ShowStatus(QString::fromStdString(NonFinitePictureText(e)));
    }
    return std::nullopt;
}

void TForm3::ExportClick() {
    ExportDialog dialog(exportChoice, this);
    ShowModal(dialog);
    if (dialog.result() != QDialog::Accepted) return;
    // Kept before anything can fail, so the next dialog starts from this choice even if nothing
    // was written.
    exportChoice = dialog.Choice();
    exportChoiceUsed_ = true;
    if (exportChoice.path.isEmpty())
        return ShowStatus(QString::fromUtf8("書き出すファイルの名前がありません。書き出しませんでした"));
    const std::optional<ExportPicture> picture = PictureToExport();
    if (!picture) return;
    const QString shownPath = QDir::toNativeSeparators(exportChoice.path);
    try {
        // The bytes are complete before the writer is called, so an error while making them leaves
        // an existing file untouched.
        WriteExportFile(exportChoice.path.toStdString(), ExportBytes(*picture, exportChoice));
        ShowStatus(QString::fromUtf8("書き出しました: ") + shownPath);
    } catch (const ExportError& e) {
        ShowStatus(QString::fromUtf8(e.what()));
    }
}
