#!/usr/bin/env bash
# Makes the Windows ZIP and tries it as a user would, under wine on a display of its own:
# unpacked into a folder whose path holds spaces and Japanese characters, the window comes up
# there naming the sample target CAD and writes its settings when closed, and the command-line
# tools read and draw the sample house from there.
#   scripts/windows-package.sh [BUILD_DIR [CONFIGURE_ARGS...]]
# BUILD_DIR (default build-windows-package) is a Windows build with Qt; it is configured with
# the Qt of scripts/windows-qt.sh when it has not been yet. The ZIP lands in BUILD_DIR/package/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows-package}")
shift || true

# wine needs a display for the window; the whole check runs on a private Xvfb.
if [[ -z "${ZEPRA_PACKAGE_XVFB:-}" ]]; then
  "$root/scripts/install-deps.sh" --windows
  ZEPRA_PACKAGE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$@"
fi

fail() {
  echo "windows-package.sh: $*" >&2
  exit 1
}

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  qt=$("$root/scripts/windows-qt.sh")
  geos=$("$root/scripts/windows-geos.sh")
  "$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DZEPRA_WITH_QT=ON -DZEPRA_BENCH=OFF -DGEOS_DIR="$geos/lib/cmake/GEOS" "$@" >/dev/null
fi
cmake --build "$build" --target zepra_programs -j 2
rm -rf "$build/package"
cpack -G ZIP -B "$build/package" --config "$build/CPackConfig.cmake" >/dev/null
zips=("$build"/package/ZEPRA-*.zip)
[[ ${#zips[@]} -eq 1 && -f "${zips[0]}" ]] || fail "cpack made no single ZIP in $build/package"
zip=${zips[0]}
echo "ZIP: $zip"

# ---- the wine prefix, with the unpacked ZIP in a user's folder ------------------------------
export WINEPREFIX=$build/package-wineprefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# wine reads its command line in the Unix locale's encoding: UTF-8, so the Japanese path arrives whole.
export LC_ALL=C.UTF-8
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
if [[ ! -f "$WINEPREFIX/.zepra-ready" ]]; then
  "$wine" wineboot --init >/dev/null 2>&1
  "$wineserver" -w
  touch "$WINEPREFIX/.zepra-ready"
fi
"$wineserver" -p 2>/dev/null || true
trap '"$wineserver" -k 2>/dev/null || true; "$wineserver" -w 2>/dev/null || true' EXIT

user_folder="設計 太郎/ZEPRA 透視"
rm -rf "$WINEPREFIX/drive_c/users/設計 太郎"
mkdir -p "$WINEPREFIX/drive_c/users/$user_folder"
(cd "$WINEPREFIX/drive_c/users/$user_folder" && cmake -E tar xf "$zip")
top=$(basename "$zip" .zip)
app=$WINEPREFIX/drive_c/users/$user_folder/$top
app_windows="C:\\users\\${user_folder//\//\\}\\$top"

# ---- what the ZIP holds ---------------------------------------------------------------------
expected=(zepra.exe zepra-render.exe zepra-dxf.exe TargetCAD_APIVersion.txt README.md
  samples/house.dxf samples/house-right.dxf samples/house-left.dxf samples/house-plan.dxf
  docs/windows-real-machine.md docs/screenshot-windows.png
  licences/README.md licences/LGPL-3.txt licences/GPL-3.txt licences/Qt-6.4.2-copyright.txt
  licences/LGPL-2.1.txt licences/GEOS-3.11.1-copyright.txt
  licences/mingw-w64-runtime-copyright.txt licences/gcc-runtime-copyright.txt source/zepra-source.zip)
[[ -f "$build/bin/zepra-cad.exe" ]] && expected+=(zepra-cad.exe)
for file in "${expected[@]}"; do
  [[ -s "$app/$file" ]] || fail "the ZIP lacks $file"
done
source_files=$(cmake -E tar tf "$app/source/zepra-source.zip")
for file in CMakeLists.txt scripts/windows-qt.sh cmake/mingw-w64.cmake app/main.cpp; do
  grep -qxF "$file" <<<"$source_files" || fail "the packed source lacks $file"
done

# Every DLL a program imports is either Windows' own or shipped beside it. The api-ms-win-*
# names are Windows' API sets, which the loader resolves without a file of that name.
for exe in "$app"/*.exe; do
  while read -r dll; do
    [[ ${dll,,} == api-ms-win-* ]] && continue
    [[ -n $(find "$app" "$WINEPREFIX/drive_c/windows/system32" -maxdepth 1 -iname "$dll" -print -quit) ]] ||
      fail "$(basename "$exe") needs $dll, which is neither Windows' own nor in the ZIP"
  done < <(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print $3 }')
done

# ---- the command-line tools, run from the unpacked folder -----------------------------------
cd "$app"
# By full paths through the folder named in Japanese, as from Explorer or a console elsewhere:
# the tools must read their arguments past the ANSI code page.
"$wine" "$app_windows\\zepra-dxf.exe" lines "$app_windows\\samples\\house.dxf" >"$build/package/lines.txt" ||
  fail "zepra-dxf.exe lines failed"
grep -q . "$build/package/lines.txt" || fail "zepra-dxf.exe read no lines from the sample house"

"$wine" "$app_windows\\zepra-render.exe" \
  --view right "$app_windows\\samples\\house-right.dxf" 0,0,0 0 --view left 'samples\house-left.dxf' 12000,0,0 0 \
  --view plan 'samples\house-plan.dxf' 14000,0,0 0 --png "$app_windows\\house.png" --dxf insert.dxf \
  >"$build/package/render.log" || fail "zepra-render.exe failed"
[[ $(convert house.png -format %k info:) -gt 1 ]] || fail "zepra-render.exe drew an empty picture"
"$wine" "$app_windows\\zepra-dxf.exe" lines insert.dxf >"$build/package/insert-lines.txt" ||
  fail "zepra-dxf.exe cannot read the insert file of zepra-render.exe"
grep -q . "$build/package/insert-lines.txt" || fail "the insert file of zepra-render.exe holds no lines"

# ---- the window -----------------------------------------------------------------------------
# The caption names the target CAD found in the sample list beside the program.
# Started from another folder: what it reads and writes lies beside the executable all the same.
cd "$build/package"
caption_pattern='^ZEPRA 2024\.09\.25 \[ BricsCAD \]$'
"$wine" "$app_windows\\zepra.exe" >zepra.log 2>&1 &
window_up=false
for _ in $(seq 1 120); do
  if xdotool search --onlyvisible --name "$caption_pattern" >/dev/null 2>&1; then
    window_up=true
    break
  fi
  sleep 0.5
done
$window_up || fail "zepra.exe showed no window named \"ZEPRA 2024.09.25 [ BricsCAD ]\" (zepra.log: $(cat zepra.log))"
# Without /f, taskkill asks the window to close, as its close box would.
"$wine" taskkill /im zepra.exe >/dev/null || fail "taskkill could not close zepra.exe"
for _ in $(seq 1 60); do
  [[ -f "$app/zepra.ini" ]] && break
  sleep 0.5
done
[[ -f "$app/zepra.ini" ]] || fail "zepra.exe wrote no zepra.ini beside itself when closed"
echo "windows-package.sh: the ZIP works from \"$app_windows\""
