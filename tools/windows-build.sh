#!/usr/bin/env bash
# Builds the program for 64-bit Windows on Debian 12 with MinGW-w64:
#  1. Qt for Windows from the qt6-base source of Debian 13, Qt's long-term release, and beside it
#     the host tools of the same source (moc, rcc, uic) that a cross build of Qt and of the
#     program runs; both built once per machine into a cache outside the checkout
#     (QEVX_CACHE_DIR, by default ~/.cache/qevx), keyed by Qt version, compilers and options;
#  2. the whole project, tests included, in build/windows;
#  3. build/windows/QEVX: QEVX.exe with Qt's DLLs, the plug-ins it loads, the MinGW runtime and
#     the paks beside it, a folder that runs on Windows with nothing installed;
#  4. build/windows/setup/qevx-VERSION-setup.exe, the setup of that folder (CPack and NSIS),
#     build/windows/qevx-VERSION-win64.zip, the folder as a zip, and beside it
#     qevx-VERSION-win64-symbols.zip, the debug data that the folder's binaries ship without.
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
# The Debian source package of Qt for Windows; its suite's entry lives in a temporary apt set-up.
qt_suite=trixie
qt_version=6.8.2+dfsg-9+deb13u2
# Qt 6.8's bridge to screen readers needs the UI Automation headers of MinGW-w64 11 or later;
# Debian 12's are 10 (they lack ISelectionProvider and the like). Those of the same suite's
# mingw-w64-common, and only those, come first for the build of Qt (CPATH): they declare COM
# interfaces and their ids, which Windows' own uiautomationcore.dll serves.
mingw_headers_version=12.0.0-5
# Only what the program and its tests use; the third-party libraries are Qt's own copies, as there
# are no Windows builds of them here. Debian's source lacks wintab.h (tablet events), dynamicgl and
# directwrite3 need the OpenGL and DirectWrite 3 pieces left out, and the Direct2D platform
# plug-in (direct2d1_1) is not shipped; Qt's fonts need Direct2D itself on.
# MinGW's GCC 12 stops with an internal error on stack-clash protection in Windows' unwind data;
# Windows probes each new stack page itself. The stack protector, which Qt 6.8 turns on, would
# need one more DLL of the runtime, libssp-0.dll; Qt 6.4's DLLs had it off. The branch marks of Intel CET, which Qt 6.8 adds,
# stay off: Windows checks no branch by them (its shadow stack needs nothing of the compiler).
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON
    -DFEATURE_system_zlib=OFF -DINPUT_libpng=qt -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_stack_clash_protection=OFF -DFEATURE_stack_protector=OFF -DFEATURE_intelcet=OFF
    # The folder Qt is built in, mapped out of the DLLs: a source path that Qt names in a warning
    # (__FILE__) would carry the cache's place into Qt6Widgets.dll, and a cache elsewhere, another
    # user's, would give other bytes. @QT_WORK@ stands for the folder, which the key must not name.
    -DCMAKE_C_FLAGS=-ffile-prefix-map=@QT_WORK@=/usr/src/qt -DCMAKE_CXX_FLAGS=-ffile-prefix-map=@QT_WORK@=/usr/src/qt
)
# The host build: Qt's tools and what they need, nothing that draws. Without zstd, rcc writes
# nothing that Qt for Windows, built without it, cannot read.
host_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_gui=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_testlib=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_zstd=OFF -DFEATURE_system_pcre2=OFF
)
# Qt's build takes its time from its source, the newest entry of its Debian changelog, as Debian's
# own build does, and not from the commit that happened to build the cache: rcc writes it into
# Qt's resources and the linker into the DLLs' export tables, which strip leaves as they are.
qt_time_source=debian/changelog
host_key=$(printf '%s\n' "$qt_version" "$(g++ -dumpfullversion)" "${host_options[@]}" | sha256sum | cut -c1-12)
qt_key=$(printf '%s\n' "$qt_version" "$qt_time_source" "$mingw_headers_version" "$host_key" "$($cross-g++-posix -dumpfullversion)" "$(cat "$toolchain")" \
    "${qt_options[@]}" | sha256sum | cut -c1-12)
# shellcheck source=tools/lib/cache.sh
source "$top/tools/lib/cache.sh"
qt_host=$qevx_cache/qt-${qt_version}-host-$host_key
qt_prefix=$qevx_cache/qt-${qt_version}-mingw64-$qt_key

# Debian's qt6-base source at that version, unpacked with Debian's patches into $1, and the UI
# Automation headers of the same suite's MinGW-w64 in $1/mingw-headers. apt checks the files
# against the archive's signed index.
fetch_qt_source() {
    local apt=$1/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
    local archive="[signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $qt_suite main"
    printf 'deb-src %s\ndeb %s\n' "$archive" "$archive" >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
    apt-get "${options[@]}" update -qq
    (cd "$1" && apt-get "${options[@]}" source -qq "qt6-base=$qt_version")
    (cd "$apt" && apt-get "${options[@]}" download -qq "mingw-w64-common=$mingw_headers_version")
    dpkg-deb -x "$apt"/mingw-w64-common_*.deb "$apt/mingw-w64"
    mkdir -p "$1/mingw-headers"
    cp "$apt"/mingw-w64/usr/share/mingw-w64/include/uiautomationc*.h "$1/mingw-headers/"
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

# Configures, builds and installs the Qt source in $1 into $2, with the options that follow; the
# prefix takes its name only once whole, since Qt finds its files relative to its CMake packages:
# a killed build leaves no cache that looks complete.
build_qt_into() {
    local source=$1 prefix=$2 build=$2.work/build
    shift 2
    rm -rf "$build" "$prefix.partial"
    mkdir -p "$build"
    cmake -S "$source" -B "$build" -G Ninja "$@" -DCMAKE_INSTALL_PREFIX="$prefix.partial" >"$build/configure.log" 2>&1 ||
        { tail -50 "$build/configure.log"; exit 1; }
    cmake --build "$build" --parallel "$jobs"
    cmake --install "$build" >/dev/null
}

build_qt() {
    local work=$qt_prefix.work
    rm -rf "$work"
    mkdir -p "$work"
    echo "Building Qt $qt_version for Windows into $qt_prefix (once per machine)"
    fetch_qt_source "$work"
    local source
    source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
    # Only in the lock's subshell: the program's build keeps the commit's.
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source/$qt_time_source" -S Timestamp)
    if [ ! -f "$qt_host/lib/cmake/Qt6/Qt6Config.cmake" ]; then
        build_qt_into "$source" "$qt_host" "${host_options[@]}"
        mv "$qt_host.partial" "$qt_host"
        rm -rf "$qt_host.work"
    fi
    CPATH=$work/mingw-headers build_qt_into "$source" "$qt_prefix" --toolchain "$toolchain" "${qt_options[@]//@QT_WORK@/$work}" \
        -DQT_HOST_PATH="$qt_host" -DQT_HOST_PATH_CMAKE_DIR="$qt_host/lib/cmake"
    keep_qt_notices "$source" "$qt_prefix.partial/notices"
    mv "$qt_prefix.partial" "$qt_prefix"
    rm -rf "$work"
}

# One lock for each Qt version: builds of other versions go on meanwhile.
mkdir -p "$qevx_cache"
(
    flock 9
    if [ ! -f "$qt_prefix/lib/cmake/Qt6/Qt6Config.cmake" ] || [ ! -f "$qt_host/lib/cmake/Qt6/Qt6Config.cmake" ]; then
        build_qt
    fi
    [ -f "$qt_prefix/notices/source-version" ] || fetch_qt_notices
) 9>"$qevx_cache/qt-$qt_version.lock"

# The project, tests included, and the folder to ship. Network is Qt's one module left out; only a
# Linux test uses it. Qt's packages are looked up again each time: the folders where they were
# found stay in the cache, and would keep a build folder on an old Qt after the key changed.
# Without --no-warn-unused-cli, CMake would say each time that the toolchain, named again, went
# unused: it reads the one the folder was first configured with.
# Qt for Windows is reached through a link in the build folder, so that the program names the
# same Qt wherever the cache lies: its headers as the build's, which CMakeLists.txt maps out, and
# its import libraries by a path relative to the folder, as ld orders the program's imports by
# their libraries' paths.
build=${1:-$top/build/windows}
target=${2:-all}
mkdir -p "$build"
ln -sfn "$qt_prefix" "$build/qt"
cmake -S "$top" -B "$build" -G Ninja --toolchain "$toolchain" --no-warn-unused-cli -U 'Qt6*_DIR' \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_HOST_PATH="$qt_host" -DQT_HOST_PATH_CMAKE_DIR="$qt_host/lib/cmake" \
    -DCMAKE_FIND_ROOT_PATH="$build/qt" -DCMAKE_PREFIX_PATH="$build/qt" -DQEVX_GTEST_SOURCE=/usr/src/googletest
cmake --build "$build" --parallel "$jobs" --target "$target"
rm -rf "$build/QEVX"
cmake --install "$build" --prefix "$build/QEVX" >/dev/null
echo "Windows program: $build/QEVX/QEVX.exe"
cpack --config "$build/CPackConfig.cmake" -B "$build/setup" >"$build/setup.log" || { cat "$build/setup.log"; exit 1; }
# shellcheck source=/dev/null # written by configuring build/windows
source "$build/qevx-names.sh"
echo "Windows setup: $build/setup/$qevx_setup_name"
# Folder $1 as the zip $build/$2, under one top folder, qevx-VERSION-win64: its files in a fixed
# order, each with the last commit's time (in UTC, as a zip holds local times) and nothing else of
# the build machine's (-X: no owner, no access time).
zip_folder() {
    local portable=qevx-$qevx_version-win64
    rm -rf "$build/zip"
    rm -f "$build/$2"
    mkdir -p "$build/zip"
    cp -r --preserve=mode "$1" "$build/zip/$portable"
    (
        cd "$build/zip"
        find "$portable" -type f -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
        find "$portable" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -D -9 "../$2" -@
    )
    rm -rf "$build/zip"
    echo "Windows $3: $build/$2"
}
# The same folder as a zip, for those who want no setup; and the debug data of its binaries, with
# the same top folder, so that unpacked over it each NAME.debug lands beside its NAME.
zip_folder "$build/QEVX" "qevx-$qevx_version-win64.zip" zip
zip_folder "$build/symbols" "qevx-$qevx_version-win64-symbols.zip" symbols
