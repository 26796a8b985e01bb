#!/usr/bin/env bash
# The real viewer on a 1024 x 768 screen with the sample project: after start-up and after a
# zoom (through the "Zoom" menu, as a user without a mouse would) the main window's frame lies
# inside the screen. Pictures of both are saved among the build's artefacts.
#   small_screen_xvfb.sh <quintara> <artefacts folder> <sample data folder>
set -eu  # no pipefail: "cmd | grep -q" must not fail when grep stops reading early
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
x_session_require import compare
[ -f "$3/amostra.jjj" ] || { echo "SKIP: no sample project in $3" >&2; exit 77; }
export QUINTARA_X_SCREEN=1024x768
x_session_enter "$@"
viewer=$1
artifacts=$2
samples=$3
x_session_start
mkdir -p "$artifacts" "$QUINTARA_HOME/drive_c/amostra"
cp -r "$samples"/. "$QUINTARA_HOME/drive_c/amostra/"

"$viewer" '*C:\amostra\amostra.jjj' >"$work/viewer.log" 2>&1 &
x_pids+=($!)
w=$(wait_for_viewer_window) || fail "the viewer shows no window"

# Saves the screen in $1 once the window has painted (a blank screen has few colours).
screenshot() {
    local i colours=0
    for i in $(seq 1 40); do
        sleep 0.5
        import -window root "$1"
        colours=$(identify -format '%k' "$1")
        [ "$colours" -gt 20 ] && return 0
    done
    fail "the picture $1 has only $colours colours"
}

fits_the_screen() {
    local x y width height
    read -r x y width height < <(frame_geometry "$w")
    echo "frame $1: $x $y $width x $height"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1024 ] &&
        [ $((y + height)) -le 768 ] || fail "$1 the frame ($x, $y, $width x $height) leaves the screen"
}

started=$artifacts/quintara_xvfb_1024x768.png
screenshot "$started"
fits_the_screen "after start-up"

# "Zoom" is the third menu right of "Arquivo"; its first entry, "Zoom +", zooms in.
xdotool windowactivate --sync "$w"
xdotool key --clearmodifiers alt+a
sleep 0.3
xdotool key Right Right Right
sleep 0.3
xdotool key Return
zoomed=$artifacts/quintara_xvfb_1024x768_zoomed.png
changed=0
for i in $(seq 1 40); do
    screenshot "$zoomed"
    changed=$(compare -metric AE "$started" "$zoomed" null: 2>&1 || true)
    [ "${changed%% *}" -gt 1000 ] 2>/dev/null && break
done
[ "${changed%% *}" -gt 1000 ] 2>/dev/null || fail "the zoom changed nothing on the screen ($changed)"
fits_the_screen "after a zoom"
echo "PASS: the window fits 1024 x 768; pictures saved in $artifacts"
