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
viewer_pid=$!
x_pids+=($viewer_pid)
w=$(wait_for_viewer_window) || fail "the viewer shows no window"

screenshot() {
    wait_until painted_screen "$1" || fail "the picture $1 has only $(identify -format '%k' "$1") colours"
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
walk_to_menu "$viewer_pid" "$w" mem  # Temas, Imprimir, Zoom
xdotool key Return
zoomed=$artifacts/quintara_xvfb_1024x768_zoomed.png

# Saves the screen in $1; succeeds once it differs from the picture after start-up.
zoomed_screen() {
    local changed
    painted_screen "$1" || return 1
    changed=$(compare -metric AE "$started" "$1" null: 2>&1 || true)
    [ "${changed%% *}" -gt 1000 ] 2>/dev/null
}
wait_until zoomed_screen "$zoomed" || fail "the zoom changed nothing on the screen"
fits_the_screen "after a zoom"
echo "PASS: the window fits 1024 x 768; pictures saved in $artifacts"
