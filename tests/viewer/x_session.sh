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
    openbox --sm-disable >/dev/null 2>&1 &
    x_pids+=($!)
    local i
    # A loaded machine may take a long while to start it.
    for i in $(seq 1 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    echo "FAIL: the window manager did not start" >&2
    exit 1
}

x_session_end() {
    local pid
    for pid in "${x_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}

# Prints the ids of the viewer's main windows (title "Quintara - v. ...").
viewer_windows() {
    xdotool search --name '^Quintara - v\. ' 2>/dev/null || true
}

# Waits until exactly one main window is shown and maximised; prints its id.
wait_for_viewer_window() {
    local i w
    for i in $(seq 1 150); do
        w=$(viewer_windows | head -1)
        if [ -n "$w" ] && xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_HORZ; then
            echo "$w"
            return 0
        fi
        sleep 0.2
    done
    echo "FAIL: no maximised viewer window appeared" >&2
    return 1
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
