#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds on its seeds: the DXF
# reader (build-fuzz; with the small real files when they are there) and the scene file with
# the insert file made from it (build-fuzz-scene).
# Usage: scripts/fuzz.sh [seconds for each target]   (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}

clangxx=$(command -v clang++ || command -v clang++-14 || true)
if [[ -z "$clangxx" ]]; then
  echo "fuzz.sh: clang++ is not installed; the fuzzers are skipped (scripts/install-deps.sh installs it)."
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

# New scenes go to build-fuzz-scene/corpus. Lines of a scene file are short: 4 KiB holds a
# scene of dozens of lines, enough for every record and number the reader knows.
scene_build=$root/build-fuzz-scene
cmake -S "$root/workflows/fuzz" -B "$scene_build" -G Ninja -DCMAKE_CXX_COMPILER="$clangxx" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$scene_build" --target scene_read_fuzzer -j 2
mkdir -p "$scene_build/corpus"
"$scene_build/scene_read_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -dict="$root/workflows/fuzz/scene.dict" -print_final_stats=1 "$scene_build/corpus" "$root/workflows/fuzz/seeds"
