// DXF core speed: reading a 50 MB drawing, flattening a million circles and arcs, and
// writing lines into the insert's output list.
//
//   bench_dxf                                   all of them
//   bench_dxf --benchmark_filter=PeakMemory     the read's peak memory alone, in a fresh process
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <sys/resource.h>

#include "dxf/DxfFlatten.h"
#include "dxf/DxfReader.h"
#include "dxf/DxfTextDecode.h"
#include "dxf/DxfWriter.h"

namespace {

constexpr std::uintmax_t kDrawingBytes = 50u << 20;

// A drawing as a CAD writes it with DXFOUT at 16 decimals: lines, LWPOLYLINEs with bulges,
// circles and arcs in turn, with handles and subclass markers.
class DrawingWriter {
public:
    explicit DrawingWriter(std::FILE* file) : file_(file) {}
    ~DrawingWriter() { Flush(); }

    void Pair(int code, std::string_view value) {
        char text[8];
        std::snprintf(text, sizeof text, "%3d", code);
        buffer_ += text;
        buffer_ += "\r\n";
        buffer_ += value;
        buffer_ += "\r\n";
        if (buffer_.size() > (1u << 20)) Flush();
    }
    void Real(int code, double value) {
        char text[64];
        const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 16);
        Pair(code, std::string_view(text, static_cast<std::size_t>(r.ptr - text)));
    }
    void Int(int code, int value) {
        char text[16];
        std::snprintf(text, sizeof text, "%6d", value);
        Pair(code, text);
    }
    void Start(const char* kind, const char* layer, const char* subclass) {
        char handle[16];
        std::snprintf(handle, sizeof handle, "%X", next_handle_++);
        Pair(0, kind);
        Pair(5, handle);
        Pair(330, "1F");
        Pair(100, "AcDbEntity");
        Pair(8, layer);
        Pair(100, subclass);
    }

private:
    void Flush() {
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        buffer_.clear();
    }
    std::FILE* file_;
    std::string buffer_;
    int next_handle_ = 0x100;
};

void WriteEntities(DrawingWriter& d, std::FILE* file) {
    std::mt19937 random(20240925);
    std::uniform_real_distribution<double> coordinate(0, 100000);
    std::uniform_real_distribution<double> size(10, 2000);
    std::uniform_real_distribution<double> angle(0, 360);
    std::uniform_real_distribution<double> bulge(-1, 1);
    for (long i = 0; std::ftell(file) < static_cast<long>(kDrawingBytes); ++i) {
        switch (i % 4) {
        case 0:
            d.Start("LINE", "WALL", "AcDbLine");
            d.Real(10, coordinate(random));
            d.Real(20, coordinate(random));
            d.Real(30, 0);
            d.Real(11, coordinate(random));
            d.Real(21, coordinate(random));
            d.Real(31, 0);
            break;
        case 1:
            d.Start("LWPOLYLINE", "WINDOW", "AcDbPolyline");
            d.Int(90, 5);
            d.Int(70, 1);
            d.Real(43, 0);
            for (int v = 0; v < 5; ++v) {
                d.Real(10, coordinate(random));
                d.Real(20, coordinate(random));
                if (v % 2 == 1) d.Real(42, bulge(random));
            }
            break;
        case 2:
            d.Start("CIRCLE", "WINDOW", "AcDbCircle");
            d.Real(10, coordinate(random));
            d.Real(20, coordinate(random));
            d.Real(30, 0);
            d.Real(40, size(random));
            break;
        default:
            d.Start("ARC", "DOOR", "AcDbCircle");
            d.Real(10, coordinate(random));
            d.Real(20, coordinate(random));
            d.Real(30, 0);
            d.Real(40, size(random));
            d.Pair(100, "AcDbArc");
            d.Real(50, angle(random));
            d.Real(51, angle(random));
            break;
        }
    }
}

void WriteDrawing(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path.string());
    {
        DrawingWriter d(file);
        d.Pair(0, "SECTION");
        d.Pair(2, "HEADER");
        d.Pair(9, "$ACADVER");
        d.Pair(1, "AC1015");
        d.Pair(0, "ENDSEC");
        d.Pair(0, "SECTION");
        d.Pair(2, "TABLES");
        d.Pair(0, "TABLE");
        d.Pair(2, "LAYER");
        for (const char* layer : {"0", "WALL", "WINDOW", "DOOR"}) {
            d.Pair(0, "LAYER");
            d.Pair(2, layer);
            d.Int(70, 0);
            d.Int(62, 7);
            d.Pair(6, "Continuous");
        }
        d.Pair(0, "ENDTAB");
        d.Pair(0, "ENDSEC");
        d.Pair(0, "SECTION");
        d.Pair(2, "ENTITIES");
    }
    {
        DrawingWriter d(file);
        WriteEntities(d, file);
    }
    {
        DrawingWriter d(file);
        d.Pair(0, "ENDSEC");
        d.Pair(0, "EOF");
    }
    std::fclose(file);
}

// The drawing is made once per run in a temporary folder and removed at the end.
class BenchDrawing {
public:
    BenchDrawing()
        : dir_(std::filesystem::temp_directory_path() / ("zepra-bench-dxf-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(dir_);
        WriteDrawing(Path());
    }
    ~BenchDrawing() { std::filesystem::remove_all(dir_); }
    std::filesystem::path Path() const { return dir_ / "mixed.dxf"; }

private:
    std::filesystem::path dir_;
};

const BenchDrawing& Drawing() {
    static const BenchDrawing drawing;
    return drawing;
}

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

// A million circles and arcs (half each, arcs of any sweep) in batches of 10000 entities,
// so that the made lines fit in memory. Timed: the CPU time of the flattening calls alone,
// because on a shared machine wall time measures the neighbours. Each batch writes into
// the space of the one before, so the first touch of fresh memory (the system's page
// faults) is not counted.
void BM_FlattenMillionCirclesAndArcs(benchmark::State& state) {
    constexpr int kEntities = 1'000'000;
    constexpr int kBatch = 10'000;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0, 100000);
    std::uniform_real_distribution<double> angle(0, 360);
    DxfRecordArrays batch;
    for (int i = 0; i < kBatch / 2; ++i) {
        TCircleBlk circle;
        circle.layer = "WINDOW";
        circle.center = {coordinate(random), coordinate(random), 0};
        circle.hankei = 400;
        batch.DxfCircles.push_back(circle);
        TArcBlk arc;
        arc.layer = "DOOR";
        arc.center = {coordinate(random), coordinate(random), 0};
        arc.hankei = 900;
        arc.st = angle(random);
        arc.ed = angle(random);
        batch.DxfArcs.push_back(arc);
    }
    std::size_t lines = 0;
    for (auto _ : state) {
        double seconds = 0;
        lines = 0;
        for (int done = 0; done < kEntities; done += kBatch) {
            batch.DxfLines.clear();
            const double start = ThreadCpuSeconds();
            FlattenForCapture(batch);
            seconds += ThreadCpuSeconds() - start;
            lines += batch.DxfLines.size();
        }
        state.SetIterationTime(seconds);
    }
    state.counters["Lines"] = static_cast<double>(lines);
    state.counters["LinesPerSecond"] =
        benchmark::Counter(static_cast<double>(lines) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FlattenMillionCirclesAndArcs)->UseManualTime()->Unit(benchmark::kMillisecond);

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
            benchmark::DoNotOptimize(out.data());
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
// page faults per line tell how much of a new list's time is the system's: the pieces'
// text comes from the C library's heap, which gives memory back between inserts.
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
    for (auto _ : state) {
        DxfOutputList fresh;
        DxfOutputList& out = reuseList ? kept : fresh;
        WriteInsert(out, points, kLines);
        benchmark::DoNotOptimize(out.data());
        state.PauseTiming();
        fresh = {};
        state.ResumeTiming();
    }
    state.counters["LinesPerSecond"] =
        benchmark::Counter(static_cast<double>(kLines) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["PageFaultsPerLine"] =
        static_cast<double>(ThreadMinorFaults() - faultsBefore) / (static_cast<double>(kLines) * state.iterations());
}
BENCHMARK(BM_WriteLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
