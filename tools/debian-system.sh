# shellcheck shell=bash
# Sourced by the scripts that try the project in bare Debian systems (tools/linux-portable-test.sh,
# tools/debian13-test.sh): what such a system needs here, the Debian archive that apt reaches, the
# system made once per machine into a cache outside the checkout (tools/lib/cache.sh) and commands
# run in it. Needs $top.

# shellcheck source=tools/lib/cache.sh
source "$top/tools/lib/cache.sh"

# What keeps this machine from making and entering a bare system, if anything: root, the tools,
# mounts of a process's own. $@: further tools the caller needs.
debian_unusable() {
    [ "$(id -u)" -eq 0 ] || { echo "making and entering a bare Debian needs root"; return; }
    local tool
    for tool in debootstrap unshare chroot "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed"; return; }
    done
    unshare --mount true 2>/dev/null || echo "this machine lets no process have mounts of its own"
}

# Debian's archive as apt reaches it here: the first entry of apt's sources for this machine's own
# release. Every release of Debian is on the same archive.
debian_mirror() {
    python3 - <<'EOF'
import glob, re
release = dict(re.findall(r'^(\w+)="?([^"\n]*)"?$', open("/etc/os-release").read(), re.M)).get("VERSION_CODENAME")
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        fields = re.sub(r"\[[^]]*\]", "", line.split("#")[0]).split()
        if len(fields) >= 3 and fields[0] == "deb" and fields[2] == release:
            raise SystemExit(print(fields[1]))
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in open(path).read().split("\n\n"):
        fields = dict(re.findall(r"^([\w-]+):\s*(.*)$", stanza, re.M))
        if "deb" in fields.get("Types", "").split() and release in fields.get("Suites", "").split():
            raise SystemExit(print(fields["URIs"].split()[0]))
EOF
}

# The packages a desktop-base list (desktop/linux_desktop_base.txt) names, as one apt relation:
# "a, b | c, ...".
debian_relation() {
    grep -v '^#' "$1" | paste -sd, - | sed 's/,/, /g'
}

# in_debian ROOT COMMAND...: COMMAND as root in the system at ROOT, with /proc, a pty for apt's log,
# shared memory, FUSE and the X server's sockets; the mounts end with the command.
in_debian() {
    # shellcheck disable=SC2016 # expanded by the shell inside
    unshare --mount --propagation private -- bash -euc '
        root=$1
        shift
        # "/" is then a mount point, as on a real system.
        mount --bind "$root" "$root"
        mount -t proc proc "$root/proc"
        mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
        mount -t tmpfs tmpfs "$root/dev/shm"
        # FUSE, for the test that installs a pak on a FAT image.
        if [ -c /dev/fuse ]; then
            [ -e "$root/dev/fuse" ] || touch "$root/dev/fuse"
            mount --bind /dev/fuse "$root/dev/fuse"
        fi
        if [ -d /tmp/.X11-unix ]; then
            mkdir -p "$root/tmp/.X11-unix"
            mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        fi
        exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive DISPLAY="${DISPLAY:-}" "$@"' _ "$@"
}

# debian_system NAME SUITE MIRROR KEY [COMMAND...]: sets debian_root to the bare system NAME, made
# once per machine with debootstrap --variant=minbase from MIRROR, with COMMAND then run in it
# (in_debian), under a lock; KEY (what the system is made of) names it, so that a changed list of
# packages makes another. Where it cannot be made, fails with the reason in debian_failure.
debian_system() {
    local name=$1 suite=$2 mirror=$3 key=$4
    shift 4
    debian_root=$qevx_cache/$name-$(printf '%s\n' "$suite" minbase "$key" | sha256sum | cut -c1-12)
    local partial=$debian_root.partial log=$debian_root.log
    mkdir -p "$qevx_cache"
    (
        flock 9
        [ ! -d "$debian_root" ] || exit 0
        # Named only once whole, so that a killed run leaves nothing that looks complete.
        rm -rf "$partial"
        echo "Making a bare Debian ($suite) in $debian_root (once per machine)"
        if debootstrap --variant=minbase --include=ca-certificates "$suite" "$partial" "$mirror" >"$log" 2>&1 &&
            { [ $# -eq 0 ] || in_debian "$partial" "$@" >>"$log" 2>&1; } &&
            in_debian "$partial" apt-get clean >>"$log" 2>&1; then
            mv "$partial" "$debian_root"
        else
            rm -rf "$partial"
        fi
    ) 9>"$qevx_cache/$name.lock"
    [ -d "$debian_root" ] || {
        # shellcheck disable=SC2034 # read by the caller
        debian_failure="could not make a bare Debian ($suite) from $mirror: $(tail -1 "$log")"
        return 1
    }
}
