#!/usr/bin/env bash
# Builds the DXF reader's libFuzzer target with clang in build-fuzz and runs it for a few
# seconds on the seed corpus (and on the small real files when they are there).
# Usage: scripts/fuzz.sh [seconds]   (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}

clangxx=$(command -v clang++ || command -v clang++-14 || true)
if [[ -z "$clangxx" ]]; then
  echo "fuzz.sh: clang++ is not installed; the DXF fuzzer is skipped (scripts/install-deps.sh installs it)."
  exit 0
fi

build=$root/build-fuzz
cmake -S "$root/dxf/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$clangxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target dxf_read_fuzzer -j 2

# New inputs go to build-fuzz/corpus; the seeds in the tree stay as they are.
corpus=$build/corpus
mkdir -p "$corpus"
seeds=("$root/dxf/fuzz/seeds")
real=$root/../shared/dxf-real
if [[ -d "$real" ]]; then
  small=$build/real-seeds
  mkdir -p "$small"
  find "$real" -maxdepth 1 -name '*.dxf' -size -64k -exec cp -f {} "$small/" \;
  seeds+=("$small")
fi

"$build/dxf_read_fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -dict="$root/dxf/fuzz/dxf.dict" -print_final_stats=1 "$corpus" "${seeds[@]}"
