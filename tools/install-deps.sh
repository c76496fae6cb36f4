#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail
# The top commands (run.sh, test.sh, release.sh) run this once and say so to the scripts they call.
[ -z "${QEVX_DEPS_INSTALLED:-}" ] || exit 0

# libxcb-xkb-dev: Caps Lock from the X server's keyboard-state events. libfontconfig-dev: the start
# loads the font configuration while Qt connects to the display. lintian: the package test
# checks the .deb with Debian's own checker. xvfb and xauth: the start and wake-up benchmarks run
# the program under a virtual display. qt6-wayland: the Wayland plug-in that the portable Linux
# folder carries. qt6-base-private-dev: the accessibility test switches accessibility on as a screen
# reader does, through Qt's platform classes.
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-private-dev libxcb1-dev libxcb-xkb-dev libfontconfig-dev libgtest-dev libgmock-dev fonts-dejavu-core fonts-liberation2
    desktop-file-utils appstream dpkg-dev lintian clang-tidy cppcheck
    xvfb xauth qt6-wayland)
# The Windows cross build, Wine, the setup's compiler, zip for the portable zip (Info-ZIP's, as
# libarchive's stores each file's access time), and a window manager and xdotool to drive the
# program under Wine on a virtual display (xprop: whether the window manager runs yet); the
# Windows tests are skipped, saying so, where these cannot be installed.
windows_packages=(binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix googletest wine wine64 nsis zip openbox
    xdotool x11-utils imagemagick)
# The desktops' compositors that tools/wayland-tests.sh starts: GNOME's Mutter (also as the X11
# window manager), weston, XWayland and Qt's Wayland platform, D-Bus for Mutter's session, and the
# X tools that read the windows' places; skipped, saying so, where these cannot be installed.
wayland_packages=(mutter weston xwayland qt6-wayland dbus-daemon x11-utils xdotool imagemagick)
# The release's own clang with its libFuzzer and sanitizer runtimes (clang 14 on Debian 12, 19 on
# Debian 13), for the fuzz run over the pak check (tools/fuzz.sh); skipped, saying so, where these
# cannot be installed.
fuzz_packages=(clang libclang-rt-dev)
# Orca, the desktop's screen reader, speaking to speech-dispatcher, on the accessibility bus of
# at-spi2-core, for the test of what it says through one install (tools/orca-test.sh); skipped,
# saying so, where these cannot be installed.
accessibility_packages=(orca speech-dispatcher at-spi2-core dbus-daemon openbox xdotool x11-utils)
# debootstrap: the bare Debian 12 and 13 systems that the portable Linux folder and the project are
# tried in (tools/linux-portable-test.sh, tools/debian13-test.sh, which also drive the program with
# xdotool under openbox); skipped, saying so, where it cannot be installed.
portable_packages=(debootstrap)
# A FAT file system, as on a memory card, made and mounted through FUSE by the pak install's tests,
# where a pak2.pak is kept by a copy; skipped, saying so, where these cannot be installed.
fat_packages=(dosfstools fusefat)

missing_of() {
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || echo "$package"
    done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t optional_missing < <(missing_of "${windows_packages[@]}" "${fuzz_packages[@]}" "${wayland_packages[@]}" \
    "${accessibility_packages[@]}" "${portable_packages[@]}" "${fat_packages[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#optional_missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
install=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600
    --no-install-recommends)
"${sudo[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] || "${install[@]}" "${missing[@]}"
if [ ${#optional_missing[@]} -gt 0 ] && ! "${install[@]}" "${optional_missing[@]}"; then
    # One at a time, so that what can be installed is.
    for package in "${optional_missing[@]}"; do
        "${install[@]}" "$package" || echo "note: could not install $package; the tests that need it will be skipped"
    done
fi
