#!/usr/bin/env bash
# Makes the Windows installer and the portable zip of a program folder:
#   bash tools/windows/make-installer.sh PROGRAM_DIR VERSION DIST_DIR
# writes DIST_DIR/Quorbel-VERSION-setup.exe (NSIS, packaging/windows/quorbel.nsi) and
# DIST_DIR/Quorbel-VERSION-win64.zip (the same folder as "Quorbel\"). The installer may
# not exceed 15 MB. Needs makensis (nsis) and zip.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
if [ $# -ne 3 ]; then
  echo "usage: make-installer.sh PROGRAM_DIR VERSION DIST_DIR" >&2
  exit 2
fi
program=$(realpath "$1")
version=$2
mkdir -p "$3"
dist=$(realpath "$3")
max_bytes=15000000
setup=$dist/Quorbel-$version-setup.exe
zip_file=$dist/Quorbel-$version-win64.zip

for f in quorbel.exe LICENSE.txt; do
  [ -f "$program/$f" ] || { echo "make-installer: $program/$f is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The installer's and the uninstaller's lists come from the same walk of the folder,
# so the uninstaller removes exactly the files installed.
(cd "$program" && find . -type f -printf '%P\n' | LC_ALL=C sort) > "$work/files"
(cd "$program" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort -r) > "$work/dirs"
if grep -qv '^[A-Za-z0-9._+/-]*$' "$work/files" "$work/dirs"; then
  echo "make-installer: a file name that the NSIS lists cannot hold:" >&2
  grep -v '^[A-Za-z0-9._+/-]*$' "$work/files" "$work/dirs" >&2
  exit 1
fi
backslashes() { printf '%s' "${1//\//\\}"; }
{
  current=none
  while read -r rel; do
    dir=$(dirname "$rel")
    if [ "$dir" != "$current" ]; then
      if [ "$dir" = . ]; then echo 'SetOutPath "$INSTDIR"'; else echo "SetOutPath \"\$INSTDIR\\$(backslashes "$dir")\""; fi
      current=$dir
    fi
    echo "File \"$program/$rel\""
  done < "$work/files"
} > "$work/files.nsh"
{
  while read -r rel; do echo "Delete \"\$INSTDIR\\$(backslashes "$rel")\""; done < "$work/files"
  while read -r rel; do echo "RMDir \"\$INSTDIR\\$(backslashes "$rel")\""; done < "$work/dirs"
} > "$work/unfiles.nsh"

rm -f "$setup" "$zip_file"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DPROGRAM_DIR="$program" \
  -DFILES_NSH="$work/files.nsh" -DUNFILES_NSH="$work/unfiles.nsh" -DOUT_FILE="$setup" \
  "$top/packaging/windows/quorbel.nsi"
size=$(stat -c %s "$setup")
if [ "$size" -gt "$max_bytes" ]; then
  rm -f "$setup"
  echo "make-installer: $setup is $size bytes, above the limit of $max_bytes" >&2
  exit 1
fi

mkdir "$work/zip"
cp -a "$program" "$work/zip/Quorbel"
(cd "$work/zip" && zip -q -r -9 -X "$zip_file" Quorbel)

echo "installer: $setup ($size bytes)"
echo "zip: $zip_file ($(stat -c %s "$zip_file") bytes)"
