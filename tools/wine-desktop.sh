# Sourced by the scripts that drive the program as a player does, QEVX.exe under Wine and the
# portable Linux folder: a virtual display with openbox (without a window manager a window shown
# after a hidden one gets no keyboard), and the keys of one install. Needs $top, and a folder $work
# for the display's number. The names it looks for, and Wine's settings, come from the build:
# the Windows build's, or the one that $qevx_names names.

# shellcheck source=/dev/null # written by configuring the build
source "${qevx_names:-$top/build/windows/qevx-names.sh}"

# Wine's settings for the prefix in $1, the same as the build's own programs run with.
use_wine_prefix() {
    export WINEPREFIX=$1 "${qevx_wine_settings[@]}"
}

# The processes that end with the display, when the script ends; a script adds those it starts on it.
desktop_processes=()
end_desktop() {
    [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null || true
    kill "${desktop_processes[@]}" 2>/dev/null || true
}

# Starts the display and the window manager; both stop, with Wine and what else the script adds to
# desktop_processes, when the script ends.
start_desktop() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    desktop_processes+=($!)
    while [ ! -s "$work/display" ]; do sleep 0.1; done
    export DISPLAY=:$(cat "$work/display")
    openbox >/dev/null 2>&1 &
    desktop_processes+=($!)
    trap end_desktop EXIT
    # A window shown before openbox has taken the screen stays unmapped.
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done
}

# A new, empty folder $work with a Wine prefix of its own in $work/wine, made on a new desktop.
start_fresh_prefix() {
    rm -rf "$work"
    mkdir -p "$work"
    use_wine_prefix "$work/wine"
    start_desktop
    wineboot --init >/dev/null 2>&1
}

# Whether command $2... succeeds within $1 seconds, tried every tenth of a second: on a loaded
# machine Wine takes its time.
within() {
    local tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# The window in front once it has the caption; fails after thirty seconds without it.
front() {
    local window=
    for _ in $(seq 300); do
        window=$(xdotool getactivewindow 2>/dev/null || true)
        [ -n "$window" ] && [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ] && break
        sleep 0.1
    done
    [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ] || { echo "no window \"$1\" in front" >&2; exit 1; }
    sleep 0.5
    echo "$window"
}

keys() { xdotool key --delay 150 "$@"; sleep 0.3; }

# From the main window: Blue, Upper and QEV, the first drive, its root, then the folders $2...
# (QUAKE and ID1 where none are given) typed in the directory list; calls $1 NAME CAPTION for
# each window as it comes to the front, the finish page before and after "&Finish".
install_from_keyboard() {
    local shown=$1 folder
    shift
    [ $# -gt 0 ] || set -- QUAKE ID1
    front "$qevx_caption_QEVX" >/dev/null
    keys Down space Tab space Tab space Tab Tab Tab Tab Home Tab Home Return
    for folder in "$@"; do
        xdotool type --delay 100 "$folder" && keys Return
    done
    "$shown" main-window "$qevx_caption_QEVX"
    keys alt+n && "$shown" summary-page "$qevx_caption_Install1"
    keys alt+n && "$shown" path-page "$qevx_caption_Install2"
    keys alt+n && "$shown" finish-prompt "$qevx_caption_Install3"
    keys alt+f
    sleep 3
    "$shown" finish-page "$qevx_caption_Install3"
}
