// Shows the main window with the sample house captured and saves a picture of it for the
// README: zepra-screenshot <house.dxf> <out.png>. Settings and list files go to a temporary
// folder, so the program's own files beside the executable stay untouched.
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>

#include "AcadToushiUnit.h"
#include "AppTitle.h"
#include "SceneFromViews.h"

namespace {

// The sample sheet holds all three views; a user selects one view's objects at a time, which
// here means keeping the lines that land inside the house once the view is placed.
struct WorldBox {
    double minX, maxX, minY, maxY;
    bool Holds(const cadpt& p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

void CaptureOneView(Scene& scene, CaptureView view, const std::string& path, const cadpt& base, WorldBox house)
{
    TLineSet& lines = CaptureLineSet(scene, view);
    AddViewFromFile(scene, view, path, base, 0);
    std::erase_if(lines, [&](const Tacline& line) { return !house.Holds(line.stpt) || !house.Holds(line.edpt); });
}

// Base points and numbers as a user captures the sample house (samples/house.md).
void CaptureHouse(Scene& scene, const std::string& path)
{
    constexpr double kAny = 1e9;
    CaptureOneView(scene, CaptureView::Right, path, {0, 0, 0}, {0, 6000, -kAny, kAny});
    CaptureOneView(scene, CaptureView::Left, path, {12000, 0, 0}, {-kAny, kAny, 0, 4000});
    CaptureOneView(scene, CaptureView::Plan, path, {14000, 0, 0}, {0, 6000, 0, 4000});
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
    TForm3 form(FilesBeside(folder.filePath(QStringLiteral("zepra"))));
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
