// One frame of a camera drag: the recompute and Image1 (Toushi) and both camera views
// (ImageBase23Disp), for scenes of many short lines on the three faces of a house; beside it
// the same frame drawn the plain way and the floor that no frame can go below.
//
//   bench_projection --benchmark_filter='Drag'   the frame, the plain frame and the floor
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

#include "projection/CameraControls.h"
#include "projection/DragPictures.h"
#include "projection/Drawing.h"
#include "projection/Projection.h"

namespace {

// The lines of a 10 x 8 x 6 m house drawn on its faces: mostly short segments (tiles,
// hatching, details), a tenth window and door frames, one in a hundred running along a whole
// wall or floor. Short lines cover a few pixels of Image1 and one or two of the camera views.
struct FaceStroke {
    double u0, v0, u1, v1;  // in the face's own axes
};

FaceStroke Stroke(std::size_t i, double width, double height, std::mt19937& random) {
    std::uniform_real_distribution<double> u(0, width), v(0, height);
    const double u0 = u(random), v0 = v(random);
    if (i % 100 == 0)  // an edge of the face, across its whole width or height
        return i % 200 == 0 ? FaceStroke{0, v0, width, v0} : FaceStroke{u0, 0, u0, height};
    const double reach = i % 10 == 1 ? 2000 : 300;
    std::uniform_real_distribution<double> step(-reach, reach);
    return {u0, v0, u0 + step(random), v0 + step(random)};
}

Scene HouseOfLines(std::size_t n) {
    std::mt19937 random(20240925);
    Scene scene;
    for (std::size_t i = 0; i < n; ++i) {
        const int face = int(i % 10);
        if (face < 4) {
            const FaceStroke s = Stroke(i / 10, 10000, 6000, random);
            scene.RightLines.push_back({{s.u0, 0, s.v0}, {s.u1, 0, s.v1}, 0});
        } else if (face < 7) {
            const FaceStroke s = Stroke(i / 10, 8000, 6000, random);
            scene.LeftLines.push_back({{0, s.u0, s.v0}, {0, s.u1, s.v1}, 1});
        } else {
            const FaceStroke s = Stroke(i / 10, 10000, 8000, random);
            scene.PlanLines.push_back({{s.u0, s.v0, 0}, {s.u1, s.v1, 0}, 2});
        }
    }
    return scene;
}

struct Pictures {
    Canvas image1{kImage1Width, kImage1Height};
    Canvas image2{kImage2Width, kImage2Height};
    Canvas image3{kImage3Width, kImage3Height};

    bool operator==(const Pictures& other) const {
        return image1.image() == other.image1.image() && image2.image() == other.image2.image() &&
               image3.image() == other.image3.image();
    }
};

// A frame drawn the plain way: every camera-view line drawn again, both computed sets rebuilt,
// and Image1 drawn from the set of the mode.
void DrawPlainFrame(Scene& scene, const ViewSettings& view, Pictures& pictures) {
    ImageBase23Disp(pictures.image2, pictures.image3, scene, view);
    RecomputeProjections(scene, view);
    ImageClear(pictures.image1);
    ImageDisp(pictures.image1, view.parallel ? scene.ParallelLines : scene.PerspLines,
              view.parallel ? colors::gray : colors::aqua, view);
}

// One move of the drag: the camera alternates between two marker positions, so that every
// frame has a new camera.
struct DragMove {
    Scene& scene;
    ViewSettings& view;
    int frame = 0;

    void Next() {
        scene.Image2Drag = true;
        view.pan = MoveCameraInPlanView(scene, 50 + frame % 2, 120).pan;
        ++frame;
    }
};

// Both positions of the drag, drawn by the drag and the plain way, must give the same pictures.
bool DragMatchesPlainFrames(const Scene& start, const ViewSettings& startView) {
    Scene scene = start;
    ViewSettings view = startView;
    DragMove move{scene, view};
    DragPictures drag;
    Pictures fast, plain;
    for (int k = 0; k < 2; ++k) {
        move.Next();
        drag.DrawFrame(scene, view, fast.image1, fast.image2, fast.image3);
        DrawPlainFrame(scene, view, plain);
        if (!(fast == plain)) return false;
    }
    return true;
}

// The floor of a frame: one pass that reads every line once and projects both points with a
// fixed rotation and one division each, keeping only a sum. No frame can do less.
struct Floor {
    TLineSet lines;

    explicit Floor(const Scene& scene) : lines(scene.RightLines) {
        for (const TLineSet* set : {&scene.LeftLines, &scene.PlanLines})
            lines.insert(lines.end(), set->begin(), set->end());
    }
    double Pass() const {
        const double r[9] = {0.7, -0.7, 0.1, 0.7, 0.7, 0.05, -0.1, 0.0, 0.99};
        double s = 0;
        for (const Tacline& l : lines) {
            for (const cadpt* p : {&l.stpt, &l.edpt}) {
                const double x = p->x + 25000, y = p->y + 25000, z = p->z - 1600;
                const double d = r[6] * x + r[7] * y + r[8] * z + 30000;
                s += (r[0] * x + r[1] * y + r[2] * z) / d + (r[3] * x + r[4] * y + r[5] * z) / d;
            }
        }
        return s;
    }
};

void DragFloor(benchmark::State& state) {
    const Floor floor(HouseOfLines(std::size_t(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(floor.Pass());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The drag as the main window runs it. This machine's speed drifts from minute to minute, so
// every frame is followed by a floor pass (untimed) and TimesFloor is the ratio of their sums.
void DragFrame(benchmark::State& state) {
    Scene scene = HouseOfLines(std::size_t(state.range(0)));
    ViewSettings view;
    Pictures pictures;
    Toushi(scene, view, pictures.image1);  // the computed set exists before a drag starts
    if (!DragMatchesPlainFrames(scene, view)) state.SkipWithError("the drag's pictures differ from the plain ones");
    const Floor floor(scene);
    DragPictures drag;
    DragMove move{scene, view};
    using Clock = std::chrono::steady_clock;
    Clock::duration frames{}, floors{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        move.Next();
        drag.DrawFrame(scene, view, pictures.image1, pictures.image2, pictures.image3);
        benchmark::DoNotOptimize(pictures.image1.image().constBits());
        state.PauseTiming();
        const Clock::time_point drawn = Clock::now();
        benchmark::DoNotOptimize(floor.Pass());
        floors += Clock::now() - drawn;
        frames += drawn - start;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["TimesFloor"] = std::chrono::duration<double>(frames) / std::chrono::duration<double>(floors);
}

// The drag's frame with Image1 at the size of a grown window: arguments lines, width, height
// (1400 x 900 a maximised window on a screen of 1600 x 1000, twice that at two device pixels
// a pixel).
void DragFrameAtSize(benchmark::State& state) {
    Scene scene = HouseOfLines(std::size_t(state.range(0)));
    ViewSettings view;
    Pictures pictures;
    pictures.image1 = Canvas(int(state.range(1)), int(state.range(2)));
    Toushi(scene, view, pictures.image1);
    DragPictures drag;
    DragMove move{scene, view};
    for (auto _ : state) {
        move.Next();
        drag.DrawFrame(scene, view, pictures.image1, pictures.image2, pictures.image3);
        benchmark::DoNotOptimize(pictures.image1.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same frames drawn the plain way, for the ratio in the same run.
void DragFramePlain(benchmark::State& state) {
    Scene scene = HouseOfLines(std::size_t(state.range(0)));
    ViewSettings view;
    Pictures pictures;
    DragMove move{scene, view};
    for (auto _ : state) {
        move.Next();
        DrawPlainFrame(scene, view, pictures);
        benchmark::DoNotOptimize(pictures.image1.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Recompute(benchmark::State& state) {
    Scene scene = HouseOfLines(std::size_t(state.range(0)));
    const ViewSettings view;
    RecomputeProjections(scene, view);
    for (auto _ : state) {
        RecomputeProjections(scene, view);
        benchmark::DoNotOptimize(scene.PerspLines.data());
    }
}

void DrawImage1(benchmark::State& state) {
    Scene scene = HouseOfLines(std::size_t(state.range(0)));
    const ViewSettings view;
    RecomputeProjections(scene, view);
    Canvas image1(kImage1Width, kImage1Height);
    for (auto _ : state) {
        ImageClear(image1);
        ImageDisp(image1, scene.PerspLines, colors::aqua, view);
        benchmark::DoNotOptimize(image1.image().constBits());
    }
}

void DrawCameraViews(benchmark::State& state) {
    const Scene scene = HouseOfLines(std::size_t(state.range(0)));
    Pictures pictures;
    for (auto _ : state) {
        ImageBase23Disp(pictures.image2, pictures.image3, scene, ViewSettings{});
        benchmark::DoNotOptimize(pictures.image2.image().constBits());
    }
}

// The median is the figure to watch; the minimum shows the frame without other load on the
// machine.
double Minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The three side by side, so that the ratios come from one run.
void DragRuns(benchmark::internal::Benchmark* b) {
    b->Arg(100'000)
        ->Arg(1'000'000)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ComputeStatistics("min", Minimum)
        ->ReportAggregatesOnly(true);
}
BENCHMARK(DragFloor)->Apply(DragRuns);
BENCHMARK(DragFrame)->Apply(DragRuns);
BENCHMARK(DragFramePlain)->Apply(DragRuns);
BENCHMARK(DragFrameAtSize)
    ->Args({100'000, kImage1Width, kImage1Height})
    ->Args({100'000, 1400, 900})
    ->Args({100'000, 2800, 1800})
    ->Args({1'000'000, kImage1Width, kImage1Height})
    ->Args({1'000'000, 1400, 900})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Recompute)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawImage1)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawCameraViews)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);  // the labels need fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
