// Program start: the application, the main window (its FormCreate runs as it is built), the
// target-CAD dialog kept hidden for the whole run, the document (an autosave to restore, the
// scene file that the first argument names), then the message loop.
#include <QApplication>
#include <QMessageBox>
#include <iostream>
#include <optional>
#include <string>

#include "AcadToushiUnit.h"
#include "AppTitle.h"
#include "ErrorReport.h"
#include "JapaneseQtTexts.h"
#include "TerminationRequest.h"
#include "cadlink/Connection.h"
#include "cadlink/OwnWindow.h"
#include "cadlink/Platform.h"
#include "cadlink/dialog/TargetCADForm.h"

namespace {

// At a logout nobody answers a box: what goes wrong while the window closes is said on the
// standard error, and unsaved work stays in the autosave. A dialog open over the window would
// keep the program running.
void CloseForTermination(TForm3& form) {
    SetErrorReportSink([](const QString& text) { std::cerr << text.toStdString() << std::endl; });
    form.CloseWithoutAsking();
    while (QWidget* dialog = QApplication::activeModalWidget())
        if (!dialog->close()) break;
}

}  // namespace

int main(int argc, char* argv[]) {
    TerminationRequest termination;  // first: a request while the program starts is kept
    // The thread joins COM's single-threaded apartment before Qt can choose for it.
    std::optional<AutomationThread> automation;
    std::string automationFailure;
    try {
        automation.emplace();
    } catch (const AutomationError& error) {
        automationFailure = error.what();
    }
    QApplication application(argc, argv);
    // The application name, not the display name: Qt appends a display name to every caption.
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    InstallJapaneseQtTexts();
    if (!automation) {
        QMessageBox::critical(nullptr, QString::fromUtf8(kApplicationTitle),
                              QString::fromUtf8("CAD と連携する準備ができません（" + automationFailure + "）．"));
        return 1;
    }
    // Waits on the CAD keep the window responsive.
    SetProcessMessagesHook([] { QCoreApplication::processEvents(); });

    const TForm3Files files = FilesBesideExecutable();
    TForm3 form(files);
    auto* dialog = new TTargetCADForm(
        files.targetCadListPath, form.TargetProgID, [&form](const QString& caption) { form.SetBaseCaption(caption); },
        &form);
    form.SetTargetCadDialog(dialog);
    // The link's own messages (an unknown ProgID) are plain OK boxes over the main window.
    SetConnectionMessageHandler([&form](const std::string& text) {
        QMessageBox::information(&form, QString::fromUtf8(kApplicationTitle), QString::fromStdString(text));
    });
    // Where our own windows come to the front in-process (off Windows); COM's road is Win32's.
    SetOwnWindowActivator([](WindowHandle handle) {
        QWidget* window = QWidget::find(static_cast<WId>(handle));
        if (!window) return;
        if (window->isMinimized()) window->showNormal();
        window->raise();
        window->activateWindow();
    });
    termination.OnRequest(form, [&form] { CloseForTermination(form); });
    form.show();
    // The boxes of the start (a restore, a file that cannot be read) come over the window.
    form.StartDocument(QApplication::arguments().mid(1));
    return application.exec();
}
