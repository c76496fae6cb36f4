#!/usr/bin/env bash
# Builds the program for 64-bit Windows on Debian 12 with MinGW-w64:
#  1. Qt for Windows from Debian's own qt6-base source, the version of the host Qt whose moc, rcc
#     and uic the cross build runs; built once per machine into a cache outside the checkout
#     (QEVX_CACHE_DIR, by default ~/.cache/qevx), keyed by Qt version, compiler and options;
#  2. the whole project, tests included, in build/windows;
#  3. build/windows/QEVX: QEVX.exe with Qt's DLLs, the plug-ins it loads, the MinGW runtime and
#     the paks beside it, a folder that runs on Windows with nothing installed;
#  4. build/windows/setup/qevx-VERSION-setup.exe, the setup of that folder (CPack and NSIS), and
#     build/windows/qevx-VERSION-win64.zip, the folder as a zip.
# Arguments, both optional: the build folder in place of build/windows, and the target to build in
# place of all (qevx_packaged: only what the folder carries, no tests).
# The deb-src entry the source needs lives in a temporary apt set-up: the machine's stays as it is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

cross=x86_64-w64-mingw32
# The time stamp that the linker and strip write into every Windows program and DLL: the last
# commit's, so that the same source gives the same bytes in the folder and in the setup.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
toolchain=$top/tools/mingw-w64.cmake
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
# Only what the program and its tests use; the third-party libraries are Qt's own copies, as there
# are no Windows builds of them here. Debian's source lacks wintab.h (tablet events, the direct2d
# plug-in), and dynamicgl and directwrite3 need the OpenGL and DirectWrite 3 pieces left out.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON
    -DFEATURE_system_zlib=OFF -DINPUT_libpng=qt -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_directwrite3=OFF
)
qt_key=$(printf '%s\n' "$qt_version" "$($cross-g++-posix -dumpfullversion)" "$(cat "$toolchain")" "${qt_options[@]}" |
    sha256sum | cut -c1-12)
cache=${QEVX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/qevx}
qt_prefix=$cache/qt-${qt_version}-mingw64-$qt_key

# Debian's qt6-base source at the host Qt's version, unpacked with Debian's patches into $1. apt
# checks the files against the archive's signed index.
fetch_qt_source() {
    local apt=$1/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
        >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
    apt-get "${options[@]}" update -qq
    (cd "$1" && apt-get "${options[@]}" source -qq "qt6-base=$qt_version")
}

# What the notices of Qt's DLLs are made from (desktop/licenses.cmake): every
# qt_attribution.json of the source in $1 with the licence files it names, and the source's
# Debian version; kept in $2.
keep_qt_notices() {
    local source=$1 notices=$2
    rm -rf "$notices.partial"
    mkdir -p "$notices.partial"
    (
        cd "$source"
        find . -name qt_attribution.json -not -path './tests/*' | sort | while read -r json; do
            echo "$json"
            sed -n 's/.*"LicenseFile": *"\([^"]*\)".*/\1/p' "$json" | while read -r file; do
                realpath -m --relative-to=. "$(dirname "$json")/$file"
            done
        done | sort -u | xargs cp --parents -t "$notices.partial"
    )
    echo "$qt_version" >"$notices.partial/source-version"
    mv "$notices.partial" "$notices"
}

# A Qt cached before its notices were kept gets them from the source without being built again.
fetch_qt_notices() {
    local work=$qt_prefix.notices-work
    rm -rf "$work"
    mkdir -p "$work"
    fetch_qt_source "$work"
    keep_qt_notices "$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')" "$qt_prefix/notices"
    rm -rf "$work"
}

build_qt() {
    local work=$qt_prefix.work
    rm -rf "$work" "$qt_prefix.partial"
    mkdir -p "$work"
    echo "Building Qt $qt_version for Windows into $qt_prefix (once per machine)"
    fetch_qt_source "$work"
    local source
    source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
    cmake -S "$source" -B "$work/build" -G Ninja --toolchain "$toolchain" "${qt_options[@]}" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix.partial" >"$work/configure.log" ||
        { tail -50 "$work/configure.log"; exit 1; }
    cmake --build "$work/build" --parallel "$jobs"
    cmake --install "$work/build" >/dev/null
    keep_qt_notices "$source" "$qt_prefix.partial/notices"
    # Qt finds its files relative to its CMake packages, so the prefix takes its name only once
    # whole: a killed build leaves no cache that looks complete.
    mv "$qt_prefix.partial" "$qt_prefix"
    rm -rf "$work"
}

mkdir -p "$cache"
(
    flock 9
    [ -f "$qt_prefix/lib/cmake/Qt6/Qt6Config.cmake" ] || build_qt
    [ -f "$qt_prefix/notices/source-version" ] || fetch_qt_notices
) 9>"$cache/qt.lock"

# The project, tests included, and the folder to ship. Network is Qt's one module left out; only a
# Linux test uses it. Qt's packages are looked up again each time: the folders where they were
# found stay in the cache, and would keep a build folder on an old Qt after the key changed.
# Without --no-warn-unused-cli, CMake would say each time that the toolchain, named again, went
# unused: it reads the one the folder was first configured with.
build=${1:-$top/build/windows}
target=${2:-all}
cmake -S "$top" -B "$build" -G Ninja --toolchain "$toolchain" --no-warn-unused-cli -U 'Qt6*_DIR' \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_FIND_ROOT_PATH="$qt_prefix" -DCMAKE_PREFIX_PATH="$qt_prefix" -DQEVX_GTEST_SOURCE=/usr/src/googletest
cmake --build "$build" --parallel "$jobs" --target "$target"
rm -rf "$build/QEVX"
cmake --install "$build" --prefix "$build/QEVX" --strip >/dev/null
echo "Windows program: $build/QEVX/QEVX.exe"
cpack --config "$build/CPackConfig.cmake" -B "$build/setup" >"$build/setup.log" || { cat "$build/setup.log"; exit 1; }
# shellcheck source=/dev/null # written by configuring build/windows
source "$build/qevx-names.sh"
echo "Windows setup: $build/setup/$qevx_setup_name"
# The same folder as a zip, under one top folder, for those who want no setup: its files in a
# fixed order, each with the last commit's time (in UTC, as a zip holds local times) and nothing
# else of the build machine's (-X: no owner, no access time).
portable=qevx-$qevx_version-win64
rm -rf "$build/zip" "$build/$portable.zip"
mkdir -p "$build/zip"
cp -r --preserve=mode "$build/QEVX" "$build/zip/$portable"
(
    cd "$build/zip"
    find "$portable" -type f -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
    find "$portable" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -D -9 "../$portable.zip" -@
)
echo "Windows zip: $build/$portable.zip"
