#!/usr/bin/env bash
# The real viewer on a 1024 x 768 screen under a window manager: "Grava_EMF" opens the metafile
# window; once a press on the maximised main window has put it behind, "Grava_EMF" again brings
# it in front. A picture is saved among the build's artefacts.
#   metafile_window_xvfb.sh <quintara> <artefacts folder>
set -eu  # no pipefail: "cmd | grep -q" must not fail when grep stops reading early
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
x_session_require import
export QUINTARA_X_SCREEN=1024x768
x_session_enter "$@"
viewer=$1
artifacts=$2
x_session_start
mkdir -p "$artifacts"

"$viewer" >"$work/viewer.log" 2>&1 &
viewer_pid=$!
x_pids+=($viewer_pid)
w=$(wait_for_viewer_window) || fail "the viewer shows no window"

# The metafile window is the viewer's window titled just "Quintara".
metafile_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$viewer_pid" 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "Quintara" ] && echo "$id" && return 0
    done
    return 1
}

# "Grava_EMF" is the sixth entry of "Arquivo", which opens on its first.
grava_emf() {
    walk_to_menu "$viewer_pid" "$w" ""
    xdotool key Down Down Down Down Down Return
}

grava_emf
m=$(wait_until metafile_window) || fail "Grava_EMF opened no window"

# A press on the main window's map area, clear of the metafile window: the window manager
# raises the main window over it.
read -r mx my mwidth mheight < <(frame_geometry "$m")
read -r x y width height < <(frame_geometry "$w")
for point in "400 300" "800 600" "400 600" "800 300"; do
    read -r px py <<<"$point"
    px=$((x + px))
    py=$((y + py))
    if [ "$px" -lt "$mx" ] || [ "$px" -ge $((mx + mwidth)) ] || [ "$py" -lt "$my" ] ||
        [ "$py" -ge $((my + mheight)) ]; then
        break
    fi
done
xdotool mousemove "$px" "$py" click 1
wait_until above "$w" "$m" || fail "the press did not bring the main window forward ($(stacking))"

# "Grava_EMF" again: the window comes in front, where the user can see it.
grava_emf
wait_until above "$m" "$w" || fail "Grava_EMF left its window behind the main window ($(stacking))"
import -window root "$artifacts/metafile_window_1024x768.png"
echo "PASS: Grava_EMF opens its window and brings it in front again"
