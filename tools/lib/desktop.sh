# Sourced by the test scripts that drive the program as a player does: their checks and failures,
# waits with a time limit, a virtual display with a window manager, and the keys of one install.
# Needs $top, and a folder $work for the display's number and a failure's picture; $test_name
# names the test in what it prints. The windows' captions come from the names file that the
# caller has sourced (build/qevx-names.sh or another build's).

# One check that passed.
check() { echo "$test_name: $*"; }

# The test fails with the message. Where $failures names a file, as in a run of several sessions,
# the failure is noted there and the run goes on; otherwise a picture of the screen is kept beside
# the message, what the script started is stopped, and the script ends.
fail() {
    if [ -n "${failures:-}" ]; then
        echo "FAIL: $*" >&2
        echo "$*" >>"$failures"
        return 0
    fi
    [ -z "${DISPLAY:-}" ] || import -window root "$work/failure.png" 2>/dev/null || true
    # shellcheck disable=SC2046 # one id a word
    kill $(jobs -p) 2>/dev/null || true
    echo "$test_name: $* (the screen then: $work/failure.png)" >&2
    exit 1
}

# Whether command $2... succeeds within $1 seconds, tried every tenth of a second: on a loaded
# machine Wine and the compositors take their time.
within() {
    local tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# Each "FILE:TEXT" holds in folder $1: that licence file there has that text.
check_licences() {
    local folder=$1 wanted
    shift
    for wanted in "$@"; do
        grep -qF "${wanted#*:}" "$folder/${wanted%%:*}" 2>/dev/null || fail "$folder/${wanted%%:*} lacks \"${wanted#*:}\""
    done
}

# A new virtual X display of size $1 (1280x1024x24 by default); its number in $xvfb_display and
# its process in $xvfb_pid. Fails where it has not started within ten seconds.
start_xvfb() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    within 10 test -s "$work/display" || fail "Xvfb did not start"
    xvfb_display=:$(cat "$work/display")
}

stop_xvfb() {
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
}

# Whether a window manager has taken the screen of $DISPLAY: it names itself on the root window.
window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The processes that end with the display when the script ends, after the command $at_exit names;
# a script adds those it starts on the display.
desktop_processes=()
end_desktop() {
    ${at_exit:-true}
    kill "${desktop_processes[@]}" 2>/dev/null || true
}

# Starts the display and openbox on it (without a window manager a window shown after a hidden
# one gets no keyboard); both stop when the script ends. What the script starts then chooses its
# window system as on a player's desktop, whatever the caller named: CI scripts of Qt projects set
# QT_QPA_PLATFORM=offscreen for the whole suite, and a program on this display would show nothing.
start_desktop() {
    start_xvfb
    export DISPLAY=$xvfb_display
    unset QT_QPA_PLATFORM
    desktop_processes+=("$xvfb_pid")
    openbox >/dev/null 2>&1 &
    desktop_processes+=($!)
    trap end_desktop EXIT
    # A window shown before openbox has taken the screen stays unmapped.
    within 30 window_manager_runs || fail "openbox did not take the screen"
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
    front "$qevx_caption_MainWindow" >/dev/null
    keys Down space Tab space Tab space Tab Tab Tab Tab Home Tab Home Return
    for folder in "$@"; do
        xdotool type --delay 100 "$folder" && keys Return
    done
    "$shown" main-window "$qevx_caption_MainWindow"
    keys alt+n && "$shown" summary-page "$qevx_caption_SummaryPage"
    keys alt+n && "$shown" path-page "$qevx_caption_PathPage"
    keys alt+n && "$shown" finish-prompt "$qevx_caption_FinishPage"
    keys alt+f
    sleep 3
    "$shown" finish-page "$qevx_caption_FinishPage"
}
