// A window to be killed: started as the program starts it, on a program folder given, it
// captures the right view from the running cadsim of a ProgID given (the distance prompt
// answered with 0), waits until its autosave is written, says "autosaved <lines>" on its
// standard output and then runs until it is killed.
//
//   zepra_autosave_victim <program folder> <ProgID>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <iostream>

#include "AcadToushiUnit.h"
#include "AutosaveSlot.h"
#include "ErrorReport.h"
#include "ToushiUnit2.h"
#include "cadlink/Platform.h"

namespace {

// What no box of this run is to say; said, the run ends without its line.
[[noreturn]] void Unexpected(const QString& what) {
    std::cerr << what.toStdString() << std::endl;
    std::exit(2);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", ZEPRA_HEADLESS_QPA);
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) Unexpected(QStringLiteral("usage: zepra_autosave_victim <program folder> <ProgID>"));
    SetErrorReportSink(Unexpected);
    SetProcessMessagesHook([] { QCoreApplication::processEvents(); });

    TForm3 form(FilesBeside(QDir(arguments[1]).filePath(QStringLiteral("zepra"))));
    form.TargetProgID = arguments[2].toStdString();
    form.ShowMessageBox = [](QMessageBox& box) -> int { Unexpected(box.text()); };
    form.ShowPrompt = [](TForm4& prompt) {
        prompt.Edit1->setText(QStringLiteral("0"));
        return int(QDialog::Accepted);
    };
    form.show();
    form.StartDocument({});
    form.Button1->click();  // 右立面: back once cadsim's user has picked the base point
    if (form.scene.RightLines.empty()) Unexpected(QStringLiteral("nothing captured: ") + form.StatusText());

    const QString autosave = QDir(arguments[1]).filePath(AutosaveFileName(0));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!QFileInfo::exists(autosave)) return;
        poll.stop();
        std::cout << "autosaved " << form.scene.RightLines.size() << std::endl;
    });
    poll.start(20);
    return application.exec();
}
