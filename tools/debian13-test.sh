#!/usr/bin/env bash
# The project on Debian 13 as on Debian 12, in a bare Debian 13 (debootstrap --variant=minbase):
# there a clone of the checkout's last commit installs its packages with tools/install-deps.sh,
# builds warning-free with tools/build.sh and passes the test command's tests, clang-tidy and
# cppcheck stages with that release's compiler, Qt and analysers. Then the .deb built here installs
# there with apt and, started from its menu entry, shows its main window; and the portable folder
# passes its checks in a bare Debian 13 (tools/linux-portable-test.sh 13). The system with the
# project's packages is made once per machine into the cache (tools/debian-system.sh), keyed by
# the packages install-deps.sh names; each run works on a layer of its own over it, in
# build/debian13, and leaves the cached system as it was. Every mount ends with the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=$top/build/debian13

if [ "${1:-}" != --inside ]; then
    # shellcheck source=tools/debian-system.sh
    source "$top/tools/debian-system.sh"
    unusable=$(debian_unusable Xvfb openbox xdotool xprop import)
    if [ -n "$unusable" ]; then
        echo "skipped: Debian 13 test: $unusable"
        exit 0
    fi
    # The package and the names of the build here.
    "$top/tools/build.sh" >/dev/null
    exec unshare --mount --propagation private -- "$0" --inside
fi

skip() {
    echo "skipped: Debian 13 test: $*"
    exit 0
}
# shellcheck source=tools/debian-system.sh
source "$top/tools/debian-system.sh"
mirror=$(debian_mirror)
[ -n "$mirror" ] || skip "apt's sources name no Debian archive for this machine's release"

# The packages of the commit under test, so that its install-deps.sh finds nothing missing.
install_deps=$(git -C "$top" show HEAD:tools/install-deps.sh)
package_lists=$(awk '/^[a-z_]*packages=\(/ { listing = 1 } listing { print } listing && /\)/ { listing = 0 }' <<<"$install_deps")
# shellcheck disable=SC2016 # expanded by the shell inside
debian_system debian13-project trixie "$mirror" "$package_lists" bash -euc \
    'apt-get update -qq && apt-get install -y -qq --no-install-recommends git && bash -c "$1"' _ "$install_deps" ||
    skip "$debian_failure"

# The cached system under a layer that takes this run's changes; the layer's mount ends with the run.
rm -rf "$work"
mkdir -p "$work/changes" "$work/overlay" "$work/root"
mount -t overlay overlay -o "lowerdir=$debian_root,upperdir=$work/changes,workdir=$work/overlay" "$work/root" ||
    skip "this machine lays no overlay file system over the cached system"
root=$work/root
git clone -q "$top" "$root/root/qevx"

test_name="Debian 13"
# shellcheck source=tools/lib/desktop.sh
source "$top/tools/lib/desktop.sh"
check "tools/install-deps.sh and tools/build.sh in a clone of $(git -C "$top" log -1 --format='%h %s')"
in_debian "$root" bash -euc 'cd /root/qevx && ./tools/install-deps.sh && ./tools/build.sh' 2>&1 | tee "$work/build.log"
! grep -E 'warning:|CMake Warning' "$work/build.log" || fail "the build warns"
in_debian "$root" /root/qevx/tools/test.sh tests clang-tidy cppcheck

# The .deb made here, installed there with apt, and started as the desktop starts its menu entry:
# the program in the entry's folder.
cpack -G DEB --config "$top/build/CPackConfig.cmake" -B "$work/package" >"$work/package.log" ||
    { cat "$work/package.log"; exit 1; }
cp "$work"/package/*.deb "$root/root/"
in_debian "$root" bash -euc 'apt-get install -y -qq /root/*.deb >/dev/null'
check "the package made here installs with apt"
# shellcheck source=/dev/null # written by configuring build/
source "$top/build/qevx-names.sh"
start_desktop
# shellcheck disable=SC2016 # expanded by the shell inside
in_debian "$root" sh -euc 'entry=$(dpkg -L qevx | grep "/applications/.*\.desktop$")
    cd "$(sed -n "s/^Path=//p" "$entry")"
    exec $(sed -n "s/^Exec=//p" "$entry")' >"$work/program.log" 2>&1 &
program=$!
(front "$qevx_caption_MainWindow" >/dev/null) || fail "the installed program shows no main window: $(tail -3 "$work/program.log")"
import -window root "$work/main-window.png"
kill "$program"
check "started from its menu entry, the installed program shows its main window ($work/main-window.png)"

"$top/tools/linux-portable-test.sh" 13
