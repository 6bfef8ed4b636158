#include "ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

#include "AppTitle.h"

namespace {

ErrorReportSink& InstalledSink() {
    static ErrorReportSink sink;
    return sink;
}

void ShowErrorBox(const QString& text) {
    // Parented to the active window so that the box stays above our topmost main window.
    QMessageBox::critical(QApplication::activeWindow(), QString::fromUtf8(kApplicationTitle), text);
}

}  // namespace

void SetErrorReportSink(ErrorReportSink sink) { InstalledSink() = std::move(sink); }

void ReportError(const QString& text) {
    if (InstalledSink())
        InstalledSink()(text);
    else
        ShowErrorBox(text);
}
