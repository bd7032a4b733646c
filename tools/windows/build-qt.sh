#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qt6-base source with MinGW-w64,
# with only what Quorbel uses, and keeps it outside the work tree:
#   ${QUORBEL_CACHE:-~/.cache/quorbel}/qt-<version>-<key>/
# The key covers Qt's version, the configure options, the toolchain file and the
# compiler, so the build reruns only when one of them changes. Prints the prefix.
#   bash tools/windows/build-qt.sh            build if missing, print the prefix
#   bash tools/windows/build-qt.sh --prefix   print the prefix only (no build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
toolchain=$top/cmake/x86_64-w64-mingw32.cmake
cache=${QUORBEL_CACHE:-$HOME/.cache/quorbel}
qt_version=6.4.2
jobs=${QUORBEL_QT_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Core, Gui, Widgets, Test, and Network for the tests' local servers (the
# program downloads with WinHTTP); Windows' own services do the rest.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_openssl=OFF -DFEATURE_schannel=ON -DFEATURE_zstd=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  # Debian's source lacks the Windows tablet header.
  -DFEATURE_tabletevent=OFF
  -DFEATURE_vulkan=OFF
)
compiler=$(x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -n 1 || echo none)
key=$( { echo "$qt_version"; printf '%s\n' "${options[@]}"; cat "$toolchain"; echo "$compiler";
         cat "$here/qt-patches.txt"; } | sha256sum | cut -c1-12)
prefix=$cache/qt-$qt_version-mingw-$key

if [ "${1:-}" = --prefix ]; then echo "$prefix"; exit 0; fi
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

if [ "$compiler" = none ]; then
  echo "build-qt: x86_64-w64-mingw32-g++-posix is missing (g++-mingw-w64-x86-64-posix)" >&2
  exit 1
fi

work=$cache/qt-build-$key
mkdir -p "$work"
cd "$work"

# Debian's source of the same version as the host's Qt tools.
if ! ls qt6-base_"$qt_version"*.orig.tar.xz >/dev/null 2>&1; then
  src_list=/etc/apt/sources.list.d/quorbel-src.sources
  if [ ! -f "$src_list" ] && [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$src_list"
    apt-get update -qq
  fi
  apt-get source --download-only qt6-base >/dev/null
  ls qt6-base_"$qt_version"*.orig.tar.xz >/dev/null || { echo "build-qt: Debian no longer serves qt6-base $qt_version" >&2; exit 1; }
fi
src=$work/qtbase-everywhere-src-$qt_version
if [ ! -f "$src/.patched" ]; then
  rm -rf "$src"
  tar xf qt6-base_"$qt_version"*.orig.tar.xz
  tar xf qt6-base_"$qt_version"*.debian.tar.xz
  # Debian's security fixes; its packaging patches are for Linux.
  while read -r patch; do
    [ -n "$patch" ] && patch -d "$src" -p1 -s < "debian/patches/$patch"
  done < <(grep -v '^#' "$here/qt-patches.txt")
  touch "$src/.patched"
fi

rm -rf build "$prefix"
cmake -S "$src" -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" > configure.log
cmake --build build -j"$jobs" > build.log
cmake --install build > install.log
touch "$prefix/.complete"
cd "$cache" && rm -rf "$work"
echo "$prefix"
