#!/usr/bin/env bash
# Installs what is missing, builds ZEPRA and runs its main job on the sample house.
# With a display: the stand-in CAD opens the sample drawing and ZEPRA's window opens beside it.
# Without one: zepra-render makes the perspective of the sample house as a PNG and as the DXF
# that "CAD へ挿入" would insert, and says where they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEPRA_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
bin=$build/bin
house=$root/samples/house.dxf

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  "$bin/cadsim" "$house" &
  cadsim_pid=$!
  trap 'kill $cadsim_pid 2>/dev/null || true' EXIT
  "$bin/zepra"
  exit 0
fi

out=$root/out
mkdir -p "$out"
"$bin/zepra-render" \
  --view right "$root/samples/house-right.dxf" 0,0,0 0 \
  --view left "$root/samples/house-left.dxf" 12000,0,0 0 \
  --view plan "$root/samples/house-plan.dxf" 14000,0,0 0 \
  --png "$out/house.png" --dxf "$out/house-insert.dxf"
echo "No display: the perspective of the sample house is in $out/house.png,"
echo "and the block that ZEPRA would insert into the CAD is in $out/house-insert.dxf."
