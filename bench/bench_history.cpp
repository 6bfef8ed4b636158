// The undo history on a scene of a million lines: a hundred camera steps recorded, what they
// allocate beside the lines they share, and one undo and redo of a camera step and of a
// change of the lines.
//
//   bench_history     HeldPerStep: bytes that the history holds per camera step, beside the
//                     LineBytes of the scene that it shares (glibc's count of the heap)
#include <malloc.h>

#include <benchmark/benchmark.h>

#include "history/UndoHistory.h"

namespace {

// Bytes in use on the heap, those of large blocks mapped apart included.
double HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
}

constexpr std::size_t kMillion = 1'000'000;
constexpr int kSteps = 100;

Scene SceneOfLines(std::size_t n) {
    Scene scene;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = double(i % 10'000), v = double(i / 10'000);
        TLineSet& set = i % 3 == 0 ? scene.RightLines : i % 3 == 1 ? scene.LeftLines : scene.PlanLines;
        set.push_back({{u, v, 0}, {u + 300, v + 200, 2700}, std::int32_t(i % 3)});
    }
    return scene;
}

Snapshot Taken(const Scene& scene, const UndoHistory& history) {
    Snapshot snapshot = SnapshotOfScene(scene, &history.Present());
    snapshot.texts.cameraX = std::to_string(scene.CameraX);
    return snapshot;
}

// A hundred camera steps, each the snapshot that the window takes and its record.
void CameraSteps(benchmark::State& state) {
    Scene scene = SceneOfLines(kMillion);
    UndoHistory history;
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        history.Reset(SnapshotOfScene(scene, nullptr));
        const double before = HeapInUse();
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step) {
            scene.CameraX = -25000 + 100 * step;
            history.Record("カメラの移動", Taken(scene, history));
        }
        held = HeapInUse() - before;
        benchmark::DoNotOptimize(history.UndoCount());
    }
    state.counters["HeldPerStep"] = held / kSteps;
    state.counters["LineBytes"] = double(kMillion * sizeof(Tacline));
}

// Undo and redo of one camera step: the lines are compared, not copied.
void UndoRedoCameraStep(benchmark::State& state) {
    Scene scene = SceneOfLines(kMillion);
    UndoHistory history;
    history.Reset(SnapshotOfScene(scene, nullptr));
    scene.CameraX = -20000;
    history.Record("カメラの移動", Taken(scene, history));
    for (auto _ : state) {
        RestoreScene(*history.Undo(), scene);
        RestoreScene(*history.Redo(), scene);
    }
}

// Undo and redo of a cleared set of a third of the lines: the set is copied back each way.
void UndoRedoClear(benchmark::State& state) {
    Scene scene = SceneOfLines(kMillion);
    UndoHistory history;
    history.Reset(SnapshotOfScene(scene, nullptr));
    scene.RightLines.clear();
    history.Record("右立面の線の消去", Taken(scene, history));
    for (auto _ : state) {
        RestoreScene(*history.Undo(), scene);
        RestoreScene(*history.Redo(), scene);
    }
}

}  // namespace

BENCHMARK(CameraSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoRedoCameraStep)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoRedoClear)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
