#!/usr/bin/env bash
# The Windows program as a player meets it: QEVX.exe from build/windows/QEVX under Wine, on a
# virtual display with a window manager, driven from the keyboard alone through one install into
# C:\QUAKE\ID1 and through the help windows. Every window is saved as it is drawn, into
# build/windows/screenshots, and the main window and the finish page into docs/screenshots for
# the README.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/windows-build.sh"
work=$top/build/windows/screenshots
test_name="screenshots"
# shellcheck source=tools/lib/desktop.sh
source "$top/tools/lib/desktop.sh"
# shellcheck source=tools/lib/wine.sh
source "$top/tools/lib/wine.sh"
start_fresh_prefix
mkdir -p "$WINEPREFIX/drive_c/QUAKE/ID1"
program=$top/build/windows/QEVX

shot() { import -window "$(front "$2")" "$work/$1.png"; }
start_program() { (cd "$program" && wine ./QEVX.exe >>"$work/QEVX.log" 2>&1 &); }

start_program
install_from_keyboard shot
cmp "$WINEPREFIX/drive_c/QUAKE/ID1/pak2.pak" "$program/buqev.pak"
keys alt+e
# The help windows, from a new start.
start_program
front "$qevx_caption_MainWindow" >/dev/null
keys alt+e && shot help "$qevx_caption_HelpWindow"
keys alt+t && shot troubleshooting "$qevx_caption_TroubleshootingWindow"
cp "$work/main-window.png" "$top/docs/screenshots/windows-main-window.png"
cp "$work/finish-page.png" "$top/docs/screenshots/windows-finish-page.png"
echo "Pictures in $work; C:\\QUAKE\\ID1\\pak2.pak is buqev.pak"
