// Program start: the application, the main window (its FormCreate runs as it is built), the
// target-CAD dialog kept hidden for the whole run, then the message loop.
#include <QApplication>

#include "AcadToushiUnit.h"
#include "AppTitle.h"
#include "Platform.h"
#include "TargetCADForm.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The application name, not the display name: Qt appends a display name to every caption.
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    // Waits on the CAD keep the window responsive.
    SetProcessMessagesHook([] { QCoreApplication::processEvents(); });

    const TForm3Files files = FilesBesideExecutable();
    TForm3 form(files);
    auto* dialog = new TTargetCADForm(files.targetCadListPath, form.TargetProgID,
                                      [&form](const QString& caption) { form.setWindowTitle(caption); }, &form);
    form.SetTargetCadDialog(dialog);
    form.show();
    return application.exec();
}
