#!/usr/bin/env bash
# Every package built twice with tools/release.sh, from clean build folders: once from this
# checkout into build/release, once from a copy of its files in a folder of another name and
# depth, made later and with newer file times. Both must give the same bytes: every package, and
# the Windows folder the setup and the zip are made of.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
copy=$top/build/release-copy/another/folder/qevx
SOURCE_DATE_EPOCH=$(git -C "$top" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

rm -rf "$top/build/release-copy"
mkdir -p "$copy"
# The files of the checkout as they stand, committed or not; extracted with the time of now.
(cd "$top" && git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read --create --file=-) | tar --extract --touch --directory="$copy"
# Both at once: much of a release is one-threaded compression, which the other's build overlaps.
"$top/tools/release.sh" >"$top/build/release-test-first.log" 2>&1 &
first_release=$!
"$copy/tools/release.sh" >"$top/build/release-test-second.log" 2>&1 &
second_release=$!
status=0
wait "$first_release" || status=$?
wait "$second_release" || status=$?
cat "$top/build/release-test-first.log" "$top/build/release-test-second.log"
[ "$status" -eq 0 ] || { echo "release test: a release failed (above)" >&2; exit 1; }

first=$top/build/release
second=$copy/build/release
if ! diff "$first/SHA256SUMS" "$second/SHA256SUMS"; then
    echo "release test: the packages of $first and $second differ (above)" >&2
    exit 1
fi
if [ -d "$first-build/windows/QEVX" ] &&
    ! diff -r "$first-build/windows/QEVX" "$second-build/windows/QEVX"; then
    echo "release test: the Windows folders in $first-build and $second-build differ (above)" >&2
    exit 1
fi
echo "release test: the packages built in $top and in $copy are the same, byte for byte"
