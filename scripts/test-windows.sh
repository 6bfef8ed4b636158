#!/usr/bin/env bash
# Cross-builds ZEPRA for 64-bit Windows (mingw-w64) and runs its tests under wine, headless, in a
# wine prefix inside the build folder.
#   scripts/test-windows.sh [CMAKE ARGS...]               everything, the window included, with the
#                                                         static Qt of scripts/windows-qt.sh
#   scripts/test-windows.sh --without-qt [CMAKE ARGS...]  only the parts free of Qt, for a machine
#                                                         that has no Windows Qt at hand
# The two are different configurations (the first goes through Qt's qt-cmake), so each has its
# own build folder: build-windows and build-windows-noqt (or $ZEPRA_WINDOWS_BUILD_DIR).
# No display is needed: the prefix uses wine's null graphics driver, on which Qt's "windows"
# platform plugin (the only one of that Qt) runs the window and its tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
with_qt=ON
if [[ "${1:-}" == "--without-qt" ]]; then
  with_qt=OFF
  shift
fi
if [[ $with_qt == ON ]]; then
  build=${ZEPRA_WINDOWS_BUILD_DIR:-$root/build-windows}
else
  build=${ZEPRA_WINDOWS_BUILD_DIR:-$root/build-windows-noqt}
fi
"$root/scripts/install-deps.sh" --windows

if [[ -f "$build/CMakeCache.txt" ]] && ! grep -q "^ZEPRA_WITH_QT:BOOL=$with_qt\$" "$build/CMakeCache.txt"; then
  # The folder holds the other configuration (its compilers came from another toolchain file).
  echo "test-windows.sh: $build was configured with ZEPRA_WITH_QT other than $with_qt; configuring it afresh"
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi

# GEOS (outlines/) is cross-built once into the cache, like Qt.
geos=$("$root/scripts/windows-geos.sh")
configure=(cmake)
if [[ $with_qt == ON ]]; then
  qt=$("$root/scripts/windows-qt.sh")
  configure=("$qt/bin/qt-cmake" -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DQT_HOST_PATH=/usr)
else
  configure+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake")
fi

export WINEPREFIX=$build/wineprefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wineserver=/usr/lib/wine/wineserver

# The toolchain's wrapper runs every test program in this prefix; create it before the
# server is made persistent (creating it waits for the server to end).
"$root/cmake/wine-run.sh" "$WINEPREFIX"
# One server for the whole run: starting it again for each test program costs time.
"$wineserver" -p || true  # a server left running in this prefix serves as well
trap '"$wineserver" -k 2>/dev/null || true; "$wineserver" -w 2>/dev/null || true' EXIT

"${configure[@]}" -S "$root" -B "$build" -G Ninja -DZEPRA_WITH_QT=$with_qt -DZEPRA_BENCH=OFF \
  -DGEOS_DIR="$geos/lib/cmake/GEOS" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
# Left out under wine: whether every caption of the window shows whole depends on the font
# that draws the Japanese glyphs beside Tahoma, and wine has none of Windows' Japanese fonts
# (with its stand-in "表示尺度" comes out one pixel wider than its label). A real Windows has to
# show that one.
wine_fonts_decide='^MainWindowLayoutTest\.EveryCaptionShowsWhole$'
# A program that wine failed to start is started again by cmake/wine-run.sh; every other
# failure fails. The time-out turns a program that hangs (a message box nobody can answer)
# into a failure instead of a CI run that never ends.
ctest --output-on-failure -j "$(nproc)" --timeout 600 -E "$wine_fonts_decide"
