#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the libFuzzer target over the pak check (tests/fuzz/) with clang in
# build/fuzz and runs it for SECONDS (default 40) in one process, from the seeds in
# tests/fuzz/corpus and what earlier runs kept in build/fuzz/corpus. An input that breaks the check
# is saved in build/fuzz/findings/, named, and fails the run; later runs try it again first. Says
# so and skips where clang cannot build a libFuzzer target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/fuzz
seconds=${1:-40}
# The release's own clang, Debian's clang package: clang 14 on Debian 12, 19 on Debian 13.
cxx=clang++

if ! command -v "$cxx" >/dev/null; then
    echo "skipped: fuzzing the pak check: $cxx is not installed"
    exit 0
fi
# The compiler alone is not enough: libFuzzer and the sanitizers come in libclang-rt-dev.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
    'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' >"$probe/probe.cpp"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>"$probe/log"; then
    echo "skipped: fuzzing the pak check: $cxx cannot build a libFuzzer target here: $(head -n1 "$probe/log")"
    exit 0
fi

cmake -S "$top/tests/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx"
cmake --build "$build"

# New inputs go into the first folder only; the committed seeds are only read.
mkdir -p "$build/corpus" "$build/findings"
log=$build/fuzz.log
echo "fuzzing the pak check for $seconds s; the output is in $log"
status=0
(cd "$build" && UBSAN_OPTIONS=print_stacktrace=1 ./pak_check_fuzzer -max_total_time="$seconds" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$build/findings/" corpus "$top/tests/fuzz/corpus" findings) >"$log" 2>&1 ||
    status=$?
grep -E '^#[0-9]+.*(INITED|DONE)' "$log" || true
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added):' "$log" || true
if [ "$status" -ne 0 ]; then
    tail -n 40 "$log"
    finding=$(sed -n 's/.*Test unit written to //p' "$log" | tail -n1)
    echo "fuzzing the pak check failed (exit $status) on ${finding:-an input not saved; see $log}"
    [ -z "$finding" ] || echo "run it again with: $build/pak_check_fuzzer $finding"
    exit 1
fi
