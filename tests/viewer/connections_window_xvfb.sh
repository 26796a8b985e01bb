#!/usr/bin/env bash
# The real viewer on a 1024 x 768 screen under a window manager: the "Conexões" menu opens the
# connections window; once a press on the maximised main window has put it behind, "Conexões"
# brings it in front again. A picture is saved among the build's artefacts.
#   connections_window_xvfb.sh <quintara> <artefacts folder>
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

connections_window() {
    xdotool search --onlyvisible --name 'Conex.* - VARENTA' 2>/dev/null | head -1 || true
}

# Prints the connections window's id once it is shown; fails before.
shown_connections_window() {
    local c
    c=$(connections_window)
    [ -n "$c" ] && echo "$c"
}

[ -z "$(connections_window)" ] || fail "the connections window is open at start-up"

# "Conexões" is the twelfth menu right of "Arquivo"; it has no entries of its own.
open_connections() {
    # Temas, Imprimir, Zoom, Pesq, Reclassificar, Legenda, Distâncias, Clipboard, Mensagens,
    # Texto, Zoom_coord, Conexões.
    walk_to_menu "$viewer_pid" "$w" memmemeeeeee
    xdotool key Return
}

open_connections
c=$(wait_until shown_connections_window) || fail "the Conexões menu opened no window"

# The user works in the connections window, then presses on the main window's map area (right
# of the tool panel, below the menu, left of the connections window on the map's right): the
# window manager raises the main window over it.
active_window_is() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}
read -r x y width height < <(frame_geometry "$c")
xdotool mousemove $((x + width / 2)) $((y + height - 20)) click 1
wait_until active_window_is "$c" || fail "a press on the connections window left it inactive"
read -r x y width height < <(frame_geometry "$w")
xdotool mousemove $((x + 400)) $((y + 300)) click 1
wait_until above "$w" "$c" || fail "the press did not bring the main window forward ($(stacking))"

# "Conexões" again: the window comes in front, where the user can see it.
open_connections
wait_until above "$c" "$w" || fail "Conexões left its window behind the main window ($(stacking))"
import -window root "$artifacts/connections_window_1024x768.png"
echo "PASS: Conexões opens its window and brings it in front again"
