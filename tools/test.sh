#!/usr/bin/env bash
# Builds everything and runs the whole test suite; windows run on Qt's offscreen platform.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"
ctest --test-dir "$top/build" --output-on-failure -j "$(nproc)"

# The engine cross-built for Windows, its tests run under Wine.
"$top/tools/windows-tests.sh"
