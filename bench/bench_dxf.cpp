// DXF core speed: reading a 50 MB drawing, flattening a million circles and arcs, and
// writing lines into the insert's output list.
//
//   bench_dxf                                   all of them
//   bench_dxf --benchmark_filter=PeakMemory     the read's peak memory alone, in a fresh process
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>

#include "BenchDrawing.h"
#include "dxf/DxfFlatten.h"
#include "dxf/DxfReader.h"
#include "dxf/DxfTextDecode.h"
#include "dxf/DxfWriter.h"

namespace {

using bench::Drawing;

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

// Peak resident memory of one read above what the process held before it. Linux resets the
// peak (VmHWM) when 5 is written to clear_refs.
void BM_DxfReadPeakMemory(benchmark::State& state) {
    const std::string path = Drawing().Path().string();
    const auto bytes = static_cast<double>(std::filesystem::file_size(path));
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKilobytes("VmRSS:");
        state.ResumeTiming();
        DxfRecordArrays arrays;
        DxfRead(arrays, path);
        state.PauseTiming();
        const long peak = StatusKilobytes("VmHWM:");
        state.counters["PeakGrowthMB"] = (peak - before) / 1024.0;
        state.counters["PeakGrowthPerFileSize"] = (peak - before) * 1024.0 / bytes;
        state.counters["FileMB"] = bytes / (1 << 20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DxfReadPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DxfRead(benchmark::State& state) {
    const std::string path = Drawing().Path().string();
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    std::size_t records = 0;
    for (auto _ : state) {
        DxfRecordArrays arrays;
        DxfRead(arrays, path);
        records =
            arrays.DxfLines.size() + arrays.DxfPolylines.size() + arrays.DxfCircles.size() + arrays.DxfArcs.size();
        benchmark::DoNotOptimize(arrays);
    }
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
    state.counters["Entities"] = static_cast<double>(records);
}
BENCHMARK(BM_DxfRead)->Unit(benchmark::kMillisecond);

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Bit-exact fingerprints of what a benchmark made, checked against the values of the plain
// code, so that a faster road cannot pass with different lines or bytes.
constexpr std::uint64_t kFingerprintStart = 14695981039346656037ull;

std::uint64_t MixWord(std::uint64_t hash, std::uint64_t word) { return (hash ^ word) * 1099511628211ull; }

std::uint64_t MixNumber(std::uint64_t hash, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    return MixWord(hash, bits);
}

std::uint64_t MixPoint(std::uint64_t hash, const TAcadPoint& p) {
    return MixNumber(MixNumber(MixNumber(hash, p.x), p.y), p.z);
}

std::uint64_t LinesFingerprint(std::uint64_t hash, const std::vector<TAcadLineBlk>& lines) {
    for (const TAcadLineBlk& line : lines) hash = MixPoint(MixPoint(hash, line.st), line.ed);
    return hash;
}

std::uint64_t BytesFingerprint(std::string_view bytes) {
    std::uint64_t hash = kFingerprintStart;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        hash = MixWord(hash, word);
    }
    for (; i < bytes.size(); ++i) hash = MixWord(hash, static_cast<unsigned char>(bytes[i]));
    return MixWord(hash, bytes.size());
}

// A million circles and arcs (half each, arcs of any sweep) in batches of 10000 entities,
// so that the made lines fit in memory. Timed: the CPU time of the flattening calls alone,
// because on a shared machine wall time measures the neighbours. Each batch writes into
// the space of the one before, so the first touch of fresh memory (the system's page
// faults) is not counted.
constexpr int kFlattenEntities = 1'000'000;
constexpr int kFlattenBatch = 10'000;

// One batch: half circles, half arcs of any sweep, the same every time.
DxfRecordArrays FlattenBatch() {
    constexpr int kBatch = kFlattenBatch;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0, 100000);
    std::uniform_real_distribution<double> angle(0, 360);
    DxfRecordArrays batch;
    const TDxfName window = batch.DxfNames.Intern("WINDOW");
    const TDxfName door = batch.DxfNames.Intern("DOOR");
    for (int i = 0; i < kBatch / 2; ++i) {
        TCircleBlk circle;
        circle.layer = window;
        circle.center = {coordinate(random), coordinate(random), 0};
        circle.hankei = 400;
        batch.DxfCircles.push_back(circle);
        TArcBlk arc;
        arc.layer = door;
        arc.center = {coordinate(random), coordinate(random), 0};
        arc.hankei = 900;
        arc.st = angle(random);
        arc.ed = angle(random);
        batch.DxfArcs.push_back(arc);
    }
    return batch;
}

void BM_FlattenMillionCirclesAndArcs(benchmark::State& state) {
    constexpr int kEntities = kFlattenEntities;
    constexpr int kBatch = kFlattenBatch;
    DxfRecordArrays batch = FlattenBatch();
    constexpr std::uint64_t kPlainFingerprint = 0xa7a0b07467632e0d;
    std::size_t lines = 0;
    for (auto _ : state) {
        double seconds = 0;
        lines = 0;
        std::uint64_t fingerprint = kFingerprintStart;
        for (int done = 0; done < kEntities; done += kBatch) {
            batch.DxfLines.clear();
            const double start = ThreadCpuSeconds();
            FlattenForCapture(batch);
            seconds += ThreadCpuSeconds() - start;
            lines += batch.DxfLines.size();
            fingerprint = LinesFingerprint(fingerprint, batch.DxfLines);
        }
        state.SetIterationTime(seconds);
        if (fingerprint != kPlainFingerprint) {
            state.SkipWithError("the lines differ from the plain flattening's");
            break;
        }
    }
    state.counters["Lines"] = static_cast<double>(lines);
    state.counters["LinesPerSecond"] =
        benchmark::Counter(static_cast<double>(lines) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FlattenMillionCirclesAndArcs)->UseManualTime()->Unit(benchmark::kMillisecond);

// What bounds the flattening: only writing the bytes of its lines (28,005,500 records in
// batches the size of the flattening's), with the C library's fastest fill, timed the same
// way. No flattening of these records can be faster than this on the same machine.
void BM_FlattenBytesAlone(benchmark::State& state) {
    constexpr std::size_t kLines = 28'005'500;
    constexpr std::size_t kBatches = 100;
    std::vector<char> batch(kLines / kBatches * sizeof(TAcadLineBlk));
    std::memset(batch.data(), 1, batch.size());
    for (auto _ : state) {
        double seconds = 0;
        for (std::size_t done = 0; done < kBatches; ++done) {
            const double start = ThreadCpuSeconds();
            std::memset(batch.data(), static_cast<int>(done), batch.size());
            benchmark::DoNotOptimize(batch.data());
            seconds += ThreadCpuSeconds() - start;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["GB"] = static_cast<double>(batch.size() * kBatches) / 1e9;
}
BENCHMARK(BM_FlattenBytesAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same records written as the flattening writes them: each a copy of its entity's
// prototype, by ordinary stores, so every cache line is read before it is written (read
// for ownership), where the fill above streams past the caches. No maths: the lines keep
// the prototype's points. Timed like the flattening, into the space of the batch before.
void BM_FlattenStoresAlone(benchmark::State& state) {
    DxfRecordArrays batch = FlattenBatch();
    FlattenForCapture(batch);
    TAcadLineBlk circleLine;
    circleLine.layer = batch.DxfNames.Intern("WINDOW");
    TAcadLineBlk arcLine;
    arcLine.layer = batch.DxfNames.Intern("DOOR");
    std::size_t circleLines = 0;
    for (const TAcadLineBlk& line : batch.DxfLines) circleLines += line.layer == circleLine.layer ? 1 : 0;
    const std::size_t arcLines = batch.DxfLines.size() - circleLines;
    std::vector<TAcadLineBlk>& lines = batch.DxfLines;
    for (auto _ : state) {
        double seconds = 0;
        for (int done = 0; done < kFlattenEntities; done += kFlattenBatch) {
            lines.clear();
            const double start = ThreadCpuSeconds();
            for (std::size_t i = 0; i < circleLines; ++i) lines.emplace_back(circleLine);
            for (std::size_t i = 0; i < arcLines; ++i) lines.emplace_back(arcLine);
            benchmark::DoNotOptimize(lines.data());
            seconds += ThreadCpuSeconds() - start;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["Lines"] = static_cast<double>(lines.size() * (kFlattenEntities / kFlattenBatch));
}
BENCHMARK(BM_FlattenStoresAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

// The maths the arcs cannot share: one sine and cosine for each point of each arc, at the
// angles the flattening takes (circles share theirs, 37 for all). Timed the same way.
void BM_FlattenArcSinCosAlone(benchmark::State& state) {
    constexpr double kStep = 10;
    constexpr long double kDegToRad = 3.141592653589793238462643383279502884L / 180;
    const DxfRecordArrays batch = FlattenBatch();
    std::size_t points = 0;
    for (auto _ : state) {
        double seconds = 0;
        double sum = 0;
        points = 0;
        for (int done = 0; done < kFlattenEntities; done += kFlattenBatch) {
            const double start = ThreadCpuSeconds();
            for (const TArcBlk& arc : batch.DxfArcs) {
                long double sweep = static_cast<long double>(arc.ed) - arc.st;
                if (sweep < 0) sweep += 360;
                const auto n = static_cast<std::ptrdiff_t>(std::rint(sweep / kStep));
                const auto angle = [&](double degrees) { return static_cast<double>(degrees * kDegToRad); };
                sum += std::cos(angle(arc.st)) + std::sin(angle(arc.st));
                double beta = arc.st + kStep;
                for (std::ptrdiff_t i = 1; i <= n; ++i, beta += kStep)
                    sum += std::cos(angle(beta)) + std::sin(angle(beta));
                sum += std::cos(angle(arc.ed)) + std::sin(angle(arc.ed));
                points += static_cast<std::size_t>(n) + 2;
            }
            benchmark::DoNotOptimize(sum);
            seconds += ThreadCpuSeconds() - start;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["Points"] = static_cast<double>(points);
}
BENCHMARK(BM_FlattenArcSinCosAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reader decodes every text value that is not plain ASCII: Japanese layer and text values
// of a UTF-8 file (argument 0), Western ones of an older file without a code page (argument 1).
void BM_DecodeText(benchmark::State& state) {
    const bool utf8 = state.range(0) == 0;
    const std::string value = utf8 ? "\xE5\xB9\xB3\xE9\x9D\xA2\xE5\x9B\xB3 A-101 \xE5\xA3\x81"  // 平面図 A-101 壁
                                   : "Fa\xE7"
                                     "ade \x93"
                                     "Nord\x94 15\xB0 \x80";
    DxfTextDecoder decoder;
    if (utf8) decoder.UseUtf8();
    std::string out;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            decoder.Decode(value, out);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(value.size()) * 1000 * state.iterations());
}
BENCHMARK(BM_DecodeText)->Arg(0)->Arg(1);

void WriteInsert(DxfOutputList& out, const std::vector<TAcadPoint>& points, int lines) {
    DxfWriteHeader(out);
    DxfWriteTables(out);
    DxfWriteEntities(out);
    for (int i = 0; i < lines; ++i) {
        const std::size_t k = 2 * (static_cast<std::size_t>(i) % (points.size() / 2));
        DxfWriteLine(out, points[k], points[k + 1], "0", "BYLAYER", 256);
    }
    DxfWriteEnd(out);
}

long ThreadMinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// The insert's loop, one DxfWriteLine per projected line, into a new list (argument 0: as
// the insert does, paying for the list's growth into fresh memory) or into a list kept
// from the insert before (argument 1: DxfWriteHeader empties it, and the writer's own work
// remains). Releasing a new list afterwards is the insert's business and not timed. One
// untimed insert first, so that the heap has grown once as in a running program. The
// page faults per line (of the timed part) tell how much of a new list's time is the
// system's: a new list's blocks are fresh memory. The text of every list is checked
// against the plain writer's, untimed.
void BM_WriteLines(benchmark::State& state) {
    constexpr int kLines = 100'000;
    const bool reuseList = state.range(0) == 1;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-500, 500);
    std::vector<TAcadPoint> points(2 * 4096);
    for (TAcadPoint& p : points) p = {coordinate(random), coordinate(random), coordinate(random)};
    DxfOutputList kept;
    WriteInsert(kept, points, kLines);
    const long faultsBefore = ThreadMinorFaults();
    long untimedFaults = 0;
    constexpr std::uint64_t kPlainFingerprint = 0xe4e2597581149333;
    for (auto _ : state) {
        DxfOutputList fresh;
        DxfOutputList& out = reuseList ? kept : fresh;
        WriteInsert(out, points, kLines);
        benchmark::DoNotOptimize(out);
        state.PauseTiming();
        const long pausedAt = ThreadMinorFaults();
        const std::uint64_t fingerprint = BytesFingerprint(DxfOutputText(out));
        fresh = {};
        untimedFaults += ThreadMinorFaults() - pausedAt;
        state.ResumeTiming();
        if (fingerprint != kPlainFingerprint) {
            state.SkipWithError("the bytes differ from the plain writer's");
            break;
        }
    }
    state.counters["LinesPerSecond"] =
        benchmark::Counter(static_cast<double>(kLines) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["PageFaultsPerLine"] = static_cast<double>(ThreadMinorFaults() - faultsBefore - untimedFaults) /
                                          (static_cast<double>(kLines) * state.iterations());
}
BENCHMARK(BM_WriteLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
