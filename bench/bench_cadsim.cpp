// The stand-in CAD's command line fed text without an Enter, 1 KiB a SendCommand: each piece
// must cost its own length however much was typed before it, so the bytes per second stay the
// same from 1,000 pieces to 20,000 (20 MiB, far past what one answer keeps).
#include <benchmark/benchmark.h>

#include <string>

#include "cadsim/CadContext.h"
#include "cadsim/CommandLine.h"

namespace {

void BM_TypeUnendedPieces(benchmark::State& state) {
    const std::string piece(1024, '7');
    const std::int64_t pieces = state.range(0);
    for (auto _ : state) {
        CadContext cad;
        CommandLine commands(cad);
        commands.Type("LASTPOINT ");
        for (std::int64_t i = 0; i < pieces; ++i) commands.Type(piece);
        commands.Escape();
    }
    state.SetBytesProcessed(state.iterations() * pieces * static_cast<std::int64_t>(piece.size()));
}
BENCHMARK(BM_TypeUnendedPieces)->Arg(1'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
