#!/usr/bin/env bash
# Makes a static Qt Base for 64-bit Windows (mingw-w64) available and prints its folder.
#   scripts/windows-qt.sh            unpack the prebuilt archive or build Qt, then print the prefix
#   scripts/windows-qt.sh --have     print the prefix only when it is ready now (status 1 if not)
# The Qt lives in a cache outside the clone ($ZEPRA_CACHE_DIR, default ~/.cache/zepra), so a
# fresh clone reuses it. The archive that the team keeps beside the project
# (../shared/windows/qt-*-mingw-w64-static.tar.xz) is only a shortcut: without it Qt is built
# from Debian's own qt6-base source package, which takes about 40 minutes on 2 cores.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qt_version=6.4.2
cache=${ZEPRA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zepra}
prefix=$cache/qt-$qt_version-mingw-w64-static
ready=$prefix/.zepra-ready
archive=$root/../shared/windows/qt-$qt_version-mingw-w64-static.tar.xz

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

unpack_archive() {
  local work
  work=$(mktemp -d "$cache/unpack-XXXXXX")
  tar -xJf "$archive" -C "$work"
  # The archive holds qt-mingw/, installed with its own prefix baked into no absolute path.
  mv "$work/qt-mingw" "$prefix"
  rm -rf "$work"
}

build_from_debian_source() {
  local work src
  work=$(mktemp -d "$cache/build-XXXXXX")
  (cd "$work" && apt-get source --download-only "qt6-base=$qt_version*" >&2) || {
    echo "Qt のソースを取得できません（/etc/apt/sources.list に deb-src の行が必要です）。" >&2
    exit 1
  }
  (cd "$work" && dpkg-source -x --no-check ./qt6-base_*.dsc src >&2)
  src=$work/src
  cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DINPUT_opengl=no \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" >&2
  cmake --build "$work/build" -j "$(nproc)" >&2
  cmake --install "$work/build" >&2
  rm -rf "$work"
}

if [[ -f "$archive" ]]; then
  unpack_archive
else
  build_from_debian_source
fi
touch "$ready"
echo "$prefix"
