#!/usr/bin/env bash
# Builds the program, its tests and its setup for 64-bit Windows (tools/windows-build.sh) and runs
# the tests under Wine, in a Wine prefix of their own in build/windows/wine: there the windows, the
# copy and the paths meet Windows' own rules. Then the setup's own test. Says so and skips where the
# tools are missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/windows

for tool in x86_64-w64-mingw32-g++-posix wine wineboot wineserver Xvfb openbox xdotool xprop makensis zip; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: Windows tests: $tool is not installed"
        exit 0
    fi
done
if [ ! -f /usr/src/googletest/CMakeLists.txt ]; then
    echo "skipped: Windows tests: no GoogleTest source in /usr/src/googletest"
    exit 0
fi
"$top/tools/windows-build.sh"

work=$build
test_name="windows tests"
# shellcheck source=tools/lib/desktop.sh
source "$top/tools/lib/desktop.sh"
# shellcheck source=tools/lib/wine.sh
source "$top/tools/lib/wine.sh"
# The prefix the build runs its programs in. The tests take Qt's DLLs from the Qt they were built
# with, first, so that Qt finds all its plug-ins beside them (the tests read .ico files), and the
# MinGW runtime from the shipped folder.
use_wine_prefix "$qevx_wine_prefix"
WINEPATH=$(for dir in "$qevx_qt_dll_folder" "$build/QEVX"; do printf 'Z:%s;' "${dir//\//\\}"; done)
export WINEPATH
# Wine's server and services start here, not inside ctest, whose output pipe they would hold open,
# and on a virtual display with a window manager, where the layout test's windows are real; the
# other window tests draw offscreen. The first time this also makes the prefix. The server stops
# when we are done, or 30 seconds after the last program if this script is killed.
start_desktop
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -p30
wineboot --init >"$build/wineboot.log" 2>&1 || { cat "$build/wineboot.log"; exit 1; }
# A drive of the tests' own, to install into a drive's root.
rm -rf "$build/drive-q" && mkdir "$build/drive-q"
ln -sfn "$build/drive-q" "$WINEPREFIX/dosdevices/q:"
export QEVX_TEST_DRIVE=Q:
# Wine passes no QT_ variable on from Linux, so the prefix's own environment holds them: the font
# folder of Qt's offscreen platform, and Qt's messages on the error output, not the debugger's.
wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'Z:\usr\share\fonts\truetype\liberation2' /f >/dev/null
wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null
# A test program that crashes prints Wine's backtrace and ends, rather than wait on a crash
# dialogue that nobody closes until the time-out.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
# A program that cannot start its platform shows Qt's message box, which nobody closes here: the
# time-out ends such a hang, and the test fails. The programs run side by side: each works in
# temporary folders of its own, only the layout test draws on the display, and only the pak
# install's test writes to the tests' drive.
"$top/tools/run-ctest.py" "$build" --output-on-failure --timeout 300 --parallel "$(nproc)"
"$top/tools/windows-setup-test.sh"
