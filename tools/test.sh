#!/usr/bin/env bash
# test.sh [STAGE...]: builds everything and runs the checks, the stages named in the order given,
# or every stage without names (the Debian 13 stage beside the ones after it); the first stage
# that fails fails the command. A stage or step that
# cannot run here prints a line "skipped: WHAT: WHY" and the run goes on; the end lists every such
# line, so that a run that skipped something does not read as one that checked everything.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# Each stage: its name, the script that runs it, and what it checks.
stages=(
    "build|build.sh|the RelWithDebInfo build in build/"
    "tests|suite.sh|the whole suite on build/"
    "sanitizers|sanitizers.sh|the whole suite on an address and undefined-behaviour sanitizer build in build/asan, leaks checked; then the pak check fuzzed"
    "clang-tidy|clang-tidy.sh|the checks in .clang-tidy"
    "cppcheck|cppcheck.sh|warning, performance and portability checks"
    "wayland|wayland-tests.sh|the windows' places through XWayland and on X11 under Mutter, the program native on weston"
    "debian13|debian13-test.sh|in a bare Debian 13, a clone's install-deps.sh, build, tests, clang-tidy and cppcheck; the .deb made here installed with apt and started, and the portable folder's checks"
    "windows|windows-tests.sh|the program and its tests cross-built with MinGW-w64 (Qt first where not cached), run under Wine"
    "portable|linux-portable-test.sh|the portable Linux folder unpacked in a bare Debian 12 without Qt, started on a virtual display and installing a pak"
    "release|release-test.sh|every package built twice with tools/release.sh, from the checkout and from a copy in another folder that reaches the cache by another path: the same bytes, naming none of these folders"
)

stage_names() { printf '%s\n' "${stages[@]%%|*}"; }

# The stage's line for a name, or nothing.
stage_of() {
    local stage
    for stage in "${stages[@]}"; do
        [ "${stage%%|*}" = "$1" ] && echo "$stage"
    done
    return 0
}

# Every name is checked before anything runs.
names=("$@")
[ $# -gt 0 ] || mapfile -t names < <(stage_names)
chosen=()
for name in "${names[@]}"; do
    stage=$(stage_of "$name")
    if [ -z "$stage" ]; then
        echo "test.sh: no stage \"$name\"; the stages, in the order they run without names:" >&2
        stage_names | sed 's/^/  /' >&2
        exit 2
    fi
    chosen+=("$stage")
done

# $1: the run's output.
summary() {
    local skipped
    skipped=$(grep '^skipped: ' "$1" || true)
    if [ -z "$skipped" ]; then
        printf '\n=== %s\n' "all stages passed"
    else
        printf '\n=== %s\n' "all stages passed, $(wc -l <<<"$skipped") skipped"
        printf '%s\n' "$skipped"
    fi
}

# The Debian 13 stage, among others, runs beside the ones after it, which leave most of the
# machine's cores idle; its output follows theirs.
run_stages() {
    local stage name script rest beside= status=0
    for stage in "${chosen[@]}"; do
        IFS='|' read -r name script rest <<<"$stage"
        printf '\n=== %s: %s (at %d s)\n' "$name" "$rest" "$SECONDS"
        if [ "$name" = debian13 ] && [ ${#chosen[@]} -gt 1 ]; then
            "$top/tools/$script" >"$top/build/debian13.log" 2>&1 &
            beside=$!
            echo "(beside the stages after it; its output follows theirs)"
        else
            "$top/tools/$script"
        fi
    done
    [ -n "$beside" ] || return 0
    wait "$beside" || status=$?
    printf '\n=== debian13, its output (at %d s)\n' "$SECONDS"
    cat "$top/build/debian13.log"
    return "$status"
}

"$top/tools/install-deps.sh"
# The stages' own scripts need not ask apt again.
export QEVX_DEPS_INSTALLED=1
mkdir -p "$top/build"
log=$top/build/test.log
run_stages 2>&1 | tee "$log"
summary "$log"
