#!/usr/bin/env bash
# The whole test suite on the RelWithDebInfo build in build/, built first where it is not.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"
"$top/tools/run-ctest.py" "$top/build" --output-on-failure -j "$(nproc)"
