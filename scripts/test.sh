#!/usr/bin/env bash
# Installs what is missing, builds ZEPRA and runs every test. Extra arguments go to cmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$@"
cd "${ZEPRA_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j "$(nproc)"
