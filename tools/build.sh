#!/usr/bin/env bash
# Configures and builds everything out of the source tree, in build/. Configuring every time lets a
# changed option reach the cache; with nothing changed it takes a moment.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$top/build"
