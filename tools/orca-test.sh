#!/usr/bin/env bash
# tools/orca-test.sh [BUILD]: what a blind player hears. Orca, the desktop's screen reader, on a
# virtual display with an accessibility bus, its speech going to speech-dispatcher's dummy module
# and written to Orca's debug log. One install of the program of BUILD (build/ by default) from the
# keyboard (tools/wine-desktop.sh), the lines spoken on each window kept in BUILD/orca/*.speech and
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

# A session bus of its own, which ends with the script.
if [ -z "${QEVX_ORCA_SESSION:-}" ]; then
    rm -rf "$work"
    mkdir -p "$work"
    QEVX_ORCA_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
failures=0

# Everything Orca and speech-dispatcher keep, in the work folder: speech to the dummy module.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
    XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'AddModule "dummy" "sd_dummy"\nDefaultModule dummy\n' >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
id1=$work/quake/id1
mkdir -p "$id1"

# shellcheck source=tools/wine-desktop.sh
source "$top/tools/wine-desktop.sh"
start_desktop
# Orca takes the window that is active when a key is let go for one it has announced already, so a
# key that brings up a window is held as a person holds it: the window comes up first.
keys() {
    for key in "$@"; do
        xdotool keydown "$key" && sleep 0.2 && xdotool keyup "$key" && sleep 0.15
    done
    sleep 0.3
}
"$bus_launcher" --launch-immediately >"$work/bus.log" 2>&1 &
desktop_processes+=($!)
log=$work/orca.log
orca -u "$work/prefs" --debug-file="$log" >"$work/orca.out" 2>&1 &
desktop_processes+=($!)

# The lines spoken, one a line, as Orca's log records them.
spoken() { sed -n "s/^.*SPEECH OUTPUT: '\(.*\)' \?{'established.*$/\1/p" "$log" 2>/dev/null; }
# Waits until Orca's log has not grown for a second and a half, twenty seconds at most.
settle() {
    local before=-1 now quiet=0
    for _ in $(seq 200); do
        now=$(wc -c <"$log" 2>/dev/null || echo 0)
        if [ "$now" = "$before" ]; then
            quiet=$((quiet + 1))
            [ $quiet -ge 15 ] && return 0
        else
            quiet=0
        fi
        before=$now
        sleep 0.1
    done
}
within 30 test -s "$log" || skip "Orca did not start: $(tail -3 "$work/orca.out")"
settle

(cd "$qevx_pak_folder" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program") >"$work/program.log" 2>&1 &
desktop_processes+=($!)

# What a window must make Orca say, as whole spoken lines or parts of one (grep -F), one a line.
pak_folder=$(basename "$qevx_pak_folder")
declare -A expected=(
    # Tab onto the lists: each says what it is, then its drive or folder.
    [main-window]="Drive combo box.
Folders tree
$pak_folder."
    [summary-page]="Blue Crosshair
Upper Quadrant
QEV, crosshair only"
    [path-page]="${id1^^}/"
    [finish-prompt]="Please decide the last option."
    [finish-page]="Pak Installation Complete!"
)
# The line that must follow each of these on the main window: the first drive, which is the top
# of the tree, and the folder the program starts in.
declare -A followed_by=([Drive combo box.]="/" [Folders tree]="$pak_folder.")

# Each lacking line of $2... in the speech file $1, one a line.
lacking() {
    local file=$1 line
    shift
    while IFS= read -r line; do
        grep -qF -- "$line" "$file" || echo "$line"
    done <<<"$*"
}

# What Orca said since the last window came up, kept for each window: once it has said all that
# the window must make it say, or after a minute, and then once it has been quiet. Orca writes its
# log with a delay, and while it is busy it answers the program's calls only after D-Bus's 25
# seconds.
heard=0
shown() {
    front "$2" >/dev/null
    for _ in $(seq 600); do
        spoken | tail -n +$((heard + 1)) >"$work/$1.speech"
        [ -z "$(lacking "$work/$1.speech" "${expected[$1]}")" ] && break
        sleep 0.1
    done
    settle
    spoken | tail -n +$((heard + 1)) >"$work/$1.speech"
    heard=$(spoken | wc -l)
}
front "$qevx_caption_QEVX" >/dev/null
settle
spoken >"$work/start.speech"
heard=$(spoken | wc -l)

# The folders from the top of the tree down to the demo Quake's id1.
IFS=/ read -ra folders <<<"${id1#/}"
install_from_keyboard shown "${folders[@]}"

for step in start main-window summary-page path-page finish-prompt finish-page; do
    echo "--- Orca on $step:"
    sed 's/^/    /' "$work/$step.speech"
done
for step in main-window summary-page path-page finish-prompt finish-page; do
    while IFS= read -r line; do
        [ -z "$line" ] || fail "$step: Orca did not say \"$line\""
    done < <(lacking "$work/$step.speech" "${expected[$step]}")
done
for line in "${!followed_by[@]}"; do
    grep -A1 -xF -- "$line" "$work/main-window.speech" | tail -n +2 | grep -qxF -- "${followed_by[$line]}" ||
        fail "main-window: Orca did not say \"${followed_by[$line]}\" right after \"$line\""
done
[ "$failures" -eq 0 ] && echo "Orca said every line it should; its log: $log"
exit $((failures > 0))
