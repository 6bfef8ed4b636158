#!/usr/bin/env bash
# Makes a static GEOS for 64-bit Windows (mingw-w64) available and prints its folder.
#   scripts/windows-geos.sh            build GEOS if it is not there yet, then print the prefix
#   scripts/windows-geos.sh --have     print the prefix only when it is ready now (status 1 if not)
# GEOS is built from Debian's own geos source package, the version of the system's libgeos-dev,
# into a cache outside the clone ($ZEPRA_CACHE_DIR, default ~/.cache/zepra), so a fresh clone
# reuses it. It takes about 10 minutes on 2 cores.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
geos_version=3.11.1
geos_debian_version=$geos_version-1  # the source package of Debian 12's libgeos-dev
cache=${ZEPRA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zepra}
prefix=$cache/geos-$geos_version-mingw-w64-static
ready=$prefix/.zepra-ready

if [[ "${1:-}" == "--have" ]]; then
  [[ -f "$ready" ]] && { echo "$prefix"; exit 0; }
  exit 1
fi
[[ -f "$ready" ]] && { echo "$prefix"; exit 0; }

"$root/scripts/install-deps.sh" --windows >&2
mkdir -p "$cache"
exec 8>"$prefix.lock"
flock 8  # two builds at once would share the cache
[[ -f "$ready" ]] && { echo "$prefix"; exit 0; }
rm -rf "$prefix"

# The machine's apt may list no source packages: a private list, the machine's own archives as
# deb-src, read into a folder of the cache, leaves the system's apt as it is.
source_lists() {
  local apt=$1 f
  mkdir -p "$apt/parts" "$apt/lists/partial"
  : >"$apt/sources.list"
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt/sources.list"
  fi
  shopt -s nullglob
  for f in /etc/apt/sources.list.d/*.sources; do
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
  done
  for f in /etc/apt/sources.list.d/*.list; do
    sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >"$apt/parts/$(basename "$f")"
  done
}

fetch_source() {
  local work=$1 apt=$1/apt
  source_lists "$apt"
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o DPkg::Lock::Timeout=600 -o APT::Sandbox::User=root)
  apt-get "${options[@]}" update -qq >&2
  (cd "$work" && apt-get "${options[@]}" source --download-only "geos=$geos_debian_version" >&2) || {
    echo "GEOS のソースを取得できません。" >&2
    exit 1
  }
  (cd "$work" && dpkg-source -x --no-check ./geos_*.dsc src >&2)
}

work=$(mktemp -d "$cache/geos-build-XXXXXX")
trap 'rm -rf "$work"' EXIT
fetch_source "$work"
cmake -S "$work/src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF \
  -DBUILD_BENCHMARKS=OFF -DBUILD_DOCUMENTATION=OFF -DBUILD_GEOSOP=OFF \
  -DCMAKE_INSTALL_PREFIX="$prefix" >&2
cmake --build "$work/build" -j "$(nproc)" >&2
cmake --install "$work/build" >&2
touch "$ready"
echo "$prefix"
