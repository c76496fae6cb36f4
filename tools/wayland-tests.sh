#!/usr/bin/env bash
# The program (build/app/QEVX) on the desktops' own compositors, each session started and ended
# here: GNOME's Mutter headless with XWayland, weston headless and nested in Xvfb without XWayland,
# and Mutter as the X11 window manager on Xvfb. Checks that through an X server the main window and
# the summary page stand at their tables' places after "&Next >", "< &Back" and "&Next >" again,
# and once more, that a platform the user names wins, and that without XWayland the program shows
# natively and installs a pak. Saves a picture of each session in build/wayland. Says
# "skipped: ..." for a session whose compositor is not installed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$top/build/app/QEVX
pictures=$top/build/wayland

# The client areas' places in pixels at 96 dpi, from the windows' tables in twips: the main window
# at (720, 1068), the summary page at (1068, 3876), the path page at (756, 1320), the finish page at
# (900, 1536) and the help window at (336, 1404).
main_place=48,71
summary_place=71,258
path_place=50,88
finish_place=60,102
help_place=22,94
# Run by hand or by test.sh, not as one of its sessions' roles (below): the program is built first.
[ -n "${1:-}" ] || "$top/tools/build.sh"
# shellcheck source=/dev/null # written by configuring build/
source "$top/build/qevx-names.sh"
main_caption=$qevx_caption_MainWindow
page_caption=$qevx_caption_SummaryPage
help_caption=$qevx_caption_HelpWindow
test_name="wayland tests"
# shellcheck source=tools/lib/desktop.sh
source "$top/tools/lib/desktop.sh"

# --- Inside a session: X11 through xdotool, Wayland through the protocol the program writes ----

# The id of the one viewable window with this caption, once there is one and it stands still.
viewable() {
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1) || return 1
    last_place=
    within 5 stands_still "$window" || true
    echo "$window"
}

# Whether the window stands where it stood when this was last asked.
stands_still() {
    local at
    at=$(place_of "$1")
    [ "$at" = "$last_place" ] && return 0
    last_place=$at
    return 1
}

# The client area's top-left corner on the screen, as "x,y".
place_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x "," y }'
}

# Presses the keys on the window, made active first, as a player's keys reach the active window.
press() {
    local window=$1
    shift
    timeout 10 xdotool windowactivate --sync "$window" || true
    xdotool key --delay 100 "$@"
}

# The window with this caption, once it is at the expected place; a failure names where it was.
expect_at() {
    local what=$1 caption=$2 place=$3 window
    if ! window=$(viewable "$caption"); then
        fail "$session: $what: no window \"$caption\" shown"
        return 1
    fi
    local at
    at=$(place_of "$window")
    [ "$at" = "$place" ] || fail "$session: $what at ($at), not at its table's ($place)"
    echo "$window"
}

# The window itself and the frame the window manager gave it, for looking at.
save_framed() {
    local window=$1 name=$2 frame
    frame=$(xwininfo -tree -id "$window" | awk '/Parent window id/ { print $4 }')
    import -window "$frame" "$pictures/$name.png" 2>/dev/null || import -window "$window" "$pictures/$name.png"
}

# Presses the keys on the window, then expects the window with the caption at the place; its id
# in $shown. A window that had the caption must have gone first.
move() {
    local on=$1 keys=$2 what=$3 caption=$4 place=$5
    press "$on" "$keys"
    if [ "$(xdotool getwindowname "$on" 2>/dev/null)" = "$caption" ]; then
        gone "$on"
    fi
    shown=$(expect_at "$what" "$caption" "$place")
}

# Waits until the window is no longer on the screen, for ten seconds at most.
gone() { within 10 not_viewable "$1" || true; }
not_viewable() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# Through the X server: the places after each move, and the program ended again.
check_places() {
    (cd "$work/paks" && exec env -u QT_QPA_PLATFORM "$program") >"$work/$session.log" 2>&1 &
    local pid=$! main help summary path
    main=$(expect_at "main window at the start" "$main_caption" $main_place) && {
        check_caps_lock "$main" "$session-main-window"
        # "H&elp", "&Exit Help", "H&elp" again.
        move "$main" alt+e "help window after \"H&elp\"" "$help_caption" $help_place && help=$shown \
            && save_framed "$help" "$session-help-window" \
            && press "$help" alt+e && gone "$help" \
            && move "$main" alt+e "help window after \"H&elp\" again" "$help_caption" $help_place \
            && press "$shown" alt+e && gone "$shown"
        move "$main" alt+n "summary page after \"&Next >\"" "$page_caption" $summary_place && summary=$shown && {
            save_framed "$summary" "$session-summary-page"
            for round in 1 2; do
                move "$summary" alt+b "main window after \"< &Back\" ($round)" "$main_caption" $main_place || break
                main=$shown
                move "$main" alt+n "summary page after \"&Next >\" again ($round)" "$page_caption" $summary_place || break
                summary=$shown
            done
        } && move "$summary" alt+n "path page after \"&Next >\"" "$page_caption" $path_place && path=$shown \
            && move "$path" alt+b "summary page after \"< &Back\" from the path page" "$page_caption" $summary_place \
            && move "$shown" alt+n "path page after \"&Next >\" again" "$page_caption" $path_place \
            && move "$shown" alt+n "finish page after \"&Next >\"" "$page_caption" $finish_place
    }
    # Xvfb's whole screen; XWayland has none to give.
    import -window root "$pictures/$session-screen.png" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# The status bar's last panel, Caps Lock's, at the right end of the main window's client area.
caps_panel() {
    import -window "$1" png:- | convert - -gravity SouthEast -crop 80x14+6+3 +repage "$2"
}

# The panel's picture once it is like (same) or unlike (differs) the one given, within five seconds.
caps_panel_until() { within 5 caps_panel_is "$@"; }
caps_panel_is() {
    local window=$1 wanted=$2 other=$3 into=$4 metric
    caps_panel "$window" "$into"
    metric=$(compare -metric AE "$other" "$into" null: 2>&1 || true)
    if [ "$wanted" = same ]; then [ "$metric" = 0 ]; else [ "$metric" != 0 ]; fi
}

# Caps Lock on lights the panel and off dims it again; the picture of the window is taken while it
# is on.
check_caps_lock() {
    local window=$1
    caps_panel "$window" "$work/caps-off.png"
    press "$window" Caps_Lock
    caps_panel_until "$window" differs "$work/caps-off.png" "$work/caps-on.png" \
        || fail "$session: the Caps Lock panel stayed as it was when Caps Lock went on"
    save_framed "$window" "$2"
    press "$window" Caps_Lock
    caps_panel_until "$window" same "$work/caps-off.png" "$work/caps-off-again.png" \
        || fail "$session: the Caps Lock panel did not go back when Caps Lock went off"
}

# Natively on Wayland: the program, given the variables and arguments, writes the main window's
# title and a picture of it to the compositor. Leaves the program running; its id in $native.
start_native() {
    local log=$work/$session-native.log variables=() arguments=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        variables+=("$1")
        shift
    done
    [ $# -eq 0 ] || { shift; arguments=("$@"); }
    (cd "$work/paks" && exec env WAYLAND_DEBUG=client "${variables[@]}" "$program" "${arguments[@]}") >"$log" 2>&1 &
    native=$!
    within 20 shown_natively "$log" && return 0
    fail "$session: no main window shown natively on Wayland ($(grep -v '^\[' "$log" | head -n3 | tr '\n' ' '))"
    return 1
}

# Whether the log of the program's protocol holds the main window's title and then a picture.
shown_natively() {
    awk -v title="set_title(\"$main_caption\")" 'index($0, title) { titled = 1 }
        titled && /wl_surface@[0-9]+\.attach\(wl_buffer@/ { shown = 1 } END { exit !shown }' "$1"
}

stop_native() {
    kill "$native" 2>/dev/null || true
    wait "$native" 2>/dev/null || true
}

# Mutter's child: the session's DISPLAY (XWayland), WAYLAND_DISPLAY and XAUTHORITY are set.
inside_mutter_wayland() {
    session="mutter-xwayland"
    echo "$DISPLAY" >"$work/xwayland-display"
    export XDG_SESSION_TYPE=wayland
    check_places
    if [ -n "${have_qt_wayland:-}" ]; then
        # A platform the user names wins over the X server, by variable or by Qt's option.
        for named in "QT_QPA_PLATFORM=wayland" "-- -platform wayland"; do
            session="mutter-named-wayland"
            # shellcheck disable=SC2086 # the words of the case are its variables and arguments
            if start_native $named; then
                sleep 0.5
                if xdotool search --onlyvisible --name "^$main_caption\$" >/dev/null 2>&1; then
                    fail "$session: with $named the main window came up on XWayland"
                fi
            fi
            stop_native
        done
    fi
}

# GNOME's X11 session: Xvfb, and in a D-Bus session of its own Mutter as the window manager.
mutter_x11() {
    start_xvfb 1280x1024x24
    DISPLAY=$xvfb_display dbus-run-session -- "$0" --inside-mutter-x11 "$work" >"$work/mutter-x11-session.log" 2>&1
    stop_xvfb
}

inside_mutter_x11() {
    session="mutter-x11"
    mutter --x11 --replace >"$work/mutter-x11.log" 2>&1 &
    local mutter=$!
    within 10 window_manager_runs || fail "$session: Mutter did not take the screen"
    check_places
    kill "$mutter" 2>/dev/null || true
    wait "$mutter" 2>/dev/null || true
}

# weston without XWayland on socket $1, its log weston-$2.log, with the back end $3; its id in
# weston_pid once the socket is there, and the session's WAYLAND_DISPLAY set to it.
start_weston() {
    weston "$3" --use-pixman --width=1280 --height=1024 --socket="$1" --idle-time=0 --debug \
        >"$work/weston-$2.log" 2>&1 &
    weston_pid=$!
    within 10 test -S "$XDG_RUNTIME_DIR/$1" || true
    export WAYLAND_DISPLAY=$1
}

# A Wayland-only session: weston without XWayland, headless (no seat, so nothing to press).
weston_headless() {
    start_weston qevx-weston headless --backend=headless-backend.so
    local weston=$weston_pid
    session="weston-headless"
    if start_native; then
        (cd "$pictures" && timeout 20 weston-screenshooter >/dev/null 2>&1 && mv wayland-screenshot-*.png weston-headless.png) \
            || fail "$session: weston-screenshooter took no picture"
    fi
    stop_native
    kill "$weston" 2>/dev/null || true
    wait "$weston" 2>/dev/null || true
}

# Nested in Xvfb, weston has a seat: the keys of one install from the keyboard, natively, into the
# folder the program starts in (the directory list starts there), and the Caps Lock key.
weston_nested() {
    start_xvfb 1400x1100x24
    DISPLAY=$xvfb_display start_weston qevx-nested nested --backend=x11-backend.so
    local weston=$weston_pid
    session="weston-nested"
    if start_native; then
        local keys=(xdotool key --delay 150)
        # The pointer into weston's output, where its keyboard focus follows the shown window.
        DISPLAY=$xvfb_display xdotool mousemove 1350 1050 sleep 0.2 mousemove 640 100 sleep 0.5
        # Blue, Upper and QEV: buqev.pak.
        DISPLAY=$xvfb_display "${keys[@]}" Down space Tab space Tab space Caps_Lock
        sleep 0.5
        (cd "$pictures" && timeout 20 weston-screenshooter >/dev/null 2>&1 && mv wayland-screenshot-*.png weston-nested-caps-lock.png) || true
        DISPLAY=$xvfb_display "${keys[@]}" Caps_Lock alt+n
        sleep 0.5
        DISPLAY=$xvfb_display "${keys[@]}" alt+n
        sleep 0.5
        DISPLAY=$xvfb_display "${keys[@]}" alt+n
        sleep 0.5
        DISPLAY=$xvfb_display "${keys[@]}" alt+f
        within 10 cmp -s "$work/paks/pak2.pak" "$work/paks/buqev.pak" || true
        sleep 0.5
        (cd "$pictures" && timeout 20 weston-screenshooter >/dev/null 2>&1 && mv wayland-screenshot-*.png weston-nested-finish-page.png) || true
        cmp -s "$work/paks/pak2.pak" "$work/paks/buqev.pak" \
            || fail "$session: no pak2.pak the same as buqev.pak after an install from the keyboard"
    fi
    stop_native
    kill "$weston" 2>/dev/null || true
    wait "$weston" 2>/dev/null || true
    stop_xvfb
}

# The script runs itself inside each session, in one of these roles.
case "${1:-}" in
--inside-mutter-wayland | --mutter-x11 | --inside-mutter-x11 | --weston-headless | --weston-nested)
    work=$2 have_qt_wayland=${3:-}
    failures=$work/failures
    case "$1" in
    --inside-mutter-wayland) inside_mutter_wayland ;;
    --mutter-x11) mutter_x11 ;;
    --inside-mutter-x11) inside_mutter_x11 ;;
    --weston-headless) weston_headless ;;
    --weston-nested) weston_nested ;;
    esac
    exit 0
    ;;
esac

# --- The sessions, each in a process group of its own that is ended with it -------------------

work=$(mktemp -d /tmp/qevx-wayland.XXXXXX)
groups=()
cleanup() {
    for group in "${groups[@]}"; do
        kill -TERM -- "-$group" 2>/dev/null || true
    done
    sleep 0.2
    for group in "${groups[@]}"; do
        kill -KILL -- "-$group" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
failures=$work/failures
: >"$failures"
rm -rf "$pictures"
mkdir -p "$pictures" "$work/paks"
"$top/build/tools/make-sample-paks" "$work/paks"
# A runtime directory of the sessions' own, where the compositors make their sockets.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# XWayland cannot make its socket without it, and the compositor that started it then ends.
[ -d /tmp/.X11-unix ] || { mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix; }
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

# Runs the command in a process group of its own, ended with everything in it after the seconds.
in_session() {
    local seconds=$1
    shift
    setsid "$@" &
    local leader=$!
    groups+=("$leader")
    within "$seconds" ended "$leader" || fail "$* still running after $seconds s; ended"
    kill -TERM -- "-$leader" 2>/dev/null || true
    wait "$leader" 2>/dev/null || true
    kill -KILL -- "-$leader" 2>/dev/null || true
}

ended() { ! kill -0 "$1" 2>/dev/null; }

missing() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool"; return; }
    done
}

have_qt_wayland=
dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q "install ok installed" && have_qt_wayland=yes

# GNOME's Wayland session: Mutter starts XWayland at once and runs the check as its child.
if tool=$(missing mutter Xwayland dbus-run-session xdotool xwininfo import) && [ -n "$tool" ]; then
    echo "skipped: Mutter with XWayland: $tool is not installed"
else
    [ -n "$have_qt_wayland" ] || echo "skipped: QT_QPA_PLATFORM=wayland on Mutter: qt6-wayland is not installed"
    in_session 60 dbus-run-session -- mutter --wayland --headless --virtual-monitor 1280x1024 \
        --wayland-display=qevx-mutter -- "$0" --inside-mutter-wayland "$work" "$have_qt_wayland" \
        >"$work/mutter-wayland.log" 2>&1
    if [ -s "$work/xwayland-display" ]; then
        # Where XWayland was ended before it could take away its socket and lock.
        number=$(tr -d : <"$work/xwayland-display")
        lock=/tmp/.X$number-lock
        if [ -f "$lock" ] && ! kill -0 "$(tr -d ' ' <"$lock")" 2>/dev/null; then
            rm -f "$lock" "/tmp/.X11-unix/X$number"
        fi
    else
        fail "Mutter with XWayland: the session did not start ($(tail -n3 "$work/mutter-wayland.log" | tr '\n' ' '))"
    fi
fi

if tool=$(missing weston weston-screenshooter Xvfb xdotool) && [ -n "$tool" ]; then
    echo "skipped: weston without XWayland: $tool is not installed"
elif [ -z "$have_qt_wayland" ]; then
    echo "skipped: weston without XWayland: qt6-wayland is not installed"
else
    in_session 40 "$0" --weston-headless "$work"
    in_session 60 "$0" --weston-nested "$work"
fi

# GNOME's X11 session: Mutter as the window manager on Xvfb, inside a D-Bus session of its own.
if tool=$(missing mutter Xvfb dbus-run-session xdotool xwininfo import xprop) && [ -n "$tool" ]; then
    echo "skipped: Mutter as the X11 window manager: $tool is not installed"
else
    in_session 60 "$0" --mutter-x11 "$work"
fi

if [ -s "$failures" ]; then
    echo "wayland-tests.sh: $(wc -l <"$failures") failed:"
    sed 's/^/  /' "$failures"
    # The protocol lines that WAYLAND_DEBUG writes left out.
    for log in "$work"/*.log; do
        echo "--- $(basename "$log")"
        grep -v '^\[ *[0-9.]*\]  *\(-> \)\?[a-z_]*@' "$log" | tail -n 20
    done
    exit 1
fi
echo "wayland-tests.sh: places, platforms and the native install as expected; pictures in $pictures"
