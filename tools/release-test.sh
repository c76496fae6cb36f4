#!/usr/bin/env bash
# Every package built twice with tools/release.sh, from clean build folders: once from this
# checkout into build/release, once from a copy of its files in a folder of another name and
# depth, made later and with newer file times, that reaches the cache by another path: a link
# beside the copy, named as the copy with more after it, as a cache kept beside a clone may be.
# Both must give the same bytes: every package, and the Windows folder the setup and the zip are
# made of; and no file in them, the debug data included, may name a folder of either build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tools/lib/cache.sh
source "$top/tools/lib/cache.sh"
copy=$top/build/release-copy/another/folder/qevx
SOURCE_DATE_EPOCH=$(git -C "$top" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

rm -rf "$top/build/release-copy"
mkdir -p "$copy" "$qevx_cache"
# The cache as the first build reaches it, and where it really lies, which the link names.
cache=$(cd "$qevx_cache" && pwd)
real_cache=$(cd "$qevx_cache" && pwd -P)
ln -s "$real_cache" "$copy-cache"
# The files of the checkout as they stand, committed or not; extracted with the time of now.
(cd "$top" && git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read --create --file=-) | tar --extract --touch --directory="$copy"
# Both at once: much of a release is one-threaded compression, which the other's build overlaps.
"$top/tools/release.sh" >"$top/build/release-test-first.log" 2>&1 &
first_release=$!
QEVX_CACHE_DIR=$copy-cache "$copy/tools/release.sh" >"$top/build/release-test-second.log" 2>&1 &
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

# The same bytes from both show that no file names what differs between them, the checkouts and
# the cache's two paths; this finds what they share, the cache by its real path and the home it
# lies in. Each package is unpacked, but the setup: its files are the zip's.
unpacked=$top/build/release-copy/unpacked
shopt -s nullglob
for package in "$first"/*.deb "$first"/*.tar.gz "$first"/*.zip; do
    mkdir -p "$unpacked/${package##*/}"
    case $package in
        *.deb) dpkg-deb -x "$package" "$unpacked/${package##*/}" ;;
        *) (cd "$unpacked/${package##*/}" && cmake -E tar xf "$package") ;;
    esac
done
folders=(-e "$top" -e "$cache" -e "$real_cache")
[ "${#HOME}" -le 1 ] || folders+=(-e "$HOME/")
named=$(grep -rlaF "${folders[@]}" "$first" "$unpacked" || true)
if [ -n "$named" ]; then
    echo "release test: these files name a folder of the build, the cache or the home:" >&2
    while read -r file; do
        echo "$file: $(strings -a "$file" | grep -F "${folders[@]}" | head -n 2 | tr '\n' ' ')" >&2
    done <<<"$named"
    exit 1
fi
echo "release test: the packages built in $top and in $copy, with the cache at $cache and at $copy-cache, are the same, byte for byte, and name none of these folders"
