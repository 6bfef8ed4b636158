// ファイル > 印刷…: the page of the last export choice, on the printer that the print dialog
// gives. Built only with Qt Print Support.
#include <QPrintDialog>
#include <QPrinter>

#include "AcadToushiUnit.h"
#include "export/PictureExport.h"

void TForm3::PrintClick() {
    const std::optional<ExportPicture> picture = PictureToExport();
    if (!picture) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(PageLayoutFor(exportChoice.page));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QString::fromUtf8("印刷"));
    ShowModal(dialog);
    if (dialog.result() != QDialog::Accepted) return ShowStatus(QString::fromUtf8("印刷を取り消しました"));
    try {
        PaintOnPage(printer, *picture, exportChoice.page);
        const QString where = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        ShowStatus(QString::fromUtf8("印刷しました: ") + where);
    } catch (const ExportError& e) {
        ShowStatus(QString::fromUtf8(e.what()));
    }
}
