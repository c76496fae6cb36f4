#!/usr/bin/env bash
# tools/orca-test.sh [BUILD]: what a blind player hears. Orca, the desktop's screen reader, on a
# virtual display, its speech going to speech-dispatcher's dummy module and written to Orca's debug
# log, in two sessions: on an accessibility bus of the test's own, and as on a desktop, where the
# session bus launches the accessibility bus when it is first asked for it, as GNOME's and Xfce's
# do. In each, one install of the program of BUILD (build/ by default) from the keyboard
# (tools/lib/desktop.sh), the lines spoken on each window kept in BUILD/orca/SESSION/*.speech and
# checked: the drive and the folder on the main window, the three summary lines after the first
# "&Next >", the path line after the second, the finish prompt after the third and the completion
# line after "&Finish". Says "skipped: ..." where Orca or what it needs is not installed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
work=$build/orca
qevx_names=$build/qevx-names.sh
# shellcheck source=/dev/null # written by configuring the build
source "$qevx_names"
program=$build/app/$qevx_program

skip() {
    echo "skipped: Orca reading the wizard: $*"
    exit 0
}
for tool in orca speech-dispatcher dbus-run-session Xvfb openbox xdotool xprop; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
bus_launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && bus_launcher=$candidate && break
done
[ -n "$bus_launcher" ] || skip "at-spi2-core's at-spi-bus-launcher is not installed"
[ -x "$program" ] || { echo "no program $program: build first" >&2; exit 1; }
# Nothing asks Orca anything before the display and the test's accessibility bus are up: Orca 48
# starts AT-SPI even for --version, and so a bus without a display, where it then hears nothing.

# Each session on a session bus of its own, which ends with it; both run, and the test fails if
# either does.
if [ -z "${QEVX_ORCA_SESSION:-}" ]; then
    rm -rf "$work"
    status=0
    for session in own-bus desktop; do
        mkdir -p "$work/$session"
        QEVX_ORCA_SESSION=$session dbus-run-session -- "$0" "$@" || status=1
    done
    exit "$status"
fi
session=$QEVX_ORCA_SESSION
work=$work/$session

test_name="Orca test ($session)"
# shellcheck source=tools/lib/desktop.sh
source "$top/tools/lib/desktop.sh"
# Every line Orca misses is told, not only the first.
failures=$work/failures
: >"$failures"

# Everything Orca and speech-dispatcher keep, in the work folder: speech to the dummy module.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
    XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'AddModule "dummy" "sd_dummy"\nDefaultModule dummy\n' >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
id1=$work/quake/id1
mkdir -p "$id1"

start_desktop
if [ "$session" = desktop ]; then
    # A desktop's session hands the bus its display and its folders, for the services the bus
    # starts; the accessibility bus is then started for the first program that asks for it.
    dbus-update-activation-environment DISPLAY HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
else
    "$bus_launcher" --launch-immediately >"$work/bus.log" 2>&1 &
    desktop_processes+=($!)
fi
# Orca takes the window that is active when a key is let go for one it has announced already, so a
# key that brings up a window is held as a person holds it: the window comes up first.
keys() {
    for key in "$@"; do
        xdotool keydown "$key" && sleep 0.2 && xdotool keyup "$key" && sleep 0.15
    done
    sleep 0.3
}
log=$work/orca.log
# Orca writes its log line by line only to a terminal, else in blocks as they fill: it gets a
# terminal of its own, copied into the log as it comes.
python3 -c '
import os, pty, sys, tty
master, slave = pty.openpty()
tty.setraw(slave)
with open(sys.argv[2] + ".partial", "w") as name:
    name.write(os.ttyname(slave))
os.rename(sys.argv[2] + ".partial", sys.argv[2])
with open(sys.argv[1], "ab", buffering=0) as log:
    while chunk := os.read(master, 65536):
        log.write(chunk)
' "$log" "$work/terminal" &
desktop_processes+=($!)
within 10 test -s "$work/terminal"
# Orca does not start while another of the same user runs, in whatever session: in a process
# namespace of its own, where root can put it, it sees no other.
alone=()
if [ "$(id -u)" -eq 0 ] && unshare --pid --fork --mount-proc --kill-child true 2>/dev/null; then
    alone=(unshare --pid --fork --mount-proc --kill-child)
fi
"${alone[@]}" orca -u "$work/prefs" --debug-file="$(cat "$work/terminal")" >"$work/orca.out" 2>&1 &
desktop_processes+=($!)
within 60 test -s "$log" || { echo "Orca did not start: $(tail -3 "$work/orca.out")" >&2; exit 1; }
sleep 5

now() { date +%T.%6N; }
# The lines spoken from time $1 until time $2, one a line.
spoken() {
    awk -v from="$1" -v until="$2" '/ - SPEECH OUTPUT: / && $1 >= from && $1 < until' "$log" |
        sed -n "s/^.*SPEECH OUTPUT: '\(.*\)' \?{'established.*$/\1/p"
}

# On the test's own bus the program is told to speak to screen readers; on a desktop it learns
# from the session bus that one runs, as a player's program does.
told=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
[ "$session" = desktop ] && told=()
(cd "$qevx_pak_folder" && exec env "${told[@]}" "$program") >"$work/program.log" 2>&1 &
desktop_processes+=($!)

# What a window must make Orca say, as whole spoken lines or parts of one (grep -F), one a line.
pak_folder=$(basename "$qevx_pak_folder")
declare -A expected=(
    [main-window]="Drive combo box
$pak_folder."
    [summary-page]="Blue Crosshair
Upper Quadrant
QEV, crosshair only"
    [path-page]="${id1^^}/"
    [finish-prompt]="Please decide the last option."
    [finish-page]="Pak Installation Complete!"
)
# Tab onto the lists: the drive list says what it is and its drive, the first of the tree, and the
# folder list its folder, where the program starts; Orca 43 names the tree first, Orca 48 does not.
lists_heard="^Drive combo box\.? / (Folders tree )?$pak_folder\.$"

# Each lacking line of $2... in the speech file $1, one a line.
lacking() {
    local file=$1 line
    shift
    while IFS= read -r line; do
        grep -qF -- "$line" "$file" || echo "$line"
    done <<<"$*"
}

# Each window by the time it came up, once Orca has said what it must of it or after a minute,
# and then a second more: Orca, while busy, answers the program's calls only after D-Bus's timeout.
steps=(start)
declare -A came_up
shown() {
    front "$2" >/dev/null
    local from=${came_up[${steps[-1]}]}
    for _ in $(seq 600); do
        spoken "$from" 99 >"$work/$1.speech"
        [ -z "$(lacking "$work/$1.speech" "${expected[$1]}")" ] && break
        sleep 0.1
    done
    sleep 1
    steps+=("$1")
    came_up[$1]=$(now)
}
front "$qevx_caption_MainWindow" >/dev/null
sleep 4
came_up[start]=$(now)

# The folders from the top of the tree down to the demo Quake's id1.
IFS=/ read -ra folders <<<"${id1#/}"
install_from_keyboard shown "${folders[@]}"

# What Orca said from the keys that brought each window up until the next keys.
for i in $(seq 1 $((${#steps[@]} - 1))); do
    spoken "${came_up[${steps[i - 1]}]}" "${came_up[${steps[i]}]}" >"$work/${steps[i]}.speech"
    echo "--- Orca on ${steps[i]} ($session):"
    sed 's/^/    /' "$work/${steps[i]}.speech"
done
for step in main-window summary-page path-page finish-prompt finish-page; do
    while IFS= read -r line; do
        [ -z "$line" ] || fail "$step: Orca did not say \"$line\""
    done < <(lacking "$work/$step.speech" "${expected[$step]}")
done
# What Orca said from the drive list's name to the first folder, the Tab between left out.
heard=$(sed -n "/^Drive combo box/,/^$pak_folder\.\$/p" "$work/main-window.speech" | grep -vx 'tab \?' | paste -sd' ')
[[ $heard =~ $lists_heard ]] ||
    fail "main-window: Orca said \"$heard\" of the lists, not the drive and the folder (\"$lists_heard\")"
[ -s "$failures" ] && exit 1
echo "Orca said every line it should ($session); its log: $log"
