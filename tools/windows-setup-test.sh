#!/usr/bin/env bash
# The Windows setup under Wine, in a prefix of its own, step by step as a player meets it: the
# setup run silently; its files, its Start-menu entry and its entry in Add/Remove Programs; the
# program started by that entry installs a pak, and tells the player to close the game that holds
# pak2.pak open; while the program is open, or another program holds one of its files, the setup
# and the uninstaller, silent and not, change nothing and say so; the uninstaller run silently
# takes everything away that the setup made, and nothing else; an upgrade from an older version,
# in a folder given with /D=, keeps the user's own files, and a newer install stays. Run by
# tools/windows-tests.sh after the build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/windows
work=$build/setup-test
test_name="setup test"
# shellcheck source=tools/lib/desktop.sh
source "$top/tools/lib/desktop.sh"
# shellcheck source=tools/lib/wine.sh
source "$top/tools/lib/wine.sh"
setup=$build/setup/$qevx_setup_name
start_fresh_prefix
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/$qevx_program"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$qevx_program.lnk"
key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$qevx_program"
installed_in="C:\\Program Files\\$qevx_program"

# Setups of an older and a newer version, made again by CPack from the same build with another
# version number, while the first steps run: each costs one more compression of the folder. The
# older one ships a file that this version no longer does.
mkdir -p "$work/dropped"
echo "a file that only the older version ships" >"$work/dropped/dropped.txt"
cpack --config "$build/CPackConfig.cmake" -B "$work/older" -R 1.0.0 -D CPACK_PACKAGE_FILE_NAME=qevx-1.0.0-setup \
    -D "CPACK_INSTALLED_DIRECTORIES=$work/dropped;." >"$work/older.log" 2>&1 &
older_build=$!
cpack --config "$build/CPackConfig.cmake" -B "$work/newer" -R 9.0.0 -D CPACK_PACKAGE_FILE_NAME=qevx-9.0.0-setup \
    >"$work/newer.log" 2>&1 &
newer_build=$!

# Everything the setup makes, with its bytes: the folder, the Start-menu entry and the entry.
installed() {
    (cd "$drive_c" && find "${1:-Program Files/QEVX}" "${shortcut#"$drive_c/"}" -type f -exec md5sum {} + 2>&1 | sort)
    wine reg query "$key" 2>&1
}
not() { ! "$@"; }
# Whether a Windows program whose command line matches $1 runs in this prefix.
running() {
    local pid
    for pid in $(pgrep -f "$1"); do
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
    done
    return 1
}
# Run plainly, the uninstaller hands over to a copy of itself in the temporary folder and ends at
# once; the copy goes on. Under Wine the copy stays in the temporary folder once it has ended,
# whether it removed everything or nothing; that is NSIS's and goes here.
wait_for_uninstaller_copy() {
    within 60 not running '~nsu[^\\/]*\.tmp[\\/]' || fail "the uninstaller's copy in the temporary folder did not end"
    find "$drive_c/users" -name '~nsu*.tmp' -prune -exec rm -r {} +
}
# The uninstaller of the install in folder $1 run in place, as a setup runs an earlier one: then it
# ends when it is done, with its status. Its options follow.
uninstall_in_place() {
    local windows_folder
    windows_folder=$(winepath -w "$1")
    printf '@"%s\\Uninstall.exe" %s _?=%s\r\n@exit %%errorlevel%%\r\n' "$windows_folder" "${*:2}" "$windows_folder" \
        >"$work/uninstall.bat"
    wine cmd /c "$(winepath -w "$work/uninstall.bat")"
}
# A Windows program holds file $1 open as a game holds its paks, until release ends it.
hold() {
    wine "$build/hold-open.exe" "$1" >"$work/held" 2>&1 &
    holder=$!
    within 30 grep -q open "$work/held" && return 0
    fail "no program holds $1 open: $(cat "$work/held")"
}
release() { kill "$holder" && ! wait "$holder"; }
# Escape on the dialogue in front until the Windows program $1 has ended: under a loaded Wine a key
# can be lost while the dialogue takes the keyboard, and the program would wait for ever.
cancel() { within 30 escaped "$1" || fail "Escape did not end the program's dialogue"; }
escaped() {
    kill -0 "$1" 2>/dev/null || return 0
    xdotool key Escape
    sleep 1
    ! kill -0 "$1" 2>/dev/null
}
# Windows with caption $1 on the screen.
count_windows() { xdotool search --onlyvisible --name "^${1//./\\.}\$" 2>/dev/null | wc -l; }
# Whether $2 windows with caption $1 are on the screen.
windows_with_caption() { [ "$(count_windows "$1")" = "$2" ]; }

# The shipped folder carries the licences the setup installs with it; the zip is that folder under
# one top folder, file for file.
check_licences "$build/QEVX/licenses" "QEVX.txt:MIT License" "LGPL-3.0.txt:GNU LESSER GENERAL PUBLIC LICENSE" \
    "GPL-3.0.txt:GNU GENERAL PUBLIC LICENSE" "Qt.txt:Qt $qevx_qt_version " "Qt.txt:apt-get source qt6-base=$qevx_qt_source_version" \
    "Qt-third-party.txt:Qt $qevx_qt_version's DLLs" \
    "Qt-third-party.txt:Name: Data Compression Library (zlib)" "Qt-third-party.txt:Name: LibPNG" \
    "Qt-third-party.txt:Name: HarfBuzz-NG" "Qt-third-party.txt:Name: PCRE2" "Qt-third-party.txt:Name: Freetype 2" \
    "MinGW-GCC.txt:GCC RUNTIME LIBRARY EXCEPTION" "MinGW-winpthreads.txt:winpthreads"
check "the Windows folder carries the program's, Qt's and the MinGW runtime's licences and Qt's notices"
zip=$build/qevx-$qevx_version-win64.zip
mkdir -p "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$zip")
[ "$(ls "$work/zip")" = "$(basename "$zip" .zip)" ] || fail "$zip does not hold one top folder: $(ls "$work/zip")"
diff -r "$work/zip/$(basename "$zip" .zip)" "$build/QEVX" >/dev/null || fail "$zip differs from the shipped folder"
check "the zip holds the shipped folder under one top folder"
# Qt6Core.dll's version resource names the Qt it was built as.
strings -el "$build/QEVX/Qt6Core.dll" | grep -qxF "$qevx_qt_version.0" ||
    fail "Qt6Core.dll's version resource does not say $qevx_qt_version: $(strings -el "$build/QEVX/Qt6Core.dll" | grep -A1 FileVersion | tr "\n" " ")"
check "Qt6Core.dll's version resource says Qt $qevx_qt_version"
# Every binary ships without debug data, and names its NAME.debug, which the symbols' zip holds at
# the same place.
symbols_zip=$build/qevx-$qevx_version-win64-symbols.zip
mkdir -p "$work/symbols"
(cd "$work/symbols" && cmake -E tar xf "$symbols_zip")
binaries=$(cd "$build/QEVX" && find . -name '*.exe' -o -name '*.com' -o -name '*.dll' | sort)
# The cache that Qt for Windows is built in: bin/ of one Qt in it.
qt_cache=$(dirname "$(dirname "$qevx_qt_dll_folder")")
[ "$(echo "$binaries" | wc -l)" -ge 8 ] || fail "the shipped folder holds only these programs and DLLs: $binaries"
for binary in $binaries; do
    sections=$(x86_64-w64-mingw32-objdump -h "$build/QEVX/$binary")
    ! grep -q ' \.debug_' <<<"$sections" || fail "$binary ships with debug data: $(grep -o ' \.debug_[a-z_]*' <<<"$sections" | tr -d "\n")"
    # The link's first field, up to its NUL; the copy that objcopy writes is not used.
    x86_64-w64-mingw32-objcopy --dump-section .gnu_debuglink="$work/link" "$build/QEVX/$binary" "$work/link-copy" ||
        fail "$binary names no file of its debug data"
    # The same bytes from any checkout and any cache: no binary names the folders it was built in.
    built_in=$(strings -a "$build/QEVX/$binary" | grep -F -e "$top" -e "$qt_cache" | head -n 3 || true)
    [ -z "$built_in" ] || fail "$binary names the folders it was built in: $built_in"
    link=$(head -z -n 1 "$work/link" | tr -d '\0')
    [ "$link" = "$(basename "$binary").debug" ] || fail "$binary names no file of its debug data: \"$link\""
    debug=$work/symbols/$(basename "$zip" .zip)/$binary.debug
    grep -q ' \.debug_info' <<<"$(x86_64-w64-mingw32-objdump -h "$debug" 2>&1)" || fail "$(basename "$symbols_zip") holds no debug data for $binary"
done
[ "$(cd "$work/symbols/$(basename "$zip" .zip)" && find . -type f | sort)" = "$(sed 's/$/.debug/' <<<"$binaries" | sort)" ] ||
    fail "$(basename "$symbols_zip") holds other files than a NAME.debug for each shipped binary"
check "no shipped program or DLL carries debug data or names the folders it was built in; each names its NAME.debug, which $(basename "$symbols_zip") holds"

# The setup's window bears its caption, as its messages do, with nothing after it.
wine "$setup" &
asking=$!
front "$qevx_display_name Setup" >/dev/null
cancel $asking
wait $asking || true
check "the setup's window is titled \"$qevx_display_name Setup\""

# What a player has before: a Quake with another add-on's pak2.pak, and every file of the system.
mkdir -p "$drive_c/QUAKE/ID1"
echo "the crosshair installed last week" >"$drive_c/QUAKE/ID1/pak2.pak"
# Every file but Quake's, and Wine's device caches in windows\inf, which Wine may write later on
# as it meets the virtual display's input devices.
system_files() { (cd "$drive_c" && find . \( -path ./QUAKE -o -path ./windows/inf \) -prune -o -type f -print | sort); }
files_before=$(system_files)

wine "$setup" /S || fail "the setup failed"
# The installed folder is the shipped one, file for file, with the uninstaller and its front.
expected=$( (cd "$build/QEVX" && find . -type f; echo ./Uninstall.exe; echo ./uninst.exe) | sort)
[ "$(cd "$folder" && find . -type f | sort)" = "$expected" ] || fail "Program Files\\QEVX does not hold the shipped folder"
diff -r -x Uninstall.exe -x uninst.exe "$folder" "$build/QEVX" >/dev/null || fail "Program Files\\QEVX differs from the shipped folder"
check "Program Files\\QEVX holds the program, Qt, the runtime and the eighteen paks"
[ -f "$shortcut" ] || fail "no Start-menu entry QEVX under Programs"
strings -el "$shortcut" | grep -qxF "$installed_in" || fail "the Start-menu entry does not start the program in its folder"
check "the Start-menu entry QEVX starts QEVX.exe in its folder"
entry=$(wine reg query "$key") || fail "no entry in Add/Remove Programs"
for value in "DisplayName    REG_SZ    $qevx_display_name" "DisplayVersion    REG_SZ    $qevx_version" \
    "DisplayIcon    REG_SZ    $installed_in\\$qevx_program.exe,0" "Publisher    REG_SZ    $qevx_publisher" \
    "UninstallString    REG_SZ    \"$installed_in\\Uninstall.exe\"" 'EstimatedSize    REG_DWORD'; do
    grep -qF "$value" <<<"$entry" || fail "the Add/Remove Programs entry lacks $value: $entry"
done
# Its comments say that the paks are stand-ins exactly when the build made them.
stand_ins=$qevx_paks_are_stand_ins
said=no
grep -qF 'The paks in this setup are stand-ins' <<<"$entry" && said=yes
[ "$said" = "$stand_ins" ] || fail "stand-in paks: $stand_ins, but the entry's comments say otherwise: $entry"
check "Add/Remove Programs lists $qevx_display_name with its icon, version, publisher, size and uninstaller"

# Typed in a console, "QEVX" is QEVX.com, the console program beside QEVX.exe: cmd waits for it,
# its lines come before the next prompt and its status is left in %ERRORLEVEL%. Wine's cmd has a
# console where it runs on a terminal, here one of script's, wide enough for a line unbroken; it
# starts in the installed folder, Wine's name for the folder it is started in. cmd's own status is
# the last command's, which the output says.
in_console() {
    (cd "$folder" && script -qec "stty cols 500; wine cmd /c '$1 & echo status %errorlevel%'" /dev/null || true) |
        sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' | tr -d '\r'
}
printed() {
    local said
    said=$(in_console "$1")
    grep -qxF "$2" <<<"$said" && grep -qx "status $3" <<<"$said" || fail "$1 in a console printed no \"$2\" with status $3: $said"
}
printed 'QEVX --version' "$qevx_program $qevx_version" 0
printed 'QEVX --version | more' "$qevx_program $qevx_version" 0
printed 'QEVX --version > C:\version.txt & type C:\version.txt' "$qevx_program $qevx_version" 0
rm "$drive_c/version.txt"
printed 'start /wait QEVX --version' "$qevx_program $qevx_version" 0
printed 'QEVX /?' "Usage: $qevx_program" 0
printed 'QEVX --colour red --quadrant upper --edition qev --into C:\QUAKE\MISSING' \
    "$qevx_program: Could not install $installed_in\\ruqev.pak into C:\\QUAKE\\MISSING: the folder does not exist." 1
check "QEVX typed in a console is the console program: the version there, in a pipe, in a file and under start /wait, /? for the help, and a failed install's reason with status 1"
# QEVX.exe itself, as the README had it, under start /wait: through the console it was started from.
printed 'start /wait QEVX.exe --version' "$qevx_program $qevx_version" 0
check "QEVX.exe under start /wait prints its version in the console it was started from"
# Without options the console program is the wizard: it starts QEVX.exe, and ends when the wizard
# does, with its status.
in_console QEVX >"$work/wizard-from-console" &
from_console=$!
front "$qevx_caption_MainWindow" >/dev/null
kill -0 $from_console 2>/dev/null || fail "the console program ended while the wizard it started was open: $(cat "$work/wizard-from-console")"
keys alt+x
within 30 not kill -0 $from_console 2>/dev/null || fail "the console program did not end with the wizard"
grep -qx "status 0" "$work/wizard-from-console" || fail "the wizard from a console left no status 0: $(cat "$work/wizard-from-console")"
check "QEVX typed in a console without options shows the wizard and waits for it to end"

# Started through its Start-menu entry, the program finds its paks and installs one.
wine start "$(winepath -w "$shortcut")"
seen() { front "$2" >/dev/null; }
install_from_keyboard seen
within 30 cmp -s "$drive_c/QUAKE/ID1/pak2.pak" "$folder/buqev.pak" || fail "the program did not install buqev.pak into C:\\QUAKE\\ID1"
grep -qx "the crosshair installed last week" "$drive_c/QUAKE/ID1/pak2.pak.bak" ||
    fail "the pak2.pak that was there, none of the add-on's, was not kept as pak2.pak.bak"
check "started from the Start menu, the program installed buqev.pak into C:\\QUAKE\\ID1 and kept the other add-on's pak2.pak as pak2.pak.bak"

# A game that has pak2.pak open, for reading and letting others only read, keeps it: the program
# says so and, once the game is closed, installs on the next "Finish".
echo "the crosshair installed last week" >"$drive_c/QUAKE/ID1/pak2.pak"
hold 'C:\QUAKE\ID1\pak2.pak'
keys alt+f
within 30 windows_with_caption "$qevx_caption_FinishPage" 2 || fail "no message beside the finish page while pak2.pak is open"
grep -qx "the crosshair installed last week" "$drive_c/QUAKE/ID1/pak2.pak" || fail "pak2.pak changed while it was open"
# The same file is kept already: nothing more is.
[ "$(ls "$drive_c/QUAKE/ID1" | tr '\n' ' ')" = "pak2.pak pak2.pak.bak " ] || fail "files beside pak2.pak: $(ls "$drive_c/QUAKE/ID1")"
import -window root "$work/pak2-open.png"
release
keys Return
front "$qevx_caption_FinishPage" >/dev/null
keys alt+f
within 30 cmp -s "$drive_c/QUAKE/ID1/pak2.pak" "$folder/buqev.pak" || fail "\"Finish\" after the game closed did not install buqev.pak"
windows_with_caption "$qevx_caption_FinishPage" 1 || fail "the message stays after the install"
check "pak2.pak open in a game: the program said so and left it; after the game closed, \"Finish\" installed"

# While the program is open, the setup and the uninstaller change nothing, silent or not.
as_installed=$(installed)
unchanged() { [ "$(installed)" = "$as_installed" ] || fail "$1 changed the install: $(diff <(echo "$as_installed") <(installed) | tr "\n" " ")"; }
! uninstall_in_place "$folder" /S || fail "the silent uninstaller ended with status 0 while the program was open"
unchanged "the silent uninstaller"
! wine "$folder/Uninstall.exe" /S || fail "the silent uninstaller run as Add/Remove Programs runs it ended with status 0 while the program was open"
unchanged "the silent uninstaller run as Add/Remove Programs runs it"
check "the silent uninstaller, with the program open, ended with a non-zero status and removed nothing"
! wine "$setup" /S || fail "the silent setup ended with status 0 while the program was open"
unchanged "the silent setup"
check "the silent setup, with the program open, ended with a non-zero status and changed nothing"
# Asked, they say so and offer Retry, which asks again while the program is still open, and Cancel.
wine "$setup" &
asking=$!
first=$(front "$qevx_display_name Setup")
import -window root "$work/setup-while-open.png"
keys Return
[ "$(front "$qevx_display_name Setup")" != "$first" ] || fail "Retry with the program open did not ask again"
cancel $asking
! wait $asking || fail "the setup cancelled while the program was open ended with status 0"
unchanged "the setup cancelled"
wine "$folder/Uninstall.exe" &
asking=$!
front "$qevx_display_name Uninstall" >/dev/null
import -window root "$work/uninstaller-while-open.png"
cancel $asking
! wait $asking || fail "the uninstaller cancelled while the program was open ended with status 0"
unchanged "the uninstaller cancelled"
check "the setup and the uninstaller, with the program open, asked to close it; cancelled, they changed nothing"
xdotool search --onlyvisible --name '^QEV/X v1\.1 - Install$' windowactivate --sync
keys alt+e
within 30 not running 'QEVX\.exe' || fail "\"Exit QEVX\" did not end the program"

# A file that another program holds open, and that Windows therefore will not delete, is found
# before anything is removed: the uninstaller, and the setup, which runs it first, end with a
# non-zero status and change nothing.
hold 'C:\Program Files\QEVX\Qt6Gui.dll'
! uninstall_in_place "$folder" /S || fail "the silent uninstaller ended with status 0 while Qt6Gui.dll was open"
unchanged "the silent uninstaller with Qt6Gui.dll open"
! wine "$setup" /S || fail "the silent setup ended with status 0 while Qt6Gui.dll was open"
unchanged "the silent setup with Qt6Gui.dll open"
release
check "with Qt6Gui.dll open in another program, the silent uninstaller and setup ended with a non-zero status and changed nothing"

wine "$folder/Uninstall.exe" /S || fail "the uninstaller failed"
wait_for_uninstaller_copy
[ ! -e "$folder" ] || fail "Program Files\\QEVX is still there: $(ls "$folder")"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
! wine reg query "$key" >/dev/null 2>&1 || fail "the Add/Remove Programs entry is still there"
files_after=$(system_files)
[ "$files_after" = "$files_before" ] ||
    fail "files differ from before the setup: $(diff <(echo "$files_before") <(echo "$files_after") | tr "\n" " ")"
cmp -s "$drive_c/QUAKE/ID1/pak2.pak" "$build/QEVX/buqev.pak" || fail "the uninstaller changed the Quake folder"
check "the uninstaller took the folder, the entry and the registry key, and left Quake's pak2.pak"

# An older version, in a folder given with /D=, with a file of the user's own in it.
wait $older_build || { cat "$work/older.log"; fail "the older setup could not be made"; }
wait $newer_build || { cat "$work/newer.log"; fail "the newer setup could not be made"; }
games="$drive_c/Games/QEVX"
wine "$work/older/qevx-1.0.0-setup.exe" /S '/D=C:\Games\QEVX' || fail "the older setup failed"
[ -f "$games/QEVX.exe" ] || fail "the older setup did not install into C:\\Games\\QEVX"
[ -f "$games/dropped.txt" ] || fail "the older setup did not install the file that only it ships"
wine reg query "$key" | grep -qF 'InstallLocation    REG_SZ    C:\Games\QEVX' || fail "the entry does not name C:\\Games\\QEVX"
strings -el "$shortcut" | grep -qx 'C:\\Games\\QEVX' || fail "the Start-menu entry does not start the program in C:\\Games\\QEVX"
echo "my own crosshair notes" >"$games/notes.txt"
check "the older setup with /D= installed into C:\\Games\\QEVX"

# This one over it: into the same folder, without what it no longer ships, the user's file kept.
wine "$setup" /S || fail "the upgrade failed"
[ "$(cd "$games" && find . -type f | sort)" = "$(printf '%s\n' "$expected" ./notes.txt | sort)" ] ||
    fail "C:\\Games\\QEVX does not hold the shipped folder and the user's file: $(cd "$games" && find . -type f | sort | tr "\n" " ")"
diff -r -x Uninstall.exe -x uninst.exe -x notes.txt "$games" "$build/QEVX" >/dev/null || fail "C:\\Games\\QEVX differs from the shipped folder"
grep -qx "my own crosshair notes" "$games/notes.txt" || fail "the upgrade changed the user's file"
[ ! -e "$folder" ] || fail "the upgrade installed into Program Files\\QEVX as well"
entry=$(wine reg query "$key")
grep -qF "DisplayVersion    REG_SZ    $qevx_version" <<<"$entry" || fail "the entry does not show version $qevx_version: $entry"
grep -qF 'InstallLocation    REG_SZ    C:\Games\QEVX' <<<"$entry" || fail "the entry does not name C:\\Games\\QEVX: $entry"
check "the upgrade from 1.0.0 replaced it in C:\\Games\\QEVX, took the file it no longer ships and kept the user's"

# A newer version stays: this setup ends with a non-zero status and changes nothing.
wine "$work/newer/qevx-9.0.0-setup.exe" /S || fail "the newer setup failed"
as_installed=$(installed "Games/QEVX")
grep -qF "DisplayVersion    REG_SZ    9.0.0" <<<"$as_installed" || fail "the newer setup did not install: $as_installed"
! wine "$setup" /S || fail "the setup over a newer install ended with status 0"
[ "$(installed "Games/QEVX")" = "$as_installed" ] || fail "the setup changed the newer install"
check "over version 9.0.0, the setup ended with a non-zero status and changed nothing"

wine "$games/Uninstall.exe" /S || fail "the uninstaller failed"
wait_for_uninstaller_copy
[ "$(cd "$drive_c/Games" && find . -type f)" = ./QEVX/notes.txt ] || fail "the uninstaller left or took other files: $(cd "$drive_c/Games" && find . | tr "\n" " ")"
! wine reg query "$key" >/dev/null 2>&1 || fail "the Add/Remove Programs entry is still there"
check "the uninstaller took the install from C:\\Games\\QEVX and left the user's file with the folder"
