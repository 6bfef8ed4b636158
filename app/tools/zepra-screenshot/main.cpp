// Shows the main window with the sample house captured and saves a picture of it for the
// README: zepra-screenshot <house.dxf> <out.png>. Settings and list files go to a temporary
// folder, so the program's own files beside the executable stay untouched.
#include <cstdio>

#include <QApplication>
#include <QTemporaryDir>

#include "AcadToushiUnit.h"
#include "AppTitle.h"
#include "SceneFromViews.h"

namespace {

// Base points of the three views in the sample drawing; the plan lies at the top of the walls.
void CaptureHouse(Scene& scene, const std::string& path)
{
    AddViewFromFile(scene, CaptureView::Right, path, {0, 0, 0}, 0);
    AddViewFromFile(scene, CaptureView::Left, path, {12000, 0, 0}, 0);
    AddViewFromFile(scene, CaptureView::Plan, path, {14000, 0, 0}, 2700);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    if (argc != 3) {
        std::fprintf(stderr, "usage: zepra-screenshot <house.dxf> <out.png>\n");
        return 2;
    }
    QTemporaryDir folder;
    TForm3 form({folder.filePath(QStringLiteral("zepra.ini")), folder.filePath(QStringLiteral("list.txt"))});
    CaptureHouse(form.scene, argv[1]);
    form.Toushi();
    form.ImageBase23Disp();
    form.show();
    QApplication::processEvents();
    if (!form.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
