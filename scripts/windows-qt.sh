#!/usr/bin/env bash
# Makes a static Qt for 64-bit Windows (mingw-w64) available and prints its folder.
#   scripts/windows-qt.sh                unpack the prebuilt archive or build Qt, then print the prefix
#   scripts/windows-qt.sh --have         print the prefix only when it is ready now (status 1 if not)
#   scripts/windows-qt.sh --from-source  build Qt even when the archive is there (replaces the cache)
# The Qt lives in a cache outside the clone ($ZEPRA_CACHE_DIR, default ~/.cache/zepra), so a
# fresh clone reuses it. The archive that the team keeps beside the project
# (../shared/windows/qt-*-mingw-w64-static.tar.xz) is only a shortcut: without it Qt is built
# from Debian's own source packages, which takes about 40 minutes on 2 cores.
#
# The archive holds Qt Base alone (Core, Gui, Widgets, no Print Support): a ZEPRA built on it
# exports PNG and PDF but no SVG, and has no 印刷…. The Qt that this script builds has both
# (Qt SVG when the mirror has its source; without it the build goes on and says so):
# Qt Base with its printsupport feature on, then Qt SVG from Debian's qt6-svg source package,
# cross-built the same way against the Qt Base just installed (qt-cmake of the prefix, the
# same toolchain file, host tools from Debian's qt6-base-dev-tools) and installed into the
# same prefix. To remake the archive with both, run --from-source and pack the prefix as
# qt-mingw/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qt_version=6.4.2
cache=${ZEPRA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zepra}
prefix=$cache/qt-$qt_version-mingw-w64-static
ready=$prefix/.zepra-ready
archive=$root/../shared/windows/qt-$qt_version-mingw-w64-static.tar.xz

from_source=false
case "${1:-}" in
  --have)
    [[ -f "$ready" ]] && { echo "$prefix"; exit 0; }
    exit 1
    ;;
  --from-source) from_source=true ;;
esac
[[ -f "$ready" ]] && ! $from_source && { echo "$prefix"; exit 0; }

"$root/scripts/install-deps.sh" --windows >&2
mkdir -p "$cache"
exec 8>"$prefix.lock"
flock 8  # two builds at once would share the cache
[[ -f "$ready" ]] && ! $from_source && { echo "$prefix"; exit 0; }
rm -rf "$prefix"

unpack_archive() {
  local work
  work=$(mktemp -d "$cache/unpack-XXXXXX")
  tar -xJf "$archive" -C "$work"
  # The archive holds qt-mingw/, installed with its own prefix baked into no absolute path.
  mv "$work/qt-mingw" "$prefix"
  rm -rf "$work"
}

# A fresh Debian lists binary packages only: the same archives as sources too, in a file of
# our own beside the system's (deb822 entries of Types deb become deb-src).
enable_debian_sources() {
  local system=/etc/apt/sources.list.d/debian.sources ours=/etc/apt/sources.list.d/zepra-deb-src.sources
  local sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  [[ -f "$system" && ! -f "$ours" ]] || return 0
  sed -e 's/^Types: deb$/Types: deb-src/' "$system" | "${sudo_cmd[@]}" tee "$ours" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq >&2
}

# Debian's source package of a Qt module, unpacked into work/name.
debian_source() {
  local work=$1 package=$2 name=$3
  # apt-get source takes a whole version ("6.4.2+dfsg-10"), not a pattern.
  source_version() {
    apt-cache showsrc "$package" 2>/dev/null | awk -v v="$qt_version" '/^Version:/ && index($2, v) == 1 { print $2; exit }'
  }
  fetch() {
    local version
    version=$(source_version)
    [[ -n "$version" ]] && (cd "$work" && apt-get source --download-only "$package=$version" >&2)
  }
  fetch || (enable_debian_sources && fetch) || {
    echo "Qt のソース ($package) を取得できません（deb-src の行と、そのソースを置くミラーが必要です）。" >&2
    return 1
  }
  (cd "$work" && dpkg-source -x --no-check ./"${package}"_*.dsc "$name" >&2)
}

build_qt_svg() {
  local work=$1
  "$prefix/bin/qt-cmake" -S "$work/svg" -B "$work/build-svg" -G Ninja \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" >&2
  cmake --build "$work/build-svg" -j "$(nproc)" >&2
  cmake --install "$work/build-svg" >&2
}

build_from_debian_source() {
  local work src
  work=$(mktemp -d "$cache/build-XXXXXX")
  debian_source "$work" qt6-base src || exit 1
  src=$work/src
  cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DINPUT_opengl=no \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=ON \
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_directwrite=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" >&2
  cmake --build "$work/build" -j "$(nproc)" >&2
  cmake --install "$work/build" >&2

  # Qt SVG: the SVG export. A module configures through the qt-cmake of the Qt it builds on.
  # Without its source (a mirror may lack it) the Qt is still whole for everything else.
  if debian_source "$work" qt6-svg svg; then
    build_qt_svg "$work"
  else
    echo "windows-qt.sh: Qt SVG is left out; a ZEPRA built on this Qt writes no SVG." >&2
  fi
  rm -rf "$work"
}

if [[ -f "$archive" ]] && ! $from_source; then
  unpack_archive
else
  build_from_debian_source
fi
touch "$ready"
echo "$prefix"
