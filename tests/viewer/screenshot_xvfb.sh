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
for i in $(seq 1 40); do
    sleep 0.5
    import -window root "$picture"
    colours=$(identify -format '%k' "$picture")
    [ "$colours" -gt 20 ] && break
done
[ "$(identify -format '%w x %h' "$picture")" = "1280 x 1024" ] || fail "unexpected picture size"
[ "$colours" -gt 20 ] || fail "the picture has only $colours colours"
# The window manager maximises the window on its own time; a loaded machine may take a while.
for i in $(seq 1 40); do
    read -r width _ < <(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1 x/p')
    [ "$width" -eq 1280 ] && break
    sleep 0.25
done
[ "$width" -eq 1280 ] || fail "the maximised window is $width pixels wide"
echo "PASS: picture saved in $picture"
