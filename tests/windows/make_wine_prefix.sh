#!/usr/bin/env bash
# Makes a 64-bit Wine prefix in Windows 10 mode, once; later calls keep it.
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || { echo "make_wine_prefix: $wine is missing (Debian's wine64)" >&2; exit 1; }
[ -f "$prefix/.quorbel-ready" ] && exit 0
rm -rf "$prefix"
"$wine" wineboot -i >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null 2>&1
wineserver -w
touch "$prefix/.quorbel-ready"
