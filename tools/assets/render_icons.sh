#!/usr/bin/env bash
# Renders the program icon's bitmaps at the hicolor sizes the package installs
# (needs rsvg-convert: librsvg2-bin): 16 to 24 pixels from the simplified drawing
# quorbel-small.svg, the larger ones from quorbel.svg, which is also the scalable icon.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../../src/app/assets/icons"
for size in 16 22 24 32 48 64 128 256; do
  drawing=quorbel.svg
  [ "$size" -le 24 ] && drawing=quorbel-small.svg
  rsvg-convert -w "$size" -h "$size" "$drawing" -o "quorbel-$size.png"
done
# The Windows executable's icon is made of the same bitmaps.
bash "$here/make_windows_icon.sh"
