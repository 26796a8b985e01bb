# Shared steps of the tests that run the real viewer on a virtual X display with a window
# manager (so maximising, minimising and activation behave as on a desktop). Sourced.

x_session_require() {
    local tool
    for tool in xvfb-run xdotool xwininfo xprop openbox "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed" >&2
            exit 77
        fi
    done
}

# Runs the calling script again inside xvfb-run unless it already is, on a screen of
# $QUINTARA_X_SCREEN (width x height, default 1280x1024).
x_session_enter() {
    if [ -z "${QUINTARA_X_SESSION:-}" ]; then
        export QUINTARA_X_SESSION=1
        exec xvfb-run -a -s "-screen 0 ${QUINTARA_X_SCREEN:-1280x1024}x24" bash "$0" "$@"
    fi
}

# A private home, temporary folder (where the single-instance socket lives) and window manager.
x_session_start() {
    work=$(mktemp -d)
    export QUINTARA_HOME=$work/home
    export TMPDIR=$work
    export QT_QPA_PLATFORM=xcb
    mkdir -p "$QUINTARA_HOME/drive_c"
    x_pids=()
    trap x_session_end EXIT
    # A loaded machine may take a long while to start it. One that ended before it took the
    # screen is started again; what it said is shown if it never does.
    local end=$((SECONDS + x_wait_limit)) wm
    until window_manager_running; do
        if [ -z "${wm:-}" ] || ! kill -0 "$wm" 2>/dev/null; then
            openbox --sm-disable >>"$work/openbox.log" 2>&1 &
            wm=$!
            x_pids+=($wm)
        fi
        if [ "$SECONDS" -ge "$end" ]; then
            echo "FAIL: the window manager did not start: $(cat "$work/openbox.log")" >&2
            exit 1
        fi
        sleep 0.1
    done
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

x_session_end() {
    local pid
    for pid in "${x_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}

# How long one wait for a window or a state may take, in seconds: a loaded machine can be slow
# to start a program or to map a window, and a healthy one ends the wait at once.
x_wait_limit=${QUINTARA_X_WAIT_SECONDS:-90}

# Runs the command (its arguments following) every tenth of a second until it succeeds, for at
# most x_wait_limit seconds; prints what its successful run printed. Fails when time runs out.
wait_until() {
    local end=$((SECONDS + x_wait_limit)) out
    while :; do
        if out=$("$@"); then
            [ -z "$out" ] || echo "$out"
            return 0
        fi
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# Prints the id of a shown window whose title matches the pattern $1; fails while none shows.
shown_window_named() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && echo "$id"
}

# Prints the ids of the viewer's main windows (title "Quintara - v. ...").
viewer_windows() {
    xdotool search --name '^Quintara - v\. ' 2>/dev/null || true
}

# Prints the id of the viewer's main window once it is shown and maximised; fails before.
maximised_viewer_window() {
    local w
    w=$(viewer_windows | head -1)
    [ -n "$w" ] && xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_HORZ && echo "$w"
}

# Waits until the main window is shown and maximised; prints its id.
wait_for_viewer_window() {
    wait_until maximised_viewer_window && return 0
    echo "FAIL: no maximised viewer window appeared" >&2
    return 1
}

# The menu that the program of process $1 shows now (a visible window that the window manager
# does not frame); prints nothing when none is open.
open_menu_of() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        if xwininfo -id "$id" 2>/dev/null | grep -q "Override Redirect State: yes"; then
            echo "$id"
            return 0
        fi
    done
}

# Succeeds, printing its id, once process $1 shows a menu other than $2.
other_menu_open() {
    local now
    now=$(open_menu_of "$1")
    [ -n "$now" ] && [ "$now" != "$2" ] && echo "$now"
}

# Succeeds once process $1 shows no menu.
no_menu_open() {
    [ -z "$(open_menu_of "$1")" ]
}

# Walks the main window $2 of process $1 by keyboard from "Arquivo" to the right, one step for
# each letter of $3: "m" for a menu, which opens, "e" for an entry without one, which opens
# nothing. Each key is pressed once the menu bar shows what the one before gave, and the last
# step is left highlighted (or open).
walk_to_menu() {
    local pid=$1 w=$2 kinds=$3 shown i
    xdotool windowactivate --sync "$w"
    xdotool key --clearmodifiers alt+a
    shown=$(wait_until other_menu_open "$pid" "") || fail "alt+a opened no menu"
    for ((i = 0; i < ${#kinds}; ++i)); do
        xdotool key Right
        if [ "${kinds:i:1}" = m ]; then
            shown=$(wait_until other_menu_open "$pid" "$shown") || fail "step $((i + 1)): no menu"
        else
            wait_until no_menu_open "$pid" || fail "step $((i + 1)): a menu stayed open"
            shown=
        fi
    done
}

# Saves the screen in $1; succeeds once the window has painted (a blank screen has few colours).
painted_screen() {
    import -window root "$1" && [ "$(identify -format '%k' "$1")" -gt 20 ]
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Prints the frame of window $1 (the window manager's border and title bar included) as
# "x y width height", from the client's place on the screen and the frame's extents.
frame_geometry() {
    local info x y width height left right top bottom
    info=$(xwininfo -id "$1")
    x=$(sed -n 's/.*Absolute upper-left X: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
    width=$(sed -n 's/^ *Width: *\([0-9]*\).*/\1/p' <<<"$info")
    height=$(sed -n 's/^ *Height: *\([0-9]*\).*/\1/p' <<<"$info")
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS |
        sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
    echo "$((x - ${left:-0})) $((y - ${top:-0})) $((width + ${left:-0} + ${right:-0}))" \
        "$((height + ${top:-0} + ${bottom:-0}))"
}

# The windows of the screen from the bottom to the top, as the window manager stacks them.
stacking() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, */ /g'
}

# Whether window $1 lies above window $2.
above() {
    local id below_seen=0
    for id in $(stacking); do
        [ $((id)) -eq $(($2)) ] && below_seen=1
        [ $((id)) -eq $(($1)) ] && return $((1 - below_seen))
    done
    return 1
}
