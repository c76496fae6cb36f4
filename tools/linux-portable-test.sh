#!/usr/bin/env bash
# linux-portable-test.sh [12|13]: the portable Linux folder where no Qt is installed: its archive
# unpacked in a bare Debian 12, or 13 (debootstrap --variant=minbase with only the desktop's base,
# desktop/linux_desktop_base.txt, as apt picks it from the names and their alternatives) and
# there, on a virtual display: ldd finds every library of the program and of its plug-ins, the
# program shows its main window with Qt from the folder, and it installs a pak from the keyboard
# as a player does. The bare system is made once per machine into a cache outside the checkout
# (QEVX_CACHE_DIR, by default ~/.cache/qevx), keyed by its packages; every run leaves it as it is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

case ${1:-12} in
    12) suite=bookworm ;;
    13) suite=trixie ;;
    *) echo "usage: $0 [12|13]" >&2; exit 2 ;;
esac
release="Debian ${1:-12}"
skip() {
    echo "skipped: portable Linux folder test in $release: $*"
    exit 0
}
# shellcheck source=tools/debian-system.sh
source "$top/tools/debian-system.sh"
unusable=$(debian_unusable Xvfb openbox xdotool xprop import)
[ -z "$unusable" ] || skip "$unusable"
mirror=$(debian_mirror)
[ -n "$mirror" ] || skip "apt's sources name no Debian archive for this machine's release"

# The base as apt chooses it from the list's names and alternatives.
packages=$(debian_relation "$top/desktop/linux_desktop_base.txt")
# shellcheck disable=SC2016 # expanded by the shell inside
debian_system "debian${1:-12}-base" "$suite" "$mirror" "$packages" sh -euc \
    'apt-get update -qq && apt-get satisfy -y -qq --no-install-recommends "$1"' _ "$packages" || skip "$debian_failure"
base=$debian_root
work=$top/build/portable/test-debian${1:-12}
rm -rf "$work"
mkdir -p "$work/mnt/quake/id1"
"$top/tools/linux-portable.sh" "$work"
qevx_names=$top/build/portable/qevx-names.sh
# shellcheck source=/dev/null # written by configuring build/portable
source "$qevx_names"
name=$qevx_portable_name
tar -C "$work/mnt" -xzf "$work/$name.tar.gz"
folder=/mnt/$name

# The command in the bare system, which stays read-only: the unpacked folder and Quake's id1 in
# /mnt, an empty /tmp as home, and /proc, where the program finds its own folder. The mounts end
# with the command.
in_base() {
    # shellcheck disable=SC2016 # expanded by the shell inside
    unshare --mount --propagation private -- bash -euc '
        mount --bind "$1" "$1"
        mount -o remount,bind,ro "$1"
        mount --bind "$2" "$1/mnt"
        mount -t tmpfs tmpfs "$1/tmp"
        mount -t proc proc "$1/proc"
        root=$1
        shift 2
        exec chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/tmp DISPLAY="${DISPLAY:-}" "$@"' \
        _ "$base" "$work/mnt" "$@"
}

test_name="portable test"
# shellcheck source=tools/lib/desktop.sh
source "$top/tools/lib/desktop.sh"

# The licences of the program and of Qt, with where Qt's libraries come from, and the Debian
# copyright of the packages whose libraries it carries.
check_licences "$work/mnt/$name/licenses" "QEVX.txt:MIT License" "LGPL-3.0.txt:GNU LESSER GENERAL PUBLIC LICENSE" \
    "GPL-3.0.txt:GNU GENERAL PUBLIC LICENSE" "Qt.txt:apt-get source qt6-base=" "debian/libqt6core6.copyright:Qt"
check "the folder carries the program's and Qt's licences, and the Debian copyright of what it takes"
cmake -DPROGRAM="$work/mnt/$name/$qevx_program" -P "$top/tests/hardening_check.cmake" ||
    fail "the folder's program is not hardened"
check "the program is hardened: position-independent, relocations read-only after an immediate binding, a stack protector"

# The folder takes nothing from the base's packages: the desktop's own copies serve its own drivers.
# Of each line's alternatives, the one the base has.
# shellcheck disable=SC2016,SC2046 # expanded by the shell inside; one package a word
base_files=$(in_base sh -c 'dpkg-query -L $(dpkg-query -W -f "\${db:Status-Abbrev}\${Package}\n" "$@" 2>/dev/null | sed -n "s/^ii //p")' \
    _ $(grep -v '^#' "$top/desktop/linux_desktop_base.txt" | sed 's/([^)]*)//g; s/|/ /g'))
bundled=()
for library in "$work/mnt/$name"/lib/*; do
    bundled+=("${library##*/}")
    ! grep -q "/${library##*/}\$" <<<"$base_files" || fail "the folder carries ${library##*/}, which the base has"
done
# Every library resolves, and each one that the folder carries to the folder's copy. The plug-ins
# find theirs through the program's run path, which holds for every library in the program.
for file in "$qevx_program" $(cd "$work/mnt/$name" && echo plugins/*/*.so); do
    libraries=$(in_base env LD_LIBRARY_PATH="$folder/lib" ldd "$folder/$file") || fail "ldd failed on $file"
    ! grep 'not found' <<<"$libraries" || fail "$file: libraries not found in the bare system"
    for library in "${bundled[@]}"; do
        ! grep "^\s*$library => " <<<"$libraries" | grep -qv "=> $folder/lib/$library " ||
            fail "$file: $library from outside the folder: $libraries"
    done
done
check "ldd finds every library of QEVX and of its plug-ins, Qt's in the folder"

start_desktop
in_base sh -c "cd $folder && QT_DEBUG_PLUGINS=1 exec ./$qevx_program" >"$work/program.log" 2>&1 &
program=$!
shown() {
    (front "$2" >/dev/null) || fail "the program shows no window \"$2\"; its last words: $(tail -3 "$work/program.log")"
    import -window root "$work/$1.png"
}
shown started "$qevx_caption_MainWindow"
outside=$(grep -o 'checking directory path "[^"]*"' "$work/program.log" | grep -v "\"$folder/" || true)
[ -z "$outside" ] || fail "Qt looked for plug-ins outside the folder: $outside"
grep -q "\"$folder/plugins/platforms/libqxcb.so\" loaded library" "$work/program.log" ||
    fail "the xcb plug-in was not loaded from the folder: $(cat "$work/program.log")"
check "started in the folder, QEVX shows its main window with Qt and the xcb plug-in from the folder"

# Blue, Upper and QEV into /mnt/quake/id1, the drive list on the root.
install_from_keyboard shown mnt quake id1
# The finish page has the caption of the pages before it, so the copy may still be going on.
within 10 cmp -s "$work/mnt/quake/id1/pak2.pak" "$work/mnt/$name/buqev.pak" || fail "buqev.pak was not installed into /mnt/quake/id1"
kill "$program"
check "\"&Finish\" installed buqev.pak into /mnt/quake/id1, byte for byte; pictures of each step in $work"
