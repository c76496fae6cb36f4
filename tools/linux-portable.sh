#!/usr/bin/env bash
# Makes the portable Linux folder (desktop/linux_portable.cmake) in build/portable, or in the
# folder QEVX_PORTABLE_BUILD names (tools/release.sh's clean one), and packs it as
# OUTDIR/qevx-VERSION-linux-ARCH.tar.gz, the same bytes from any clone of the same commit on the
# same Debian packages: the time stamps are the last commit's, the owners root, the order sorted,
# and the program is compiled without the clone's path (CMakeLists.txt).
#     tools/linux-portable.sh OUTDIR [-DQEVX_PAK_DIR=/path/to/the/eighteen/paks]
# Further arguments go to CMake, which keeps them in build/portable.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 OUTDIR [CMAKE-OPTION...]" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
shift

SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct)}
build=${QEVX_PORTABLE_BUILD:-$top/build/portable}
# One build at a time in the folder: the Debian 12 and 13 tests may both make the archive at once.
mkdir -p "$build"
exec 9>"$build/build.lock"
flock 9
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEVX_LINUX_PORTABLE=ON "$@" >/dev/null
# Only what the folder holds; the tests run on build/.
targets=(QEVX)
grep -q '^QEVX_PAK_DIR:PATH=$' "$build/CMakeCache.txt" && targets+=(qevx_stand_in_paks)
cmake --build "$build" --target "${targets[@]}"

# shellcheck source=/dev/null # written by configuring build/portable
source "$build/qevx-names.sh"
stage=$build/stage
rm -rf "$stage"
cmake --install "$build" --prefix "$stage/$qevx_portable_name" --strip >/dev/null
archive=$out/$qevx_portable_name.tar.gz
tar -C "$stage" --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
    --mode=u=rwX,go=rX -cf - "$qevx_portable_name" | gzip -9n >"$archive"
echo "Portable Linux folder: $stage/$qevx_portable_name ($(du -sh "$stage/$qevx_portable_name" | cut -f1)), packed in $archive ($(du -h "$archive" | cut -f1))"
