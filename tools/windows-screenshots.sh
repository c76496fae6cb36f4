#!/usr/bin/env bash
# The Windows program as a player meets it: QEVX.exe from build/windows/QEVX under Wine, on a
# virtual display with a window manager, driven from the keyboard alone through one install into
# C:\QUAKE\ID1 and through the help windows. Every window is saved as it is drawn, into
# build/windows/screenshots, and the main window and the finish page into docs/screenshots for
# the README.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh" openbox xdotool imagemagick
"$top/tools/windows-build.sh"
work=$top/build/windows/screenshots
rm -rf "$work"
mkdir -p "$work/paks"
export WINEPREFIX=$work/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
while [ ! -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
openbox=$!
trap 'wineserver -k 2>/dev/null || true; kill $openbox $xvfb 2>/dev/null || true' EXIT
wineboot --init >/dev/null 2>&1
mkdir -p "$WINEPREFIX/drive_c/QUAKE/ID1"
# The stand-in paks, made by the Windows build's own tool with the shipped runtime.
WINEPATH=$(winepath -w "$top/build/windows/QEVX") \
    wine "$top/build/windows/tools/make-sample-paks.exe" "$(winepath -w "$work/paks")" >/dev/null

# The window in front once it has the caption, and a picture of its inside.
front() {
    local window
    for _ in $(seq 100); do
        window=$(xdotool getactivewindow 2>/dev/null || true)
        [ -n "$window" ] && [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ] && break
        sleep 0.1
    done
    [ "$(xdotool getwindowname "$window")" = "$1" ] || { echo "no window \"$1\" in front" >&2; exit 1; }
    sleep 0.5
    echo "$window"
}
shot() { import -window "$(front "$1")" "$work/$2.png"; }

start_program() {
    (cd "$work/paks" && wine "$top/build/windows/QEVX/QEVX.exe" >>"$work/QEVX.log" 2>&1 &)
    front "QEV/X v1.1" >/dev/null
}
keys() { xdotool key --delay 150 "$@"; sleep 0.3; }

start_program
# Blue, Upper, QEV; drive C:, then QUAKE and ID1 typed in the directory list.
keys Down space Tab space Tab space Tab Tab Tab Tab Home Tab
xdotool type --delay 100 QUAKE && keys Return
xdotool type --delay 100 ID1 && keys Return
shot "QEV/X v1.1" main-window
keys alt+n && shot "QEV/X v1.1 - Install" summary-page
keys alt+n && shot "QEV/X v1.1 - Install" path-page
keys alt+n && keys alt+f
sleep 3
shot "QEV/X v1.1 - Install" finish-page
cmp "$WINEPREFIX/drive_c/QUAKE/ID1/pak2.pak" "$work/paks/buqev.pak"
keys alt+e
# The help windows, from a new start.
start_program
keys alt+e && shot "QEV/X v1.1 - Help" help
keys alt+t && shot "QEV/X v1.1 - Troubleshooting" troubleshooting
cp "$work/main-window.png" "$top/docs/screenshots/windows-main-window.png"
cp "$work/finish-page.png" "$top/docs/screenshots/windows-finish-page.png"
echo "Pictures in $work; C:\\QUAKE\\ID1\\pak2.pak is buqev.pak"
