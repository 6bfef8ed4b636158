#!/usr/bin/env bash
# Installs, with apt-get, only the Debian packages that this machine lacks.
# Usage: scripts/install-deps.sh [--windows]   (--windows adds mingw-w64 and wine)
set -euo pipefail

packages=(
  g++ cmake make ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-svg-dev  # the SVG export (export/)
  poppler-utils  # pdfinfo and pdftoppm: the tests read the exported PDF pages
  qt6-translations-l10n  # qtbase_ja.qm, embedded in the program: Qt's own texts in Japanese
  libgtest-dev libgmock-dev libbenchmark-dev
  libdxflib-dev  # the benchmarks' comparison reader, bench/ only
  libgeos-dev  # noding and faces of the views' outlines (outlines/)
  python3-ezdxf  # a second reader of the insert files, in the tests
  fonts-ipafont-gothic xvfb xauth x11-apps imagemagick xdotool
  clang libclang-rt-14-dev
)
if [[ "${1:-}" == "--windows" ]]; then
  packages+=(g++-mingw-w64-x86-64-posix wine wine64)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another apt (an unattended upgrade, a second set-up script) may hold the dpkg lock: wait for it.
apt_wait=(-o DPkg::Lock::Timeout=600)
"${sudo_cmd[@]}" apt-get "${apt_wait[@]}" update -qq
"${sudo_cmd[@]}" apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
