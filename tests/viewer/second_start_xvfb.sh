#!/usr/bin/env bash
# A second start of the viewer while one runs: it ends at once without a window of its own, and
# the running viewer comes forward: a minimised window is restored (still maximised), shown on
# top and given the focus.
#   second_start_xvfb.sh <quintara>
set -eu  # no pipefail: "cmd | grep -q" must not fail when grep stops reading early
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
x_session_require xmessage
x_session_enter "$@"
viewer=$1
x_session_start

"$viewer" >"$work/first.log" 2>&1 &
first=$!
x_pids+=($first)
w=$(wait_for_viewer_window) || fail "the first viewer shows no window"
[ "$(viewer_windows | wc -l)" -eq 1 ] || fail "more than one main window at start"

# Put the viewer out of sight and the focus on another program.
unmapped() {
    xwininfo -id "$1" | grep -q IsUnMapped
}
xdotool windowminimize "$w"
wait_until unmapped "$w" || fail "the viewer could not be minimised"
xmessage -name outro "outro programa" >/dev/null 2>&1 &
x_pids+=($!)
other=$(wait_until xdotool search --onlyvisible --classname '^outro$') ||
    fail "the other program shows no window"
focused() {
    [ "$(xdotool getwindowfocus)" = "$1" ]
}
wait_until focused "$other" || fail "the other program did not get the focus"
[ "$(xdotool getwindowfocus)" != "$w" ] || fail "the viewer still has the focus before the test"

# A main window made by the second start would remove this working picture.
mkdir -p "$QUINTARA_HOME/drive_c/Quintara"
picture=$QUINTARA_HOME/drive_c/Quintara/temp.jpg
echo x >"$picture"

rc=0
timeout "$x_wait_limit" "$viewer" >"$work/second.log" 2>&1 || rc=$?
[ "$rc" -eq 0 ] || fail "the second start ended with $rc"

shown_with_focus() {
    xwininfo -id "$w" | grep -q IsViewable && [ "$(xdotool getwindowfocus)" = "$w" ]
}
wait_until shown_with_focus || true  # each part is checked below, naming the one that failed
xwininfo -id "$w" | grep -q IsViewable || fail "the running viewer was not shown again"
[ "$(xdotool getwindowfocus)" = "$w" ] || fail "the running viewer did not get the focus"
xprop -id "$w" _NET_WM_STATE | grep -q MAXIMIZED_HORZ || fail "the viewer is no longer maximised"
[ "$(viewer_windows | wc -l)" -eq 1 ] || fail "the second start made a window"
[ -f "$picture" ] || fail "the second start ran the main window's start-up"
kill -0 "$first" 2>/dev/null || fail "the first viewer ended"
echo "PASS: the second start brought the running viewer forward and made no window"
