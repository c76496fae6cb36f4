#!/usr/bin/env bash
# The whole test suite on a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer in
# build/asan, leaks checked; any memory fault, leak or undefined behaviour fails its test. Then the
# pak check fuzzed (tools/fuzz.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$top/build/asan
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
cmake --build "$dir"
# Tests that run the test program again, or make-sample-paks, pass these on to the child.
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$top/tools/run-ctest.py" "$dir" --output-on-failure -j "$(nproc)"
# The one reader of hostile bytes, under the same sanitizers, for a bounded time in one process.
"$top/tools/fuzz.sh"
