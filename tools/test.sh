#!/usr/bin/env bash
# tools/test.sh [STAGE...]: builds everything and runs every check, or the stages named, one stage
# after another (the Debian 13 stage beside the ones after it); the first stage that fails fails
# the command. Windows run on Qt's offscreen platform. A stage or step that cannot run here
# prints a line "skipped: WHAT: WHY" and the run goes on; the end lists every such line, so that a
# run that skipped something does not read as one that checked everything.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

# Each stage says what it runs and how far into the run it starts.
stage() { printf '\n=== %s (at %d s)\n' "$*" "$SECONDS"; }

# --- The build and the test suite ---------------------------------------------------------------

stage_build() {
    stage "build: tools/build.sh, the RelWithDebInfo build in build/"
    "$top/tools/build.sh"
}

stage_tests() {
    stage "tests: the whole suite on build/"
    "$top/tools/run-ctest.py" "$top/build" --output-on-failure -j "$jobs"
}

# --- The suite under AddressSanitizer and UndefinedBehaviorSanitizer, and the pak check fuzzed ---

stage_sanitizers() {
    stage "sanitizers: the whole suite on an address and undefined-behaviour sanitizer build in build/asan, leaks checked; then the pak check fuzzed"
    local dir="$top/build/asan"
    local flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
    cmake --build "$dir"
    # Tests that run the test program again, or make-sample-paks, pass these on to the child.
    ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$top/tools/run-ctest.py" "$dir" --output-on-failure -j "$jobs"
    # The one reader of hostile bytes, under the same sanitizers, for a bounded time in one process.
    "$top/tools/fuzz.sh"
}

# --- Static analysis of engine/, ui/, app/ and tools/ (tests/ and generated sources left out) --

analysed_sources() {
    python3 - "$top" <<'EOF'
import json, os, sys
top = sys.argv[1]
with open(os.path.join(top, "build", "compile_commands.json")) as commands:
    for entry in json.load(commands):
        relative = os.path.relpath(entry["file"], top)
        if relative.split(os.sep)[0] in ("engine", "ui", "app", "tools"):
            print(entry["file"])
EOF
}

stage_clang_tidy() {
    stage "clang-tidy: the checks in .clang-tidy"
    local headers
    headers="^$(printf '%s' "$top" | sed 's/[].[^$*+?(){}|\\]/\\&/g')/(engine|ui|app|tools)/"
    # Each file's findings are printed together, and only for a file that has some.
    analysed_sources | xargs -P "$jobs" -I{} bash -c \
        'out=$(clang-tidy -p "$1/build" --quiet --header-filter="$2" "$3" 2>&1) || { printf "%s\n" "$out"; exit 1; }' \
        _ "$top" "$headers" {}
}

stage_cppcheck() {
    stage "cppcheck: warning, performance and portability checks"
    # cppcheck 2.17 notes each file whose branches it analyses to its normal depth only: a note
    # about the run, not a finding.
    (cd "$top" && cppcheck --project=build/compile_commands.json --library=qt --library=googletest \
        --enable=warning,performance,portability --error-exitcode=1 --inline-suppr --quiet -j "$jobs" \
        --suppress=normalCheckLevelMaxBranches \
        --file-filter='engine/*' --file-filter='ui/*' --file-filter='app/*' --file-filter='tools/*')
}

# --- The program on the desktops' compositors: Mutter with XWayland, weston without, Mutter on X11 ---

stage_wayland() {
    stage "wayland: the windows' places through XWayland and on X11 under Mutter, the program native on weston"
    "$top/tools/wayland-tests.sh"
}

# --- The program cross-built for Windows, its tests run under Wine -----------------------------

stage_windows() {
    stage "windows: the program and its tests cross-built with MinGW-w64 (Qt first where not cached), run under Wine"
    "$top/tools/windows-tests.sh"
}

# --- The portable Linux folder in a bare Debian 12 without Qt ---------------------------------

stage_portable() {
    stage "portable: the portable Linux folder unpacked in a bare Debian 12 without Qt, started on a virtual display and installing a pak"
    "$top/tools/linux-portable-test.sh"
}

# --- The project in a bare Debian 13: built, tested and analysed there; the .deb and the portable folder made here used there

stage_debian13() {
    stage "debian13: in a bare Debian 13, a clone's install-deps.sh, build, tests, clang-tidy and cppcheck; the .deb made here installed with apt and started, and the portable folder's checks"
    "$top/tools/debian13-test.sh"
}

# --- Every package built twice, in folders of other names, byte for byte the same ------------

stage_release() {
    stage "release: every package built twice with tools/release.sh, from the checkout and from a copy in another folder, the same bytes"
    "$top/tools/release-test.sh"
}

# --- The end: what was skipped ------------------------------------------------------------------

# $1: the run's output.
summary() {
    local skipped
    skipped=$(grep '^skipped: ' "$1" || true)
    if [ -z "$skipped" ]; then
        stage "all stages passed"
    else
        stage "all stages passed, $(wc -l <<<"$skipped") skipped"
        printf '%s\n' "$skipped"
    fi
}

stages=(build tests sanitizers clang-tidy cppcheck wayland debian13 windows portable release)
# The Debian 13 stage runs beside the ones after it, which leave most of the machine's cores idle
# (Wine runs the Windows tests one at a time); its output follows theirs.
all_stages() {
    local name debian13=
    for name in "${selected[@]}"; do
        if [ "$name" = debian13 ] && [ ${#selected[@]} -gt 1 ]; then
            stage_debian13 >"$top/build/debian13.log" 2>&1 &
            debian13=$!
        else
            "stage_${name//-/_}"
        fi
    done
    if [ -n "$debian13" ]; then
        local status=0
        wait "$debian13" || status=$?
        cat "$top/build/debian13.log"
        return "$status"
    fi
}

# The stages named, in their order above; all of them without a name.
selected=()
for name in "${stages[@]}"; do
    if [ $# -eq 0 ] || [[ " $* " == *" $name "* ]]; then
        selected+=("$name")
    fi
done
for name in "$@"; do
    [[ " ${stages[*]} " == *" $name "* ]] || { echo "usage: $0 [STAGE...] with stages: ${stages[*]}" >&2; exit 2; }
done

mkdir -p "$top/build"
log=$top/build/test.log
all_stages 2>&1 | tee "$log"
summary "$log"
