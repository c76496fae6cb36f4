#!/usr/bin/env bash
# The portable Linux folder where no Qt is installed: its archive unpacked in a bare Debian 12
# (debootstrap --variant=minbase with only the desktop's base, desktop/linux_desktop_base.txt) and
# there, on a virtual display: ldd finds every library of the program and of its plug-ins, the
# program shows its main window with Qt from the folder, and it installs a pak from the keyboard
# as a player does. The bare system is made once per machine into a cache outside the checkout
# (QEVX_CACHE_DIR, by default ~/.cache/qevx), keyed by its packages; every run leaves it as it is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

skip() {
    echo "skipped: portable Linux folder test: $*"
    exit 0
}
[ "$(id -u)" -eq 0 ] || skip "making and entering a bare Debian 12 needs root"
for tool in debootstrap unshare chroot Xvfb openbox xdotool xprop import; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
unshare --mount true 2>/dev/null || skip "this machine lets no process have mounts of its own"

# Debian's archive as apt reaches it here: the first bookworm entry of apt's sources.
mirror=$(python3 - <<'EOF'
import glob, re
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        fields = re.sub(r"\[[^]]*\]", "", line.split("#")[0]).split()
        if len(fields) >= 3 and fields[0] == "deb" and fields[2] == "bookworm":
            raise SystemExit(print(fields[1]))
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in open(path).read().split("\n\n"):
        fields = dict(re.findall(r"^([\w-]+):\s*(.*)$", stanza, re.M))
        if "deb" in fields.get("Types", "").split() and "bookworm" in fields.get("Suites", "").split():
            raise SystemExit(print(fields["URIs"].split()[0]))
EOF
)
[ -n "$mirror" ] || skip "apt's sources name no Debian bookworm archive"

packages=$(grep -v '^#' "$top/desktop/linux_desktop_base.txt" | paste -sd, -)
cache=${QEVX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/qevx}
base=$cache/debian12-base-$(printf '%s\n' bookworm minbase "$packages" | sha256sum | cut -c1-12)
# Named only once whole, so that a killed run leaves nothing that looks complete.
make_base() {
    rm -rf "$base.partial"
    echo "Making a bare Debian 12 in $base (once per machine)"
    if debootstrap --variant=minbase --include="$packages" bookworm "$base.partial" "$mirror" >"$base.log" 2>&1; then
        mv "$base.partial" "$base"
    else
        rm -rf "$base.partial"
    fi
}
mkdir -p "$cache"
(
    flock 9
    [ -d "$base" ] || make_base
) 9>"$cache/debian12-base.lock"
[ -d "$base" ] || skip "debootstrap could not make a bare Debian 12 from $mirror: $(tail -1 "$base.log")"

work=$top/build/portable/test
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

# The folder takes nothing from the base's packages: the desktop's own copies serve its own drivers.
# shellcheck disable=SC2086 # one package a word
base_files=$(in_base dpkg-query -L ${packages//,/ })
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
shown started "$qevx_caption_QEVX"
outside=$(grep -o 'checking directory path "[^"]*"' "$work/program.log" | grep -v "\"$folder/" || true)
[ -z "$outside" ] || fail "Qt looked for plug-ins outside the folder: $outside"
grep -q "\"$folder/plugins/platforms/libqxcb.so\" loaded library" "$work/program.log" ||
    fail "the xcb plug-in was not loaded from the folder: $(cat "$work/program.log")"
check "started in the folder, QEVX shows its main window with Qt and the xcb plug-in from the folder"

# Blue, Upper and QEV into /mnt/quake/id1, the drive list on the root.
install_from_keyboard shown mnt quake id1
# The finish page has the caption of the pages before it, so the copy may still be going on.
for _ in $(seq 100); do
    cmp -s "$work/mnt/quake/id1/pak2.pak" "$work/mnt/$name/buqev.pak" && break
    sleep 0.1
done
cmp -s "$work/mnt/quake/id1/pak2.pak" "$work/mnt/$name/buqev.pak" || fail "buqev.pak was not installed into /mnt/quake/id1"
kill "$program"
check "\"&Finish\" installed buqev.pak into /mnt/quake/id1, byte for byte; pictures of each step in $work"
