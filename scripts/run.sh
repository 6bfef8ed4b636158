#!/usr/bin/env bash
# Installs what is missing, builds ZEPRA and runs its main job on the sample house.
# With a display: the stand-in CAD opens the sample drawing and ZEPRA's window opens beside it,
# ready for a person to capture the three views and insert the picture.
# Without one: the stand-in CAD runs headless with a scenario that plays the user; zepra-cad
# captures the three views into a scene file and inserts the perspective into the CAD's
# drawing, zepra-render draws the scene, and the CAD saves its drawing and a picture of it
# when it ends. It says where the files are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEPRA_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
bin=$build/bin
house=$root/samples/house.dxf
progid=BricscadApp.AcadApplication

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  "$bin/cadsim" "$house" &
  cadsim_pid=$!
  trap 'kill $cadsim_pid 2>/dev/null || true' EXIT
  "$bin/zepra"
  exit 0
fi

out=$root/out
scene=$out/house.scene
mkdir -p "$out"
rm -f "$scene" "$out"/zepra*.dxf "$out"/cad-drawing.dxf "$out"/cad-drawing.png "$out"/cadsim.log "$out"/house.png
# A link folder of our own: the demo's CAD is reached by nobody else, and reaches nobody's CAD.
# It is short (a socket's path has little room) and private (mktemp makes it 0700).
export ZEPRA_CADLINK_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zepra-demo-XXXXXX")
# Qt wants a runtime folder of the user's, which a clean environment lacks.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  export XDG_RUNTIME_DIR=$out/runtime
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi

cadsim_pid=
stop_cadsim() {
  if [[ -n "$cadsim_pid" ]]; then
    kill -TERM "$cadsim_pid" 2>/dev/null || true
    wait "$cadsim_pid" 2>/dev/null || true  # it saves the drawing and the picture on its way out
    cadsim_pid=
  fi
}
end_demo() {
  stop_cadsim
  rm -rf "$ZEPRA_CADLINK_DIR"
}
trap end_demo EXIT
trap 'exit 130' INT TERM

# Waits (up to about 30 s) until the file holds the text; fails when cadsim has gone.
wait_for() {
  local file=$1 text=$2
  for _ in $(seq 300); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    kill -0 "$cadsim_pid" 2>/dev/null || { echo "cadsim ended early; see $out/cadsim.log" >&2; return 1; }
    sleep 0.1
  done
  echo "timed out waiting for '$text' in $file" >&2
  return 1
}

"$bin/cadsim" --headless --progid "$progid" --scenario "$root/samples/house-demo.scenario" \
  --log "$out/cadsim.log" --save "$out/cad-drawing.dxf" --snapshot "$out/cad-drawing.png" \
  "$house" >"$out/cadsim.out" &
cadsim_pid=$!
wait_for "$out/cadsim.out" "ready "

# The dialog's numbers as samples/house.md gives them: both elevations at 0, the floor plan at 0.
"$bin/zepra-cad" "$progid" capture right --scene "$scene"
"$bin/zepra-cad" "$progid" capture left 0 --scene "$scene"
"$bin/zepra-cad" "$progid" capture plan 0 --scene "$scene"
"$bin/zepra-cad" "$progid" insert --scene "$scene"
"$bin/zepra-render" --scene "$scene" --png "$out/house.png"
wait_for "$out/cadsim.log" '"event":"inserted"'  # the scenario's user places the block
stop_cadsim

echo
echo "No display: ZEPRA captured the sample house from the stand-in CAD and inserted its perspective."
show() { printf '  %-31s %s\n' "$1" "$2"; }
show "scene file:" "$scene"
show "perspective (ZEPRA's picture):" "$out/house.png"
show "inserted block:" "$(ls "$out"/zepra_*.dxf)"
show "CAD drawing after the insert:" "$out/cad-drawing.dxf"
show "picture of the CAD drawing:" "$out/cad-drawing.png"
show "CAD log:" "$out/cadsim.log"
