#!/usr/bin/env bash
# Makes a 64-bit Wine prefix in Windows 10 mode, once; later calls keep it.
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || { echo "make_wine_prefix: $wine is missing (Debian's wine64)" >&2; exit 1; }
if [ ! -f "$prefix/.quorbel-ready" ]; then
  rm -rf "$prefix"
  "$wine" wineboot -i
  "$wine" reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null
  wineserver -w
  touch "$prefix/.quorbel-ready"
fi
echo "Wine prefix: $prefix ($("$wine" --version))"
