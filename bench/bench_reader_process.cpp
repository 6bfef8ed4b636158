// The reader as a new user meets it: `zepra-dxf stats` on the 50 MB mixed drawing, timed as a
// whole process (start, read, records, exit), beside a small program that reads the same file
// with dxflib. The two run in turn, with a warm page cache, and the figures are medians.
//
//   bench_reader_process        9 rounds of each program, after one that warms the page cache
//
// Counters: MB/s of each and their ratio by wall time (TimesDxflib), the same ratio by CPU time
// (TimesDxflibCpu, which a busy machine disturbs less), the peak memory of the zepra-dxf process
// (its ru_maxrss from wait4) over the file size, and KernelShare, the part of its CPU time spent
// in the system.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "BenchDrawing.h"

extern char** environ;

namespace {

struct ProcessRun {
    double seconds = 0;
    double userSeconds = 0;
    double systemSeconds = 0;
    double peakBytes = 0;
    std::map<std::string, long> counts;  // the "name count" lines of its output
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

std::map<std::string, long> ReadCounts(const std::filesystem::path& output) {
    std::map<std::string, long> counts;
    std::ifstream in(output);
    std::string name;
    long count = 0;
    while (in >> name >> count) counts[name] = count;
    return counts;
}

// Runs the command with its standard output in a file; throws when it cannot start or fails.
ProcessRun RunProcess(const std::vector<std::string>& command, const std::filesystem::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + command[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(command[0] + " failed");
    ProcessRun run;
    run.seconds = std::chrono::duration<double>(end - start).count();
    run.userSeconds = Seconds(usage.ru_utime);
    run.systemSeconds = Seconds(usage.ru_stime);
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    run.counts = ReadCounts(output);
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Contender {
    std::vector<std::string> command;
    std::vector<ProcessRun> runs;

    ProcessRun Run(const std::filesystem::path& output) { return runs.emplace_back(RunProcess(command, output)); }
    double MedianOf(double ProcessRun::*field) const {
        std::vector<double> values;
        for (const ProcessRun& run : runs) values.push_back(run.*field);
        return Median(values);
    }
};

#ifdef DXFLIB_STATS
// On a busy machine a process also waits for a core; its CPU time does not count that wait.
double CpuSeconds(const ProcessRun& run) { return run.userSeconds + run.systemSeconds; }

// Both readers must have handed over the same entities, or the race is not the same.
bool SameEntities(const ProcessRun& zepra, const ProcessRun& other) {
    for (const auto& [name, count] : other.counts) {
        const auto found = zepra.counts.find(name);
        if (found == zepra.counts.end() || found->second != count) return false;
    }
    return !other.counts.empty();
}

void CompareWithDxflib(benchmark::State& state, const Contender& zepra, const Contender& dxflib, double megabytes) {
    if (!SameEntities(zepra.runs.back(), dxflib.runs.back())) {
        state.SkipWithError("zepra-dxf and dxflib counted different entities");
        return;
    }
    std::vector<double> ratios;
    std::vector<double> cpuRatios;
    for (std::size_t i = 0; i < zepra.runs.size(); ++i) {
        ratios.push_back(dxflib.runs[i].seconds / zepra.runs[i].seconds);
        cpuRatios.push_back(CpuSeconds(dxflib.runs[i]) / CpuSeconds(zepra.runs[i]));
    }
    state.counters["DxflibMBps"] = megabytes / dxflib.MedianOf(&ProcessRun::seconds);
    state.counters["TimesDxflib"] = Median(ratios);
    state.counters["TimesDxflibCpu"] = Median(cpuRatios);
}
#endif

void BM_ReaderProcess(benchmark::State& state) {
    const std::filesystem::path file = bench::Drawing().Path();
    const std::filesystem::path output = file.parent_path() / "stats.txt";
    const double megabytes = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    std::vector<Contender> contenders{{{ZEPRA_DXF_TOOL, "stats", file.string()}, {}}};
#ifdef DXFLIB_STATS
    contenders.push_back({{DXFLIB_STATS, file.string()}, {}});
#endif
    for (auto _ : state) {
        for (Contender& c : contenders) RunProcess(c.command, output);  // warms the page cache
        for (int round = 0; round < state.range(0); ++round) {
            // Turn about, so that neither always runs on the other's leftovers.
            for (std::size_t i = 0; i < contenders.size(); ++i) {
                contenders[(i + static_cast<std::size_t>(round)) % contenders.size()].Run(output);
            }
        }
        state.SetIterationTime(contenders[0].MedianOf(&ProcessRun::seconds));
    }
    const Contender& zepra = contenders[0];
    const double zepraSeconds = zepra.MedianOf(&ProcessRun::seconds);
    state.counters["ZepraMBps"] = megabytes / zepraSeconds;
    state.counters["PeakPerFileSize"] = zepra.MedianOf(&ProcessRun::peakBytes) / (megabytes * 1e6);
    state.counters["KernelShare"] =
        zepra.MedianOf(&ProcessRun::systemSeconds) /
        (zepra.MedianOf(&ProcessRun::systemSeconds) + zepra.MedianOf(&ProcessRun::userSeconds));
#ifdef DXFLIB_STATS
    CompareWithDxflib(state, zepra, contenders[1], megabytes);
#endif
}
BENCHMARK(BM_ReaderProcess)->Arg(9)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
