#!/usr/bin/env bash
# Cross-builds everything of ZEPRA that is free of Qt for 64-bit Windows (mingw-w64) and runs
# its tests under wine, headless, in a wine prefix inside the build folder.
# Build folder: build-windows (or $ZEPRA_WINDOWS_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEPRA_WINDOWS_BUILD_DIR:-$root/build-windows}
"$root/scripts/install-deps.sh" --windows

export WINEPREFIX=$build/wineprefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wineserver=/usr/lib/wine/wineserver

# The toolchain's wrapper runs every test program in this prefix; create it before the
# server is made persistent (creating it waits for the server to end).
"$root/cmake/wine-run.sh" "$WINEPREFIX"
# One server for the whole run: starting it again for each test program costs time.
"$wineserver" -p || true  # a server left running in this prefix serves as well
trap '"$wineserver" -k 2>/dev/null || true; "$wineserver" -w 2>/dev/null || true' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DZEPRA_WITH_QT=OFF -DZEPRA_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
# A program that wine failed to start is started again by cmake/wine-run.sh; every other
# failure fails.
ctest --output-on-failure -j "$(nproc)"
