#!/usr/bin/env bash
# Restarts the real zepra again and again under Xvfb with a window manager (openbox) and prints,
# for each run, the frame's top-left on screen and the Left/Top that the close wrote to
# zepra.ini. What is saved must be what the next start restores: the positions must not drift.
# The program runs from a copy in a folder named in Japanese with a blank, as our users have it.
#   scripts/measure-window-placement.sh [RUNS [SCREENSHOT.png [LEFT,TOP]]]
# (default: 20 runs, no picture, no settings at the first start); the picture is of the screen
# during the last run, LEFT,TOP a place stored for the first start.
# Installs openbox from Debian when it is missing. Exits 1 when a position drifted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEPRA_BUILD_DIR:-$root/build}
runs=${1:-20}
screenshot=${2:-}
first_place=${3:-}

if [[ -z "${ZEPRA_MEASURE_XVFB:-}" ]]; then
  "$root/scripts/install-deps.sh"  # Xvfb, xdotool, ImageMagick
  if ! command -v openbox >/dev/null; then
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends openbox
  fi
  ZEPRA_MEASURE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

fail() {
  echo "measure-window-placement.sh: $*" >&2
  exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/zepra-placement-XXXXXX")
folder="$work/設計 太郎/ZEPRA 透視"
mkdir -p "$folder"
cp "$build/bin/zepra" "$folder/zepra"
if [[ -n "$first_place" ]]; then
  printf '[Form]\r\nLeft=%s\r\nTop=%s\r\n' "${first_place%,*}" "${first_place#*,}" >"$folder/zepra.ini"
fi
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime ZEPRA_CADLINK_DIR=$work/link
mkdir -p -m 0700 "$XDG_RUNTIME_DIR" "$ZEPRA_CADLINK_DIR"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox_pid=$!
zepra_pid=
end_measurement() {
  [[ -n "$zepra_pid" ]] && kill "$zepra_pid" 2>/dev/null
  kill "$openbox_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap end_measurement EXIT
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

# The window of the running zepra, once the window manager has framed it.
zepra_window() {
  for _ in $(seq 100); do
    local id
    id=$(xdotool search --onlyvisible --pid "$zepra_pid" --name "ZEPRA" 2>/dev/null | head -n 1) || true
    if [[ -n "$id" ]] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q "="; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  fail "no framed zepra window"
}

# The top-left of the window manager's frame: the client's corner less the frame extents.
frame_top_left() {
  local id=$1 x y left top
  eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print "x=" $4} /Absolute upper-left Y/ {print "y=" $4}')"
  IFS=', ' read -r left _ top _ < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //')
  echo "$((x - left)) $((y - top))"
}

saved() { grep -m1 -i "^$1=" "$folder/zepra.ini" | tr -d '\r' | cut -d= -f2; }

first_left= first_top= drifted=false
printf '%4s  %-14s  %-14s\n' run "frame on screen" "saved Left,Top"
for run in $(seq "$runs"); do
  (cd "$work" && exec "$folder/zepra" >>"$work/zepra.log" 2>&1) &
  zepra_pid=$!
  id=$(zepra_window)
  sleep 0.5  # the frame settles; a window manager may move it once more
  read -r frame_x frame_y < <(frame_top_left "$id")
  if [[ -n "$screenshot" && $run -eq $runs ]]; then import -window root "$screenshot"; fi
  xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
  wait "$zepra_pid" || fail "zepra ended with an error; see $work/zepra.log"
  zepra_pid=
  printf '%4d  %-14s  %-14s\n' "$run" "$frame_x,$frame_y" "$(saved Left),$(saved Top)"
  if [[ -z "$first_left" ]]; then
    first_left=$(saved Left) first_top=$(saved Top)
  elif [[ "$(saved Left),$(saved Top)" != "$first_left,$first_top" ]]; then
    drifted=true
  fi
  [[ "$frame_x,$frame_y" == "$(saved Left),$(saved Top)" ]] || drifted=true
done
$drifted && fail "the window moved between runs"
echo "measure-window-placement.sh: $runs runs, the window stayed at $first_left,$first_top"
