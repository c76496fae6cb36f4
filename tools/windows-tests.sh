#!/usr/bin/env bash
# Cross-builds the install engine and its tests that need no Qt for 64-bit Windows with MinGW-w64,
# in build/mingw, and runs them under Wine: there the backslash and the drive roots meet Windows'
# own path rules. Says so and skips where the tools are missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/mingw
gtest_source=/usr/src/googletest

for tool in x86_64-w64-mingw32-g++-posix wine wineboot wineserver; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: Windows tests: $tool is not installed"
        exit 0
    fi
done
if [ ! -f "$gtest_source/CMakeLists.txt" ]; then
    echo "skipped: Windows tests: no GoogleTest source in $gtest_source"
    exit 0
fi

[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -G Ninja --toolchain "$top/tools/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEVX_ENGINE_ONLY=ON -DQEVX_GTEST_SOURCE="$gtest_source"
cmake --build "$build"

# A prefix of its own, no display, and no offer to install Mono or Gecko.
export WINEPREFIX=$build/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Wine's server and services start here, not inside ctest, whose output pipe they would hold open;
# the first time this also makes the prefix, which takes a while. The server stops when we are done,
# or 30 seconds after the last program if this script is killed.
mkdir -p "$WINEPREFIX"
wineserver -p30
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot --init >"$build/wineboot.log" 2>&1 || { cat "$build/wineboot.log"; exit 1; }
ctest --test-dir "$build" --output-on-failure
