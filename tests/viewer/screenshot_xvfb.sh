#!/usr/bin/env bash
# Starts the real viewer on a 1280 x 1024 virtual screen and saves a picture of the whole screen
# among the build's artefacts, for people to look at.
#   screenshot_xvfb.sh <quintara> <artefacts folder>
set -eu  # no pipefail: "cmd | grep -q" must not fail when grep stops reading early
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
x_session_require import identify
x_session_enter "$@"
viewer=$1
artifacts=$2
x_session_start
mkdir -p "$artifacts"

"$viewer" >"$work/viewer.log" 2>&1 &
x_pids+=($!)
w=$(wait_for_viewer_window) || fail "the viewer shows no window"

picture=$artifacts/quintara_xvfb_1280x1024.png
# A blank or black screen means the window has not painted yet; a loaded machine may take a while.
wait_until painted_screen "$picture" ||
    fail "the picture has only $(identify -format '%k' "$picture") colours"
[ "$(identify -format '%w x %h' "$picture")" = "1280 x 1024" ] || fail "unexpected picture size"
# The window manager maximises the window on its own time; a loaded machine may take a while.
window_width() {
    xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'
}
full_width() {
    [ "$(window_width)" -eq 1280 ]
}
wait_until full_width || fail "the maximised window is $(window_width) pixels wide"
echo "PASS: picture saved in $picture"
