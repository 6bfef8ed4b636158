#!/usr/bin/env bash
# Pictures zepra.exe under wine after it has captured the right elevation from the fake COM CAD
# of the link's tests: docs/screenshot-windows.png. It runs the ZIP that
# scripts/windows-package.sh makes and unpacks (into the same build folder and wine prefix),
# with the fake CAD registered in that prefix as the target CAD.
#   scripts/windows-screenshot.sh [BUILD_DIR]     (default build-windows-package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows-package}")

if [[ -z "${ZEPRA_SCREENSHOT_XVFB:-}" ]]; then
  "$root/scripts/windows-package.sh" "$build"
  cmake --build "$build" --target zepra_fake_cad_server -j 2
  ZEPRA_SCREENSHOT_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi

fail() {
  echo "windows-screenshot.sh: $*" >&2
  exit 1
}

export WINEPREFIX=$build/package-wineprefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
"$wineserver" -p 2>/dev/null || true
trap '"$wineserver" -k 2>/dev/null || true; "$wineserver" -w 2>/dev/null || true' EXIT

zips=("$build"/package/ZEPRA-*.zip)
top=$(basename "${zips[0]}" .zip)
user_folder="設計 太郎/ZEPRA 透視"
app=$WINEPREFIX/drive_c/users/$user_folder/$top
app_windows="C:\\users\\${user_folder//\//\\}\\$top"
[[ -f "$app/zepra.exe" ]] || fail "no unpacked ZIP in $app"

# ---- the fake CAD, running as the target --------------------------------------------------
# Its server serves until a named event is set; this small starter holds the event for it.
demo=$WINEPREFIX/drive_c/zepra-demo
mkdir -p "$demo"
cp "$build/bin/zepra_fake_cad_server.exe" "$demo/"
cat >"$demo/with-stop-event.c" <<'EOF'
#include <windows.h>
/* with-stop-event NAME COMMAND: creates the event NAME, runs COMMAND and waits for it. */
int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    HANDLE stop = CreateEventW(NULL, TRUE, FALSE, argv[1]);
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!stop || !CreateProcessW(NULL, argv[2], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) return 1;
    WaitForSingleObject(process.hProcess, INFINITE);
    return 0;
}
EOF
x86_64-w64-mingw32-gcc -Wall -Wextra -Werror -municode -static -o "$demo/with-stop-event.exe" "$demo/with-stop-event.c"

prog_id=ZepraDemo.Cad
# Both run until the wine server of the prefix is ended on the way out.
("$wine" 'C:\zepra-demo\with-stop-event.exe' 'Local\ZepraDemoStop' \
  "C:\\zepra-demo\\zepra_fake_cad_server.exe --progid $prog_id --clsid {6F1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D} --log C:\\zepra-demo\\fake-cad.log --stop Local\\ZepraDemoStop --state-member GetAcadState" &)

# ZEPRA's target: the fake CAD, named in the list beside the program.
printf '\xEF\xBB\xBFBricsCAD\tBricscadApp.AcadApplication\r\n試験用 CAD\t%s\r\n' "$prog_id" >"$app/TargetCAD_APIVersion.txt"
printf '[TargetCAD]\r\nprogID=%s\r\n' "$prog_id" >"$app/zepra.ini"

running=false
for _ in $(seq 1 60); do
  if "$wine" "$app_windows\\zepra-cad.exe" "$prog_id" status >/dev/null 2>&1; then
    running=true
    break
  fi
  sleep 0.5
done
$running || fail "the fake CAD did not come up"

# ---- the capture, as a user clicks it -----------------------------------------------------
("$wine" "$app_windows\\zepra.exe" >"$build/package/zepra-screenshot.log" 2>&1 &)
wait_for_window() {
  for _ in $(seq 1 120); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 && return 0
    sleep 0.5
  done
  fail "no window \"$1\""
}
main=$(wait_for_window "ZEPRA 2024.09.25 \[ 試験用 CAD \]")
sleep 2
# The middle of the "右立面" button in the window's client area: without a window manager the
# X window is just that.
xdotool mousemove --window "$main" 56 374 click 1
# The distance dialog: its default 0 and "OK" (wine takes no key sent to a window by name).
dialog=$(wait_for_window "指示原点からの距離")
sleep 1
xdotool mousemove --window "$dialog" 82 102 click 1
for _ in $(seq 1 20); do
  xdotool search --onlyvisible --name "指示原点からの距離" >/dev/null 2>&1 || break
  sleep 0.5
done
xdotool search --onlyvisible --name "指示原点からの距離" >/dev/null 2>&1 && fail "the distance dialog stayed open"
sleep 2
import -window "$main" "$root/docs/screenshot-windows.png"
echo "windows-screenshot.sh: docs/screenshot-windows.png"
