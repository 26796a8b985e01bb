#!/usr/bin/env bash
# The real viewer under a window manager opens a project whose theme of millions of points takes
# seconds to read: a click on the main window's close box while "Aguarde" shows ends the program
# within a second, and the theme's files are as they were.
#   close_while_loading_xvfb.sh <quintara> <write_big_theme> [points, 4000000 by default]
set -eu  # no pipefail: "cmd | grep -q" must not fail when grep stops reading early
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
x_session_require md5sum
export QUINTARA_X_SCREEN=1024x768
x_session_enter "$@"
viewer=$1
writer=$2
points=${3:-4000000}
x_session_start
data=$QUINTARA_HOME/drive_c/dados
mkdir -p "$data"
# "Aguarde" shows at once, so that the click comes early in the read.
printf '[LongWork]\nShowAfterMs=0\n' >"$QUINTARA_HOME/quintara.ini"
# Reads the theme in the viewer until the close box can be clicked while "Aguarde" shows; a
# machine that reads it before the click comes gets a theme twice as big, up to 16 M points.
open_theme() {
    "$writer" points "$points" "$data/pontos.shp" || fail "the theme could not be written"
    printf 'pontos.shp,dados\\pontos.shp\r\n' >"$data/pontos.jjj"
    sums=$(cd "$data" && md5sum pontos.*)

    "$viewer" >"$work/viewer.log" 2>&1 &
    viewer_pid=$!
    x_pids+=($viewer_pid)
    w=$(wait_for_viewer_window) || fail "the viewer shows no window"

    # "Arquivo", then its second entry "Abrir projeto"; the file dialog takes the project's path.
    xdotool windowactivate --sync "$w"
    xdotool key --clearmodifiers alt+a
    wait_until other_menu_open "$viewer_pid" "" >/dev/null || fail "alt+a opened no menu"
    xdotool key Down Return
    d=$(wait_until open_dialog) || fail "Abrir projeto opened no dialog"
    xdotool windowactivate --sync "$d"
    xdotool type --delay 10 "$data/pontos.jjj"
    xdotool key Return
    wait_until progress_window >/dev/null || fail "no progress window came for the theme"

    # The close box: the right end of the main window's title bar.
    read -r x y width height < <(frame_geometry "$w")
    read -r _ _ top _ < <(xprop -id "$w" _NET_FRAME_EXTENTS |
        sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
    [ -n "$(progress_window)" ]
}
open_dialog() {
    shown_window_named '^Abrir'
}
progress_window() {
    shown_window_named '^Aguarde$'
}
# Gone, or a zombie that waits for this script to collect it.
ended() {
    ! ps -p "$viewer_pid" -o stat= 2>/dev/null | grep -qv Z
}
until open_theme; do
    kill "$viewer_pid" 2>/dev/null || true
    x_wait_limit=30 wait_until ended >/dev/null || kill -KILL "$viewer_pid" 2>/dev/null || true
    wait "$viewer_pid" 2>/dev/null || true
    [ "$points" -lt 16000000 ] || fail "the theme was read before the close box could be clicked"
    points=$((points * 2))
    echo "the theme was read before the click; again with $points points"
done
xdotool mousemove "$((x + width - top / 2 - 2))" "$((y + top / 2))" click 1
clicked=$(date +%s%N)
# What the screen shows when the viewer did not end, for the failure's message.
shown_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        printf '%s ' "\"$(xdotool getwindowname "$id" 2>/dev/null)\""
    done
}
# The moment the viewer ends is taken by waiting for it, not by polling, which a busy machine
# would slow; a viewer still running after 10 s is stopped, and the screen is noted first.
(
    sleep 10
    kill -0 "$viewer_pid" 2>/dev/null || exit 0
    shown_windows >"$work/shown.txt"
    kill -KILL "$viewer_pid"
) &
watchdog=$!
status=0
wait "$viewer_pid" || status=$?
took=$((($(date +%s%N) - clicked) / 1000000))
kill "$watchdog" 2>/dev/null || true
wait "$watchdog" 2>/dev/null || true
[ ! -s "$work/shown.txt" ] ||
    fail "the viewer still ran 10 s after its close box; windows shown: $(cat "$work/shown.txt");" \
        "clicked at $((x + width - top / 2 - 2)),$((y + top / 2)) of the frame $x,$y ${width}x$height;" \
        "log: $(tail -5 "$work/viewer.log")"
echo "the viewer ended $took ms after the click on its close box"
[ "$took" -le 1000 ] || fail "the viewer ended $took ms after the click on its close box"
[ "$status" -eq 0 ] || fail "the viewer ended with $status: $(cat "$work/viewer.log")"
[ "$(cd "$data" && md5sum pontos.*)" = "$sums" ] || fail "the theme's files changed"
echo "PASS: the close box ended the viewer while it read the theme"
