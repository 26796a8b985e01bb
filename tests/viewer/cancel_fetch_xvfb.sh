#!/usr/bin/env bash
# The real viewer under a window manager fetches the imagery from a server that never answers:
# a click of the pointer on "Cancelar" in "Aguarde" ends the fetch within a second, and the map
# shows as before. The fetch starts as a user starts it: the imagery chosen in the connections
# window, the distance tool on, a double click on the map. A picture of "Aguarde" is saved among
# the build's artefacts.
#   cancel_fetch_xvfb.sh <quintara> <silent_server> <artefacts folder> <sample data folder>
set -eu  # no pipefail: "cmd | grep -q" must not fail when grep stops reading early
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
x_session_require import compare
[ -f "$4/nc.shp" ] || { echo "SKIP: no sample data in $4" >&2; exit 77; }
export QUINTARA_X_SCREEN=1024x768
x_session_enter "$@"
viewer=$1
silent_server=$2
artifacts=$3
samples=$4
x_session_start
mkdir -p "$artifacts" "$QUINTARA_HOME/drive_c/amostra"
cp "$samples"/nc.* "$QUINTARA_HOME/drive_c/amostra/"
printf 'nc.shp,amostra\\nc.shp\r\n' >"$QUINTARA_HOME/drive_c/amostra/nc.jjj"

"$silent_server" >"$work/port" &
x_pids+=($!)
wait_until test -s "$work/port" || fail "the silent server did not start"
printf '[Hosts]\nImageryWmsHost=http://127.0.0.1:%s\n' "$(cat "$work/port")" \
    >"$QUINTARA_HOME/quintara.ini"

"$viewer" '*C:\amostra\nc.jjj' >"$work/viewer.log" 2>&1 &
viewer_pid=$!
x_pids+=($viewer_pid)
w=$(wait_for_viewer_window) || fail "the viewer shows no window"
wait_until painted_screen "$work/started.png" >/dev/null || fail "the window never painted"

# A point of the map left of the middle, clear of the connections window on its right.
read -r x y width height < <(frame_geometry "$w")
px=$((x + width * 55 / 100))
py=$((y + height * 35 / 100))
# The middle of the map, where the sample's counties lie.
map_part() {
    import -window root -crop "$((width * 25 / 100))x$((height * 15 / 100))+$((x + width * 35 / 100))+$((y + height * 40 / 100))" +repage "$1"
}
# The map as the project drew it, before the fetch is asked for: once it shows, drawn and still.
map_settled() {
    map_part "$work/before.png"
    [ "$(identify -format '%k' "$work/before.png")" -gt 5 ] || return 1
    sleep 0.3
    map_part "$work/again.png"
    [ "$(compare -metric AE "$work/before.png" "$work/again.png" null: 2>&1)" = 0 ]
}
wait_until map_settled || fail "the map was never drawn"

# "Conexões", twelve steps right of "Arquivo", opens the connections window; its source choice
# takes the keyboard: the first source has the focus, "Imagem-cont." lies below it.
walk_to_menu "$viewer_pid" "$w" memmemeeeeee
xdotool key Return
connections_window() {
    shown_window_named 'Conex.* - VARENTA'
}
c=$(wait_until connections_window) || fail "the Conexões menu opened no window"
xdotool windowactivate --sync "$c"
xdotool key Down space

# "Distâncias", seven steps right of "Arquivo", puts the distance tool down.
walk_to_menu "$viewer_pid" "$w" memmeme
xdotool key Return


progress_window() {
    shown_window_named '^Aguarde$'
}
xdotool mousemove "$px" "$py" click --repeat 2 --delay 80 1
p=$(wait_until progress_window) || fail "no progress window came for the fetch"
import -window "$p" "$artifacts/progress_window_fetch.png" || true

# "Cancelar" sits in the bottom right corner of "Aguarde".
read -r px py pwidth pheight < <(frame_geometry "$p")
info=$(xwininfo -id "$p")
cx=$(sed -n 's/.*Absolute upper-left X: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
cy=$(sed -n 's/.*Absolute upper-left Y: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
cw=$(sed -n 's/^ *Width: *\([0-9]*\).*/\1/p' <<<"$info")
ch=$(sed -n 's/^ *Height: *\([0-9]*\).*/\1/p' <<<"$info")
xdotool mousemove "$((cx + cw - 50))" "$((cy + ch - 22))" click 1
pressed=$(date +%s%N)

gone() {
    [ -z "$(progress_window)" ]
}
x_wait_limit=5 wait_until gone || fail "Aguarde still shows 5 s after Cancelar"
ended=$((($(date +%s%N) - pressed) / 1000000))
echo "Aguarde went $ended ms after the click on Cancelar"
[ "$ended" -le 1000 ] || fail "the fetch ended $ended ms after the click on Cancelar"

same_map() {
    map_part "$work/after.png"
    [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" = 0 ]
}
x_wait_limit=1 wait_until same_map || {
    cp "$work/before.png" "$artifacts/cancel_fetch_map_before.png"
    cp "$work/after.png" "$artifacts/cancel_fetch_map_after.png"
    import -window root "$artifacts/cancel_fetch_screen_after.png"
    fail "the map is not as before: $(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1) pixels differ"
}
kill -0 "$viewer_pid" || fail "the viewer ended"
grep -q . "$work/viewer.log" && echo "viewer said: $(cat "$work/viewer.log")"
echo "PASS: Cancelar ended the fetch within a second and the map is as before"
