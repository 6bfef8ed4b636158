// Renders the target-CAD dialog with a few entries off screen and saves it as a PNG.
// Usage: zepra_target_cad_screenshot <out.png>
#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "cadlink/dialog/TargetCADForm.h"

// Builds a throwaway list file, opens the form on it and saves a grab of the form; exits with 0
// when saved, 1 when saving fails, 2 on wrong usage.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out.png>\n", argv[0]);
        return 2;
    }
    // Has to precede QApplication, whose constructor loads the platform plugin; a value already
    // set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", ZEPRA_HEADLESS_QPA);
    QApplication app(argc, argv);
    // Declared before the form, so the folder is deleted only after the form is gone.
    QTemporaryDir folder;
    const QString listPath = folder.filePath(QString::fromUtf8(kTargetCadListFileName));
    WriteTargetCadList(listPath.toStdString(),
                       {"BricsCAD\tBricscadApp.AcadApplication", "ブリックスキャド V24\tBricscadApp.AcadApplication.24",
                        "作図ソフト A\tDraft.Application", "作図ソフト B\tSketch.Application"},
                       TextFileEncoding::Utf8Bom);
    std::string progId = "Draft.Application";
    TTargetCADForm form(listPath, progId, [](const QString&) {});
    form.show();
    // Qt takes the image format from the path's suffix, so an unknown suffix yields 1.
    return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
