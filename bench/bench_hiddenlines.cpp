// Image1's frame with hidden lines beside the wireframe frame, as a camera drag draws it: for
// the sample house and for a town of 100,000 lines in 2,000 panels. The panels are found once
// (a capture); each frame checks that the views' lines are still those it found them in.
//
//   bench_hiddenlines --benchmark_filter='Frame'   both frames for both scenes
//   bench_hiddenlines --benchmark_filter='Panels'  finding the town's panels (once per capture),
//                                                  100,000 and 1,000,000 lines
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <array>
#include <cstdlib>
#include <vector>

#include "hiddenlines/HiddenLines.h"
#include "outlines/Outlines.h"
#include "projection/Drawing.h"
#include "projection/PictureLines.h"
#include "workflows/SceneFromViews.h"

namespace {

// The sample house, placed as its notes say, seen from the default camera.
Scene SampleHouse() {
    Scene scene;
    const std::string samples = ZEPRA_SAMPLES_DIR;
    AddViewFromFile(scene, CaptureView::Right, samples + "/house-right.dxf", {0, 0, 0}, 0);
    AddViewFromFile(scene, CaptureView::Left, samples + "/house-left.dxf", {12000, 0, 0}, 0);
    AddViewFromFile(scene, CaptureView::Plan, samples + "/house-plan.dxf", {14000, 0, 0}, 0);
    return scene;
}

// One facade of 50 lines in its drawing's axes (along, up): its outline, two floor lines from
// side to side, and eleven windows.
void AddFacade(std::vector<std::array<double, 4>>& strokes, double at) {
    constexpr double w = 6000, h = 9000;
    const auto rectangle = [&](double u0, double v0, double u1, double v1) {
        strokes.push_back({at + u0, v0, at + u1, v0});
        strokes.push_back({at + u1, v0, at + u1, v1});
        strokes.push_back({at + u1, v1, at + u0, v1});
        strokes.push_back({at + u0, v1, at + u0, v0});
    };
    rectangle(0, 0, w, h);
    strokes.push_back({at, 3000, at + w, 3000});
    strokes.push_back({at, 6000, at + w, 6000});
    for (int i = 0; i < 11; ++i) {
        const double u = 300 + (i % 4) * 1400, v = 800 + (i / 4) * 3000;
        rectangle(u, v, u + 900, v + 1500);
    }
}

// Facades of 50 lines in rows across y and as many across x, each row of 25 facades and 5,000
// behind the last, in front of the camera at (-25000, -25000, 1600). 40 rows: 2,000 facades,
// 100,000 lines.
Scene Town(int rows = 40) {
    Scene scene;
    std::vector<std::array<double, 4>> strokes;
    for (int f = 0; f < 25; ++f) AddFacade(strokes, f * 8000.0);
    for (int row = 0; row < rows; ++row) {
        const double d = 2500 + row * 5000.0;
        for (const auto& s : strokes) {
            scene.RightLines.push_back({{s[0], d, s[1]}, {s[2], d, s[3]}, 0});
            scene.LeftLines.push_back({{d, s[0], s[1]}, {d, s[2], s[3]}, 1});
        }
    }
    return scene;
}

// The wireframe frame of a drag: Image1 projected and drawn.
struct WireframeFrame {
    PictureLines picture;

    void Draw(Scene& scene, const ViewSettings& view, Canvas& image1) {
        ProjectPicture(scene, view, picture);
        ImageClear(image1);
        DrawPicture(image1, picture, colors::aqua);
    }
};

// The same frame with hidden lines: the computed set kept for the pieces, the pieces drawn
// framed as the whole set; at the window's section distance, which cuts nothing from outside.
struct HiddenLineFrame {
    const PictureOptions options;
    ScenePanels panels;
    PictureLines whole, visible;
    TLineSet computed, pieces;
    std::vector<VisibleSpan> spans;

    void Draw(Scene& scene, const ViewSettings& view, Canvas& image1) {
        panels.Update(scene);
        ProjectPicture(scene, view, whole, &computed);
        FindVisibleSpans(scene, view, panels.panels(), computed, spans, options.sectionDistance);
        VisiblePieces(scene, view, computed, spans, pieces, options.sectionDistance);
        CollectPicture(pieces, view, visible);
        visible.box = whole.box;
        ImageClear(image1);
        DrawPicture(image1, visible, colors::aqua);
    }
};

Scene SceneNamed(int which) { return which == 0 ? SampleHouse() : Town(); }

// Each frame moves the camera, between two places a metre apart.
template <class Frame>
void DragFrames(benchmark::State& state) {
    Scene scene = SceneNamed(int(state.range(0)));
    const ViewSettings view;
    Canvas image1(kImage1Width, kImage1Height);
    Frame frame;
    frame.Draw(scene, view, image1);  // the panels of the capture, before the drag
    int move = 0;
    for (auto _ : state) {
        scene.CameraX = kDefaultCameraX + 1000 * (move++ % 2);
        frame.Draw(scene, view, image1);
        benchmark::DoNotOptimize(image1.image().constBits());
    }
    state.SetLabel(state.range(0) == 0 ? "sample house" : "town, 100000 lines");
}

void WireframeDragFrame(benchmark::State& state) { DragFrames<WireframeFrame>(state); }
void HiddenLineDragFrame(benchmark::State& state) { DragFrames<HiddenLineFrame>(state); }

// Once per capture: linear in the lines (400 rows are a million lines in 20,000 panels).
void TownPanels(benchmark::State& state) {
    const int rows = int(state.range(0));
    const Scene town = Town(rows);
    for (auto _ : state) {
        ScenePanels panels;
        panels.Update(town);
        benchmark::DoNotOptimize(panels.panels().data());
        if (panels.panels().size() != std::size_t(rows) * 50) state.SkipWithError("a panel per facade");
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(InputLineCount(town)));
}

BENCHMARK(WireframeDragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HiddenLineDragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TownPanels)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
