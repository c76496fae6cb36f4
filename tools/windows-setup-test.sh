#!/usr/bin/env bash
# The Windows setup under Wine, in a prefix of its own, step by step as a player meets it: the
# setup run silently; its files, its Start-menu entry and its entry in Add/Remove Programs; the
# program started by that entry installs a pak; the uninstaller run silently takes everything
# away that the setup made, and nothing else. Run by tools/windows-tests.sh after the build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/windows
work=$build/setup-test
setup=$(ls "$build"/setup/qevx-*-setup.exe)
# shellcheck source=tools/wine-desktop.sh
source "$top/tools/wine-desktop.sh"
start_fresh_prefix
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/QEVX"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/QEVX.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\QEVX'

# A failure leaves a picture of the screen beside its message.
fail() {
    import -window root "$work/failure.png" 2>/dev/null || true
    echo "setup test: $* (the screen then: $work/failure.png)" >&2
    exit 1
}
check() { echo "setup test: $*"; }
# The shipped folder carries the licences the setup installs with it; the zip is that folder under
# one top folder, file for file.
licences=$build/QEVX/licenses
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
for wanted in "QEVX.txt:MIT License" "LGPL-3.0.txt:GNU LESSER GENERAL PUBLIC LICENSE" \
    "GPL-3.0.txt:GNU GENERAL PUBLIC LICENSE" "Qt.txt:Qt ${qt_version%%+*} " "Qt.txt:apt-get source qt6-base=$qt_version" \
    "Qt-third-party.txt:Name: Data Compression Library (zlib)" "Qt-third-party.txt:Name: LibPNG" \
    "Qt-third-party.txt:Name: HarfBuzz-NG" "Qt-third-party.txt:Name: PCRE2" "Qt-third-party.txt:Name: Freetype 2" \
    "MinGW-GCC.txt:GCC RUNTIME LIBRARY EXCEPTION" "MinGW-winpthreads.txt:winpthreads"; do
    grep -qF "${wanted#*:}" "$licences/${wanted%%:*}" 2>/dev/null ||
        fail "the Windows folder's licenses/${wanted%%:*} lacks \"${wanted#*:}\""
done
check "the Windows folder carries the program's, Qt's and the MinGW runtime's licences and Qt's notices"
zip=$(ls "$build"/qevx-*-win64.zip)
mkdir -p "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$zip")
[ "$(ls "$work/zip")" = "$(basename "$zip" .zip)" ] || fail "$zip does not hold one top folder: $(ls "$work/zip")"
diff -r "$work/zip/$(basename "$zip" .zip)" "$build/QEVX" >/dev/null || fail "$zip differs from the shipped folder"
check "the zip holds the shipped folder under one top folder"

# What a player has before: a Quake with its own pak2.pak, and every file of the system.
mkdir -p "$drive_c/QUAKE/ID1"
echo "the crosshair installed last week" >"$drive_c/QUAKE/ID1/pak2.pak"
files_before=$(cd "$drive_c" && find . -path ./QUAKE -prune -o -type f -print | sort)

wine "$setup" /S || fail "the setup failed"
# The installed folder is the shipped one, file for file, with the uninstaller.
expected=$( (cd "$build/QEVX" && find . -type f; echo ./Uninstall.exe) | sort)
[ "$(cd "$folder" && find . -type f | sort)" = "$expected" ] || fail "Program Files\\QEVX does not hold the shipped folder"
diff -r -x Uninstall.exe "$folder" "$build/QEVX" >/dev/null || fail "Program Files\\QEVX differs from the shipped folder"
check "Program Files\\QEVX holds the program, Qt, the runtime and the eighteen paks"
[ -f "$shortcut" ] || fail "no Start-menu entry QEVX under Programs"
strings -el "$shortcut" | grep -qx 'C:\\Program Files\\QEVX' || fail "the Start-menu entry does not start the program in its folder"
check "the Start-menu entry QEVX starts QEVX.exe in its folder"
entry=$(wine reg query "$key") || fail "no entry in Add/Remove Programs"
for value in 'DisplayName    REG_SZ    QEV/X v1.1' 'DisplayVersion    REG_SZ    1.1.0' \
    'DisplayIcon    REG_SZ    C:\Program Files\QEVX\QEVX.exe,0' 'Publisher    REG_SZ    The QEV/X Crosshair Project' \
    'UninstallString    REG_SZ    "C:\Program Files\QEVX\Uninstall.exe"' 'EstimatedSize    REG_DWORD'; do
    grep -qF "$value" <<<"$entry" || fail "the Add/Remove Programs entry lacks $value: $entry"
done
# Its comments say that the paks are stand-ins exactly when the build made them.
stand_ins=no
grep -q '^QEVX_PAK_DIR:PATH=$' "$build/CMakeCache.txt" && stand_ins=yes
said=no
grep -qF 'The paks in this setup are stand-ins' <<<"$entry" && said=yes
[ "$said" = "$stand_ins" ] || fail "stand-in paks: $stand_ins, but the entry's comments say otherwise: $entry"
check "Add/Remove Programs lists QEV/X v1.1 with its icon, version, publisher, size and uninstaller"

# Started through its Start-menu entry, the program finds its paks and installs one.
wine start "$(winepath -w "$shortcut")"
seen() { front "$2" >/dev/null; }
install_from_keyboard seen
cmp -s "$drive_c/QUAKE/ID1/pak2.pak" "$folder/buqev.pak" || fail "the program did not install buqev.pak into C:\\QUAKE\\ID1"
keys alt+e
check "started from the Start menu, the program installed buqev.pak into C:\\QUAKE\\ID1"

wine "$folder/Uninstall.exe" /S || fail "the uninstaller failed"
# The uninstaller goes on in a copy of itself in the temporary folder, which it deletes last.
for _ in $(seq 100); do
    [ -e "$folder" ] || [ -n "$(find "$drive_c/users" -name '~nsu*.tmp' 2>/dev/null)" ] || break
    sleep 0.1
done
[ ! -e "$folder" ] || fail "Program Files\\QEVX is still there: $(ls "$folder")"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
! wine reg query "$key" >/dev/null 2>&1 || fail "the Add/Remove Programs entry is still there"
files_after=$(cd "$drive_c" && find . -path ./QUAKE -prune -o -type f -print | sort)
[ "$files_after" = "$files_before" ] ||
    fail "files differ from before the setup: $(diff <(echo "$files_before") <(echo "$files_after") | tr "\n" " ")"
cmp -s "$drive_c/QUAKE/ID1/pak2.pak" "$build/QEVX/buqev.pak" || fail "the uninstaller changed the Quake folder"
check "the uninstaller took the folder, the entry and the registry key, and left Quake's pak2.pak"
