// The stand-in CAD link: the cost of one member call across processes, and of the codec alone.
#include <benchmark/benchmark.h>

#include "cadlink/Connection.h"
#include "fakecad/FakeCadProcess.h"
#include "cadlink/standin/Wire.h"

namespace {

// The folder, the process and the reference are built before the loop, so start-up and connection
// stay out of the timing. They are destroyed in reverse order: the reference goes while the CAD
// process object and the folder still exist.
void BM_CallAcrossProcesses(benchmark::State& state) {
    LinkFolder folder;
    FakeCadProcess cad("Bench.Cad");
    AutomationRef application = RunningCadObject("Bench.Cad");
    for (auto _ : state) benchmark::DoNotOptimize(InvokeInteger(*application, "HWND"));
}
BENCHMARK(BM_CallAcrossProcesses);

// One poll of the idle wait: the state object is fetched, asked and released.
void BM_IdlePollAcrossProcesses(benchmark::State& state) {
    LinkFolder folder;
    FakeCadProcess cad("Bench.Cad");
    AutomationRef application = RunningCadObject("Bench.Cad");
    for (auto _ : state)
        benchmark::DoNotOptimize(InvokeBool(*InvokeObject(*application, "GetAcadState"), "IsQuiescent"));
}
BENCHMARK(BM_IdlePollAcrossProcesses);

// Here the lookup itself is timed; the returned reference is a temporary, so its destruction
// counts in each iteration too.
void BM_ConnectToRunningCad(benchmark::State& state) {
    LinkFolder folder;
    FakeCadProcess cad("Bench.Cad");
    for (auto _ : state) benchmark::DoNotOptimize(RunningCadObject("Bench.Cad"));
}
BENCHMARK(BM_ConnectToRunningCad);

void BM_EncodeDecodeCommand(benchmark::State& state) {
    const wire::Message call =
        wire::Call{5, "SendCommand", {std::string("DXFOUT /home/user/zepra/zepra.dxf\rO P \rV 2000 16\r")}};
    // No process is involved: the encoded bytes go straight into Decode, giving the codec's share
    // of a call.
    for (auto _ : state) benchmark::DoNotOptimize(wire::Decode(wire::Encode(call)));
}
BENCHMARK(BM_EncodeDecodeCommand);

void BM_DecodeLargeResult(benchmark::State& state) {
    // Encoded once outside the loop, so that decoding alone is timed.
    const std::string bytes =
        wire::Encode(wire::Result{std::vector<double>(static_cast<std::size_t>(state.range(0)), 1.25)});
    for (auto _ : state) benchmark::DoNotOptimize(wire::Decode(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
// 1 << 20 is 1,048,576 doubles, 8 MiB of values at 8 bytes each.
BENCHMARK(BM_DecodeLargeResult)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
