// Shows the main window and saves a picture of it for the README:
//   zepra-screenshot [--isometric] [--inside] [--hidden] [--size WxH] <house.dxf> <out.png>
//                                         the sample house captured; with --isometric after
//                                         投影図 and 等角, with --inside from a camera in the
//                                         house, with --hidden with 隠線 on, with --size in a
//                                         window of that client size (as large as a screen)
//   zepra-screenshot --empty <out.png>                     the window as a user first meets it
// Settings and list files go to a temporary folder, so the program's own files beside the
// executable stay untouched.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "AcadToushiUnit.h"
#include "AppTitle.h"
#include "CameraViewGeometry.h"
#include "workflows/SceneFromViews.h"

namespace {

// The sample sheet holds all three views; a user selects one view's objects at a time, which
// here means keeping the lines that land inside the house once the view is placed.
struct WorldBox {
    double minX, maxX, minY, maxY;
    bool Holds(const cadpt& p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

void CaptureOneView(Scene& scene, CaptureView view, const std::string& path, const cadpt& base, WorldBox house) {
    TLineSet& lines = CaptureLineSet(scene, view);
    AddViewFromFile(scene, view, path, base, 0);
    std::erase_if(lines, [&](const Tacline& line) { return !house.Holds(line.stpt) || !house.Holds(line.edpt); });
}

// Base points and numbers as a user captures the sample house (samples/house.md).
void CaptureHouse(Scene& scene, const std::string& path) {
    constexpr double kAny = 1e9;
    CaptureOneView(scene, CaptureView::Right, path, {0, 0, 0}, {0, 6000, -kAny, kAny});
    CaptureOneView(scene, CaptureView::Left, path, {12000, 0, 0}, {-kAny, kAny, 0, 4000});
    CaptureOneView(scene, CaptureView::Plan, path, {14000, 0, 0}, {0, 6000, 0, 4000});
}

enum class Picture { House, Isometric, Empty };

struct Request {
    Picture picture = Picture::House;
    const char* house = nullptr;
    const char* output = nullptr;
    bool hiddenLines = false;   // 隠線 on
    bool inside = false;        // the camera in the house
    std::optional<QSize> size;  // the window's client size; the designed one when not given
};

// "WxH", each side a whole number up to that of a large screen.
std::optional<QSize> ParseSize(std::string_view text) {
    constexpr int kLargestSide = 16384;
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto side = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size() || value < 1 || value > kLargestSide)
            return std::nullopt;
        return value;
    };
    const std::optional<int> width = side(text.substr(0, x)), height = side(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return QSize(*width, *height);
}

// Standing in the north-east of the house, looking back at the two captured walls.
void StandInside(TForm3& form) {
    form.scene.CameraX = 5200;
    form.scene.CameraY = 3400;
    form.scene.CameraZ = 1500;
    PlaceCameraMarkers(form.scene);
    form.Edit4->setText(QStringLiteral("215"));
    form.Edit4Change();
    form.ImageBase23Disp();
}

bool ReadRequest(int argc, char* argv[], Request& request) {
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--isometric") == 0)
            request.picture = Picture::Isometric;
        else if (std::strcmp(argv[i], "--empty") == 0)
            request.picture = Picture::Empty;
        else if (std::strcmp(argv[i], "--hidden") == 0)
            request.hiddenLines = true;
        else if (std::strcmp(argv[i], "--inside") == 0)
            request.inside = true;
        else if (std::strcmp(argv[i], "--size") == 0) {
            if (++i == argc || !(request.size = ParseSize(argv[i]))) return false;
        } else
            files.push_back(argv[i]);
    }
    const std::size_t wanted = request.picture == Picture::Empty ? 1 : 2;
    if (files.size() != wanted) return false;
    request.house = wanted == 2 ? files[0] : nullptr;
    request.output = files.back();
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    Request request;
    if (!ReadRequest(argc, argv, request)) {
        std::fprintf(stderr,
                     "使い方: zepra-screenshot [--isometric] [--inside] [--hidden] [--size WxH] <house.dxf> <out.png>\n"
                     "        zepra-screenshot --empty <out.png>\n");
        return 2;
    }
    QTemporaryDir folder;
    TForm3 form(FilesBeside(folder.filePath(QStringLiteral("zepra"))));
    if (request.house) {
        CaptureHouse(form.scene, request.house);
        form.Toushi();
        form.ImageBase23Disp();
    }
    if (request.inside) StandInside(form);
    if (request.hiddenLines) form.hiddenLinesBox->click();
    if (request.picture == Picture::Isometric) {
        // As the user does it: the projection switch first, which enables 等角.
        form.CheckBox4->click();
        form.SpeedButton4->click();
    }
    form.show();
    // The window no smaller than designed; Image1 is drawn anew at the size it takes.
    if (request.size) form.resize(*request.size);
    QApplication::processEvents();
    if (!form.grab().save(QString::fromLocal8Bit(request.output), "PNG")) {
        std::fprintf(stderr, "画像を書けません: %s\n", request.output);
        return 1;
    }
    return 0;
}
