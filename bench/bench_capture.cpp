// A capture of a large view after the user's pick: the exchange file that the CAD wrote
// (DXF 2000, 16 decimals, by the stand-in CAD's writer) read, flattened, placed in the
// world frame and recomputed into the main picture. Each stage is reported as a counter.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "workflows/CapturePlacement.h"
#include "projection/Drawing.h"
#include "cadsim/Dxf2000Writer.h"
#include "dxf/DxfFlatten.h"
#include "dxf/DxfReader.h"

namespace {

// A right elevation of 100,000 lines once flattened: 80,000 LINEs, 1,000 polylines of ten
// segments and 278 circles of 36 chords, spread over a 20 m by 10 m facade.
SimDrawing LargeElevation() {
    // A fixed seed, so that runs measure the same elevation.
    std::mt19937 random(20261216);
    std::uniform_real_distribution<double> x(0, 20000), y(0, 10000), step(-500, 500);
    SimDrawing drawing;
    drawing.layers.push_back({"0", 7, "CONTINUOUS"});
    // Braces evaluate left to right, so x is always drawn before y; a call with parentheses would
    // leave that order to the compiler.
    auto point = [&] { return SimPoint{x(random), y(random), 0}; };
    for (int i = 0; i < 80'000; ++i) {
        const SimPoint st = point();
        // Each end lies within 500 of its start in both directions, so some lines reach slightly
        // past the facade.
        drawing.entities.push_back({.shape = SimLine{st, {st.x + step(random), st.y + step(random), 0}}});
    }
    for (int i = 0; i < 1'000; ++i) {
        SimPolyline polyline;
        SimPoint at = point();
        // Eleven vertices make ten segments, each starting where the last one ended.
        for (int v = 0; v <= 10; ++v, at = {at.x + step(random), at.y + step(random), 0})
            polyline.vertices.push_back({at, 0});
        drawing.entities.push_back({.shape = polyline});
    }
    // 278 circles of 36 chords are 10,008 lines, which with 80,000 and 10,000 makes 100,008 in
    // all.
    for (int i = 0; i < 278; ++i) drawing.entities.push_back({.shape = SimCircle{point(), 300}});
    return drawing;
}

// Writes the file on the first call and afterwards returns the same path, which lets main find the
// file again to delete it.
const std::string& ExchangeFile() {
    static const std::string path = [] {
        const SimDrawing drawing = LargeElevation();
        // The selection lists entity indices; here it is every one, as if the user had picked the
        // whole view.
        SelectionSet all(drawing.entities.size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        std::string name =
            std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/zepra-bench-capture.dxf";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(name, std::ios::binary) << WriteDxf2000(drawing, all, 16);
        return name;
    }();
    return path;
}

// Works as a lap timer: it returns the time since start and moves start to now, so consecutive
// calls leave no gap between stages.
double MillisecondsSince(std::chrono::steady_clock::time_point& start) {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - start).count();
    start = now;
    return ms;
}

void CaptureAfterThePick(benchmark::State& state) {
    // Fetched before the loop so that making the file is not part of any stage.
    const std::string& file = ExchangeFile();
    double read = 0, flatten = 0, place = 0, recompute = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        // A new scene and canvas for each iteration, made before the clock starts, keep earlier
        // captures out of the result and their set-up out of the time.
        Scene scene;
        Canvas image1(kImage1Width, kImage1Height);
        DxfRecordArrays arrays;
        auto start = std::chrono::steady_clock::now();
        const auto begin = start;
        DxfRead(arrays, file);
        read += MillisecondsSince(start);
        // Has to come before placing, which is given DxfLines alone: polylines and circles reach
        // the scene only as the lines made here.
        FlattenForCapture(arrays);
        flatten += MillisecondsSince(start);
        // Building the layer map counts towards the placing stage.
        CaptureLayerMap layers(scene.Layers, arrays);
        PlaceCapturedLines(scene.RightLines, 0, CaptureView::Right, arrays.DxfLines, {0, 0, 0}, 0, scene.MaxHeight,
                           &layers);
        place += MillisecondsSince(start);
        Toushi(scene, ViewSettings{}, image1);
        recompute += MillisecondsSince(start);
        // The last lap left start at the end of the recompute, so this difference is the sum of
        // the four stages.
        state.SetIterationTime(std::chrono::duration<double>(start - begin).count());
        lines = scene.RightLines.size();
        benchmark::DoNotOptimize(image1);
    }
    const double n = double(state.iterations());
    state.counters["lines"] = double(lines);
    state.counters["file_mb"] = double(std::filesystem::file_size(file)) / 1e6;
    state.counters["read_ms"] = read / n;
    state.counters["flatten_ms"] = flatten / n;
    state.counters["place_ms"] = place / n;
    state.counters["recompute_ms"] = recompute / n;
    // The mean time of everything that follows the read.
    state.counters["after_read_ms"] = (flatten + place + recompute) / n;
}
BENCHMARK(CaptureAfterThePick)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The picture's labels need a QGuiApplication; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Runs after the benchmarks, since every repetition reads the same file.
    std::remove(ExchangeFile().c_str());
    return 0;
}
