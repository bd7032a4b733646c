#!/usr/bin/env bash
# Installs Quorbel's Windows installer silently into a fresh 64-bit Wine prefix, checks
# what it installed, uninstalls it silently and checks that nothing of it is left:
#   bash tests/windows/check_installer.sh build-windows/dist/Quorbel-<version>-setup.exe
# The portable zip beside the installer (Quorbel-<version>-win64.zip) is the reference
# for the installed files, byte for byte.
# After the install checks, QUORBEL_INSTALLED_HOOK (when set) runs as
#   $QUORBEL_INSTALLED_HOOK 'C:\Program Files\Quorbel\quorbel.exe' <its Unix path>
# with WINEPREFIX, WINEARCH, WINEDEBUG and WINELOADER exported; it must exit 0.
# Every missing tool or piece fails the check.
set -Eeuo pipefail

fail() { echo "check_installer: FAIL: $*" >&2; exit 1; }
trap 'echo "check_installer: FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
[ $# -eq 1 ] || { echo "usage: check_installer.sh Quorbel-<version>-setup.exe" >&2; exit 2; }
setup=$(realpath "$1")
[ -f "$setup" ] || fail "$1 does not exist"
name=$(basename "$setup")
[[ $name =~ ^Quorbel-([0-9]+\.[0-9]+\.[0-9]+\.[0-9]+)-setup\.exe$ ]] || fail "$name is not Quorbel-<version>-setup.exe"
version=${BASH_REMATCH[1]}
zip_file=$(dirname "$setup")/Quorbel-$version-win64.zip
[ -f "$zip_file" ] || fail "the portable zip $zip_file is missing"

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
python=/usr/bin/python3
for tool in "$wine" "$wineserver" "$python" /usr/bin/unzip; do
  [ -x "$tool" ] || fail "$tool is missing (packages wine64, python3, unzip)"
done

max_bytes=15000000
size=$(stat -c %s "$setup")
[ "$size" -le "$max_bytes" ] || fail "$name is $size bytes, above $max_bytes"
echo "installer: $name, $size bytes"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINELOADER=$wine
# No Mono or Gecko prompts, no menu entries on the Linux desktop; Wine links the
# prefix's user folders into HOME, so HOME is private too.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
export HOME=$work/home
mkdir -p "$HOME"
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Each Wine step has a deadline; a hung installer fails the check.
run_wine() { timeout 300 "$wine" "$@"; }
wait_for_wine() { timeout 120 "$wineserver" -w || fail "Wine's processes did not end within 120 s"; }
windows_variable() { run_wine cmd /c echo "%$1%" | tr -d '\r'; }
# Through dosdevices\c: to drive_c itself, where the snapshots look.
unix_path() { realpath -m "$(run_wine winepath -u "$1" | tr -d '\r')"; }
registry_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorbel'

# A new prefix, made in about 15 s; its notes go to a log unless it fails.
run_wine wineboot -i 2>"$work/wineboot.log" || { cat "$work/wineboot.log" >&2; fail "wineboot -i failed"; }
wait_for_wine
drive_c=$(realpath "$WINEPREFIX/drive_c")

program_files=$(windows_variable ProgramW6432)
install_dir="$program_files\\Quorbel"
install_dir_unix=$(unix_path "$install_dir")
start_menu_link=$(unix_path "$(windows_variable ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs\\Quorbel.lnk")
desktop_link=$(unix_path "$(windows_variable PUBLIC)\\Desktop\\Quorbel.lnk")
cache_dir=$(unix_path "$(windows_variable LOCALAPPDATA)\\Quorbel")
[ -n "$program_files" ] && [ -n "$install_dir_unix" ] && [ -n "$start_menu_link" ] && [ -n "$desktop_link" ] \
  && [ -n "$cache_dir" ] || fail "Wine did not name the prefix's folders"

# The user's cache from an earlier run, which no installer or uninstaller may touch.
mkdir -p "$cache_dir/Sup"
printf 'cache\r\n' > "$cache_dir/Sup/Ad.his"

# Everything on drive C:, but the temporary folders (the uninstaller runs from a copy
# there, which Windows deletes at the next start).
snapshot() {
  (cd "$drive_c" && find . -mindepth 1 \( -ipath './users/*/Temp' -o -ipath './windows/temp' \) -prune \
     -o -print | LC_ALL=C sort)
}
registry_export() { # key file
  run_wine reg export "$1" "$(run_wine winepath -w "$2" | tr -d '\r')" /reg:64 /y >/dev/null
}
snapshot > "$work/before.txt"
registry_export 'HKLM\Software' "$work/software-before.reg" || fail "reg export of HKLM\\Software failed"

# 1. Silent install.
run_wine "$setup" /S || fail "the silent install exited with $?"
wait_for_wine

# The installed files are the zip's, byte for byte, plus the uninstaller.
mkdir "$work/zip"
unzip -q "$zip_file" -d "$work/zip"
reference=$work/zip/Quorbel
[ -d "$reference" ] || fail "the zip does not hold the folder Quorbel"
[ -d "$install_dir_unix" ] || fail "$install_dir was not created"
(cd "$reference" && find . -mindepth 1 | LC_ALL=C sort; echo ./uninstall.exe) | LC_ALL=C sort > "$work/expected-files.txt"
(cd "$install_dir_unix" && find . -mindepth 1 | LC_ALL=C sort) > "$work/installed-files.txt"
diff -u "$work/expected-files.txt" "$work/installed-files.txt" \
  || fail "the installed files differ from the zip's (- zip, + installed)"
while IFS= read -r -d '' file; do
  cmp -s "$reference/$file" "$install_dir_unix/$file" || fail "installed $file differs from the zip's"
done < <(cd "$reference" && find . -type f -print0)

# What the program needs beside it, in any case.
for file in quorbel.exe quorbel-wheels.exe GS.spt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
            platforms/qwindows.dll imageformats/qjpeg.dll imageformats/qgif.dll imageformats/qico.dll \
            translations/qtbase_zh_CN.qm libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
            LICENSE.txt LICENSE-LGPL-3.txt NOTICE.txt uninstall.exe; do
  [ -s "$install_dir_unix/$file" ] || fail "$install_dir\\$file is missing or empty"
done

# Nothing else on drive C: but the program folder and the two shortcuts.
snapshot > "$work/installed.txt"
in_drive_c=./${install_dir_unix#"$drive_c/"}
{
  echo "$in_drive_c"
  sed "s|^\\./|$in_drive_c/|" "$work/installed-files.txt"
  echo "./${start_menu_link#"$drive_c/"}"
  echo "./${desktop_link#"$drive_c/"}"
} | LC_ALL=C sort > "$work/expected-new.txt"
LC_ALL=C comm -13 "$work/before.txt" "$work/installed.txt" > "$work/new.txt"
LC_ALL=C comm -23 "$work/before.txt" "$work/installed.txt" > "$work/gone.txt"
diff -u "$work/expected-new.txt" "$work/new.txt" || fail "the install made other files than expected (+ unexpected)"
[ ! -s "$work/gone.txt" ] || { cat "$work/gone.txt"; fail "the install removed files"; }

# Both shortcuts start the installed program, in its folder, with its icon.
for link in "$start_menu_link" "$desktop_link"; do
  [ -f "$link" ] || fail "the shortcut $link is missing"
  "$python" - "$link" "$install_dir" <<'EOF' || fail "the shortcut $link is wrong"
import struct, sys

data = open(sys.argv[1], 'rb').read()
install_dir = sys.argv[2]
if data[:4] != b'\x4c\0\0\0':
    sys.exit('not a shell link')
flags, = struct.unpack_from('<I', data, 0x14)
pos = 0x4c
if flags & 0x01:  # the target as an item list
    size, = struct.unpack_from('<H', data, pos)
    pos += 2 + size
target = None
if flags & 0x02:  # the target as a local path
    size, = struct.unpack_from('<I', data, pos)
    base = struct.unpack_from('<I', data, pos + 16)[0]
    # In the ANSI code page; the installed path is ASCII.
    target = data[pos + base:data.index(b'\0', pos + base)].decode('latin-1')
    pos += size
strings = {}
for bit, name in ((0x04, 'description'), (0x08, 'relative'), (0x10, 'folder'), (0x20, 'arguments'), (0x40, 'icon')):
    if flags & bit:
        count, = struct.unpack_from('<H', data, pos)
        pos += 2
        width = 2 if flags & 0x80 else 1
        raw = data[pos:pos + count * width]
        pos += count * width
        strings[name] = (raw.decode('utf-16-le') if width == 2 else raw.decode('latin-1')).rstrip('\0')
exe = install_dir + '\\quorbel.exe'
problems = []
if target != exe:
    problems.append(f'target {target!r}, not {exe!r}')
if strings.get('folder') != install_dir:
    problems.append(f'working folder {strings.get("folder")!r}')
if strings.get('icon') != exe:
    problems.append(f'icon {strings.get("icon")!r}')
if problems:
    sys.exit('; '.join(problems))
EOF
done

# The entry in the list of installed apps.
registry_export "$registry_key" "$work/entry.reg" || fail "the registry key $registry_key is missing"
installed_kib=$(find "$install_dir_unix" -type f -printf '%s\n' | awk '{ total += $1 } END { print int(total / 1024) }')
"$python" - "$work/entry.reg" "$install_dir" "$version" "$installed_kib" <<'EOF' || fail "the registry entry $registry_key is wrong"
import re, sys

text = open(sys.argv[1], encoding='utf-16').read()
install_dir, version, installed_kib = sys.argv[2], sys.argv[3], int(sys.argv[4])
values = {}
for name, value in re.findall(r'^"([^"]+)"=(.*)$', text, re.M):
    if value.startswith('dword:'):
        values[name] = int(value[6:], 16)
    else:
        values[name] = value[1:-1].replace('\\"', '"').replace('\\\\', '\\')
uninstaller = install_dir + '\\uninstall.exe'
expected = {
    'DisplayName': 'Quorbel 缩水工具',
    'DisplayVersion': version,
    'Publisher': 'Quorbel 开发者',
    'DisplayIcon': install_dir + '\\quorbel.exe,0',
    'InstallLocation': install_dir,
    'UninstallString': f'"{uninstaller}"',
    'QuietUninstallString': f'"{uninstaller}" /S',
}
problems = [f'{name} = {values.get(name)!r}, not {value!r}' for name, value in expected.items()
            if values.get(name) != value]
size = values.get('EstimatedSize')
if not isinstance(size, int) or abs(size - installed_kib) > installed_kib // 20 + 4:
    problems.append(f'EstimatedSize = {size!r} KiB, the folder holds {installed_kib} KiB')
if problems:
    sys.exit('\n'.join(problems))
print(f'registry entry: {values["DisplayName"]} {values["DisplayVersion"]}, {size} KiB')
EOF

echo "installed program: $install_dir\\quorbel.exe ($install_dir_unix/quorbel.exe)"
if [ -n "${QUORBEL_INSTALLED_HOOK:-}" ]; then
  # shellcheck disable=SC2086 # a command with its arguments
  $QUORBEL_INSTALLED_HOOK "$install_dir\\quorbel.exe" "$install_dir_unix/quorbel.exe" \
    || fail "QUORBEL_INSTALLED_HOOK failed"
  wait_for_wine
  # What the program made is the user's, under %LOCALAPPDATA%\Quorbel only: the
  # uninstaller must leave it as it is.
  snapshot > "$work/after-hook.txt"
  LC_ALL=C comm -13 "$work/installed.txt" "$work/after-hook.txt" > "$work/made-by-program.txt"
  LC_ALL=C comm -23 "$work/installed.txt" "$work/after-hook.txt" > "$work/gone-by-program.txt"
  in_cache=./${cache_dir#"$drive_c/"}
  if grep -v -F -x -e "$in_cache" "$work/made-by-program.txt" | grep -v -F -e "$in_cache/" >&2; then
    fail "the installed program made files outside ${in_cache#./} (above)"
  fi
  [ ! -s "$work/gone-by-program.txt" ] || { cat "$work/gone-by-program.txt" >&2; fail "the program removed files"; }
  LC_ALL=C sort -o "$work/before.txt" "$work/before.txt" "$work/made-by-program.txt"
fi
cache_state() { (cd "$cache_dir" && find . -type f -exec md5sum {} + | LC_ALL=C sort); }
cache_state > "$work/cache-before-uninstall.txt"

# 2. Silent uninstall, as the list of installed apps runs it. NSIS's uninstaller copies
# itself to the temporary folder, starts the copy and returns at once: the copy is done
# when Wine's last process has ended.
run_wine "$install_dir\\uninstall.exe" /S || fail "the silent uninstall exited with $?"
wait_for_wine

[ ! -e "$install_dir_unix" ] || { find "$install_dir_unix"; fail "$install_dir is still there"; }
[ ! -e "$start_menu_link" ] || fail "the Start-menu shortcut is still there"
[ ! -e "$desktop_link" ] || fail "the desktop shortcut is still there"
if run_wine reg query "$registry_key" /reg:64 >/dev/null 2>&1; then
  fail "the registry key $registry_key is still there"
fi
cache_state | diff -u "$work/cache-before-uninstall.txt" - || fail "the user's cache $cache_dir was touched"
snapshot > "$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" || fail "drive C: differs from before the install (+ left behind)"
registry_export 'HKLM\Software' "$work/software-after.reg" || fail "reg export of HKLM\\Software failed"
diff -u <(iconv -f UTF-16 -t UTF-8 "$work/software-before.reg") <(iconv -f UTF-16 -t UTF-8 "$work/software-after.reg") \
  || fail "HKLM\\Software differs from before the install"

echo "check_installer: passed: silent install, files, shortcuts, registry entry and silent uninstall of $name"
