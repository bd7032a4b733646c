#!/usr/bin/env bash
# Packs the program icon's bitmaps into the Windows icon src/app/windows/quorbel.ico
# (ImageMagick: imagemagick): 16, 32 and 48 pixels as 32-bit bitmaps with alpha,
# 256 pixels as PNG, as Explorer expects. render_icons.sh calls it after rendering.
set -euo pipefail
icons=$(cd "$(dirname "$0")/../../src/app/assets/icons" && pwd)
out=$(cd "$(dirname "$0")/../../src/app/windows" && pwd)/quorbel.ico
convert "$icons"/quorbel-{16,32,48,256}.png "$out"
identify "$out"
