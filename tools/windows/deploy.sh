#!/usr/bin/env bash
# Collects the Windows program folder from a cross-build, the way windeployqt lays it out:
#   bash tools/windows/deploy.sh BUILD_DIR QT_PREFIX OUT_DIR
# OUT_DIR gets quorbel.exe, quorbel-wheels.exe and GS.spt; every DLL they and the Qt
# plugins import, from Qt's bin folder or the MinGW compiler's own (found by reading
# their import tables, so nothing missing goes unnoticed); the Qt plugins for the
# window system, the style and the strip's JPEG, GIF and ICO pictures (and Schannel's
# TLS plugin when the programs use Qt Network); Qt's Chinese translations; the
# licences. Executables and DLLs are stripped.
# Qt finds its plugins and translations in this folder by itself: with Qt6Core.dll
# beside the exe and no Qt import library above it, QLibraryInfo's prefix is the
# exe's folder, so no qt.conf is needed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
if [ $# -ne 3 ]; then
  echo "usage: deploy.sh BUILD_DIR QT_PREFIX OUT_DIR" >&2
  exit 2
fi
build=$(realpath "$1")
qt=$(realpath "$2")
out=$3
triplet=x86_64-w64-mingw32
compiler=$triplet-g++-posix
# Windows' own DLLs are those Wine implements; Visual C++'s runtimes are not Windows'.
wine_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
translations=/usr/share/qt6/translations

fail() { echo "deploy: $*" >&2; exit 1; }
[ -d "$wine_dlls" ] || fail "$wine_dlls is missing (wine64): it tells Windows' own DLLs from the ones to ship"

rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")

for file in quorbel.exe quorbel-wheels.exe GS.spt; do
  [ -f "$build/$file" ] || fail "$build/$file is missing"
  cp "$build/$file" "$out/"
done

# The window system, the style (when Qt built it) and the picture formats of the strip.
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll \
              imageformats/qjpeg.dll imageformats/qgif.dll imageformats/qico.dll; do
  if [ ! -f "$qt/plugins/$plugin" ]; then
    [ "$plugin" = styles/qwindowsvistastyle.dll ] && continue
    fail "$qt/plugins/$plugin is missing"
  fi
  mkdir -p "$out/$(dirname "$plugin")"
  cp "$qt/plugins/$plugin" "$out/$plugin"
done

# Qt's dialogs and buttons in Chinese: Debian's file of the same Qt version.
[ -f "$translations/qtbase_zh_CN.qm" ] || fail "$translations/qtbase_zh_CN.qm is missing (qt6-translations-l10n)"
mkdir -p "$out/translations"
cp "$translations/qtbase_zh_CN.qm" "$out/translations/"

imports() { "$triplet-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }

# A DLL to ship: Qt's own, or one of the compiler's (libstdc++, libgcc, winpthread...).
find_dll() {
  if [ -f "$qt/bin/$1" ]; then echo "$qt/bin/$1"; return; fi
  local path
  path=$("$compiler" -print-file-name="$1")
  [ -f "$path" ] && realpath "$path"
}

is_windows_dll() {
  local name=${1,,}
  case $name in
    msvcp[0-9]*|vcruntime*|msvcr[0-9]*) return 1 ;;
    # API sets: names Windows' loader maps to its own DLLs (Wine too, without files).
    api-ms-win-*|ext-ms-win-*) return 0 ;;
  esac
  [ -f "$wine_dlls/$name" ]
}

# The DLLs the given programs and plugins import, then the DLLs those import, and so
# on, until nothing new is imported.
declare -A seen=()
collect_imports() {
  local queue=("$@") binary dll source
  while [ ${#queue[@]} -gt 0 ]; do
    binary=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
      [ -n "${seen[${dll,,}]:-}" ] && continue
      seen[${dll,,}]=1
      if source=$(find_dll "$dll"); then
        cp "$source" "$out/$dll"
        queue+=("$out/$dll")
      elif ! is_windows_dll "$dll"; then
        fail "$(basename "$binary") imports $dll, found neither in $qt/bin, nor with $compiler, nor among Windows' own DLLs"
      fi
    done < <(imports "$binary")
  done
}
mapfile -t binaries < <(find "$out" -type f \( -name '*.exe' -o -name '*.dll' \))
collect_imports "${binaries[@]}"
# Qt Network finds TLS through a plugin: Windows' own Schannel.
if [ -f "$out/Qt6Network.dll" ]; then
  [ -f "$qt/plugins/tls/qschannelbackend.dll" ] || fail "$qt/plugins/tls/qschannelbackend.dll is missing"
  mkdir -p "$out/tls"
  cp "$qt/plugins/tls/qschannelbackend.dll" "$out/tls/"
  collect_imports "$out/tls/qschannelbackend.dll"
fi
for dll in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  [ -f "$out/$dll" ] || fail "$dll was not collected: the programs do not import it"
done

find "$out" -type f \( -name '*.exe' -o -name '*.dll' \) -exec "$triplet-strip" --strip-unneeded {} +

# Texts for Windows' editors, with CR LF.
crlf() { sed 's/\r$//; s/$/\r/' "$1" > "$2"; }
crlf "$top/LICENSE" "$out/LICENSE.txt"
crlf /usr/share/common-licenses/LGPL-3 "$out/LICENSE-LGPL-3.txt"
mkdir -p "$out/licenses"
for doc in libqt6core6:qt6-base qt6-translations-l10n:qt6-translations \
           gcc-mingw-w64-base:gcc-mingw-w64 mingw-w64-common:mingw-w64; do
  copyright=/usr/share/doc/${doc%%:*}/copyright
  [ -f "$copyright" ] || fail "$copyright is missing"
  crlf "$copyright" "$out/licenses/${doc#*:}-copyright.txt"
done
version=$(sed -n 's/^project(Quorbel VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
# UTF-8 with its byte-order mark, which every Notepad reads as UTF-8.
{ printf '\xef\xbb\xbf'; cat; } <<EOF | crlf /dev/stdin "$out/NOTICE.txt"
Quorbel 缩水工具 $version

Quorbel 是自由软件：您可以按照自由软件基金会发布的 GNU 通用公共许可证第 3 版，
或（由您选择）任何更新的版本，再分发和修改它。许可证全文见 LICENSE.txt。
本程序不提供任何担保。

Quorbel is free software: you can redistribute it and/or modify it under the terms of
the GNU General Public License as published by the Free Software Foundation, either
version 3 of the License, or (at your option) any later version. See LICENSE.txt.
It comes WITHOUT ANY WARRANTY.

This folder also holds the work of others, under their own licences:

- Qt 6.4.2 (Qt6*.dll and the plugins in platforms\\, styles\\, imageformats\\ and tls\\):
  The Qt Company Ltd. and others, used under the GNU Lesser General Public License,
  version 3 (LICENSE-LGPL-3.txt, with the GNU GPL of LICENSE.txt that it builds on).
  It is built from Debian's qt6-base 6.4.2+dfsg source package with Debian's security
  fixes (the list and the build script: tools/windows/ in Quorbel's source), including
  the libraries Qt bundles (libjpeg, libpng, zlib, FreeType, HarfBuzz, PCRE2 and
  others). The copyright and licence of every file: licenses\\qt6-base-copyright.txt.
  You may replace these DLLs with your own build of Qt 6.4.
- Qt's Chinese translations (translations\\qtbase_zh_CN.qm), from Debian's
  qt6-translations-l10n: licenses\\qt6-translations-copyright.txt.
- The GCC runtime (libstdc++-6.dll, libgcc_s_seh-1.dll): the Free Software Foundation,
  GNU GPL version 3 with the GCC Runtime Library Exception, version 3.1:
  licenses\\gcc-mingw-w64-copyright.txt.
- The MinGW-w64 threads library (libwinpthread-1.dll): the mingw-w64 project,
  MIT licence: licenses\\mingw-w64-copyright.txt.
EOF

echo "program folder: $out ($(du -sk "$out" | cut -f1) KiB, $(find "$out" -type f | wc -l) files)"
