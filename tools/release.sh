#!/usr/bin/env bash
# Builds every package from clean build folders and puts them into build/release/, with
# SHA256SUMS beside them. The same commit and the same Debian packages give the same bytes from
# any folder at any time: every time in them is the last commit's (SOURCE_DATE_EPOCH), the build's
# folders stay out of the programs, and the archives hold their files in a fixed order.
# Another output folder may be given as the one argument; the build folders go beside it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
release=${1:-$top/build/release}
work=$release-build
"$top/tools/install-deps.sh"
export QEVX_DEPS_INSTALLED=1
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

# One function for each package: it builds in its own folder under $work and copies what it
# makes into $release.
package_deb() {
    local build=$work/linux
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target qevx_packaged
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build/package" >"$build/package.log" ||
        { cat "$build/package.log"; exit 1; }
    cp "$build"/package/*.deb "$release/"
}

package_windows() {
    local tool
    for tool in x86_64-w64-mingw32-g++-posix wine makensis zip; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: the Windows setup and zip: $tool is not installed"
            return
        fi
    done
    "$top/tools/windows-build.sh" "$work/windows" qevx_packaged
    cp "$work"/windows/setup/*.exe "$work"/windows/*.zip "$release/"
}

package_portable() {
    QEVX_PORTABLE_BUILD=$work/portable "$top/tools/linux-portable.sh" "$release"
}

packages=(deb windows portable)

rm -rf "$release" "$work"
mkdir -p "$release" "$work"
# All at once, each in its own folder: the setup's compression is one-threaded, and the other
# builds overlap it. Each one's output follows when all are done.
pids=()
for package in "${packages[@]}"; do
    "package_$package" >"$work/$package.log" 2>&1 &
    pids+=($!)
done
failed=()
for index in "${!packages[@]}"; do
    wait "${pids[$index]}" || failed+=("${packages[$index]}")
done
for package in "${packages[@]}"; do
    cat "$work/$package.log"
done
[ ${#failed[@]} -eq 0 ] || { echo "release: ${failed[*]} failed (above)" >&2; exit 1; }
(cd "$release" && sha256sum -- * >SHA256SUMS)
# The machine's Debian packages and their versions, which a rebuild that is to match needs too.
dpkg-query -W -f='${binary:Package} ${Version}\n' | LC_ALL=C sort >"$release/debian-packages.txt"
echo "Packages in $release:"
cat "$release/SHA256SUMS"
