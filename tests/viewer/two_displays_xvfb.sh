#!/usr/bin/env bash
# One viewer per display: on two virtual X displays at once, a start on each gives a window on
# each, and a further start on the first display brings that viewer forward and makes no window.
#   two_displays_xvfb.sh <quintara>
set -eu  # no pipefail: "cmd | grep -q" must not fail when grep stops reading early
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
x_session_require Xvfb
viewer=$1

work=$(mktemp -d)
export QUINTARA_HOME=$work/home
export TMPDIR=$work  # where the single-instance sockets live, shared by both displays
export QT_QPA_PLATFORM=xcb
mkdir -p "$QUINTARA_HOME/drive_c"
x_pids=()
trap x_session_end EXIT

# A virtual display of its own, on the first free number, in $display_number. Not run in a
# subshell: the server and its window manager must be in x_pids to be ended with the test.
start_display() {
    local fifo=$work/displayfd.$1
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    x_pids+=($!)
    local number
    read -r -t "$x_wait_limit" number <"$fifo" || fail "Xvfb did not start"
    DISPLAY=:$number openbox --sm-disable >/dev/null 2>&1 &
    x_pids+=($!)
    DISPLAY=:$number wait_until window_manager_running || fail "no window manager on :$number"
    display_number=$number
}

start_display a
a=$display_number
start_display b
b=$display_number
[ "$a" != "$b" ] || fail "both displays got the number $a"

DISPLAY=:$a "$viewer" >"$work/a.log" 2>&1 &
first_a=$!
x_pids+=($first_a)
wa=$(DISPLAY=:$a wait_for_viewer_window) || fail "no viewer window on display :$a"

DISPLAY=:$b "$viewer" >"$work/b.log" 2>&1 &
first_b=$!
x_pids+=($first_b)
wb=$(DISPLAY=:$b wait_for_viewer_window) || fail "no viewer window on display :$b"
kill -0 "$first_b" 2>/dev/null || fail "the start on the second display ended"

# A second start on the first display comes back at once and makes no window there.
DISPLAY=:$a xdotool windowminimize "$wa"
rc=0
DISPLAY=:$a timeout "$x_wait_limit" "$viewer" >"$work/a2.log" 2>&1 || rc=$?
[ "$rc" -eq 0 ] || fail "the second start on :$a ended with $rc"
viewable() {
    xwininfo -id "$1" | grep -q IsViewable
}
DISPLAY=:$a wait_until viewable "$wa" || fail "the viewer on :$a was not shown again"
[ "$(DISPLAY=:$a viewer_windows | wc -l)" -eq 1 ] || fail "display :$a has more than one viewer"
[ "$(DISPLAY=:$b viewer_windows | wc -l)" -eq 1 ] || fail "display :$b has more than one viewer"
kill -0 "$first_a" 2>/dev/null || fail "the first viewer on :$a ended"
kill -0 "$first_b" 2>/dev/null || fail "the viewer on :$b ended"
echo "PASS: one viewer on each display; a second start on :$a brought its viewer forward"
