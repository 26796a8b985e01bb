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
xdotool windowminimize "$w"
for i in $(seq 1 200); do  # patient on a loaded machine
    xwininfo -id "$w" | grep -q IsUnMapped && break
    sleep 0.1
done
xwininfo -id "$w" | grep -q IsUnMapped || fail "the viewer could not be minimised"
xmessage -name outro "outro programa" >/dev/null 2>&1 &
x_pids+=($!)
sleep 1
[ "$(xdotool getwindowfocus)" != "$w" ] || fail "the viewer still has the focus before the test"

# A main window made by the second start would remove this working picture.
mkdir -p "$QUINTARA_HOME/drive_c/Quintara"
picture=$QUINTARA_HOME/drive_c/Quintara/temp.jpg
echo x >"$picture"

rc=0
timeout 30 "$viewer" >"$work/second.log" 2>&1 || rc=$?
[ "$rc" -eq 0 ] || fail "the second start ended with $rc"

for i in $(seq 1 200); do  # patient on a loaded machine
    xwininfo -id "$w" | grep -q IsViewable && [ "$(xdotool getwindowfocus)" = "$w" ] && break
    sleep 0.1
done
xwininfo -id "$w" | grep -q IsViewable || fail "the running viewer was not shown again"
[ "$(xdotool getwindowfocus)" = "$w" ] || fail "the running viewer did not get the focus"
xprop -id "$w" _NET_WM_STATE | grep -q MAXIMIZED_HORZ || fail "the viewer is no longer maximised"
[ "$(viewer_windows | wc -l)" -eq 1 ] || fail "the second start made a window"
[ -f "$picture" ] || fail "the second start ran the main window's start-up"
kill -0 "$first" 2>/dev/null || fail "the first viewer ended"
echo "PASS: the second start brought the running viewer forward and made no window"
