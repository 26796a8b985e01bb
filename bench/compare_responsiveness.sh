#!/bin/sh
# How long the viewer's window thread goes without handling events while a user opens a big
# theme, zooms in and goes back to the full extent: the real main window under Xvfb, driven by its
# own handlers (bench/viewer_responsiveness), with a 10 ms timer on the window thread whose
# longest gap between two ticks is the longest freeze. Goal: under 200 ms.
#
#   bench/compare_responsiveness.sh [polygons1m] [points16m]   (default both)
#
# Data: 1,000,000 synthetic polygons and 16,000,000 synthetic points, written on the first run
# into $QUINTARA_BENCH_DATA (default /tmp/quintara-bench; some 2 GB). Each data set runs in a
# fresh process. Environment: QUINTARA_BUILD_DIR (default ./build beside this script's folder),
# CORES (taskset list; default all). Before them, per data set, the time of a zoom in made once
# the theme's spatial index is built (goal: within 1 s on 16 million points):
#   zoom_after_index_ms=<ms> data=<name> index_wait_ms=<ms>
# The last lines are, per data set,
#   longest_freeze_ms=<ms> data=<name>
set -eu

here=$(cd "$(dirname "$0")" && pwd)
BUILD=${QUINTARA_BUILD_DIR:-$here/../build}
PROGRAM=$BUILD/bench/viewer_responsiveness
[ $# -gt 0 ] || set -- polygons1m points16m

[ -x "$PROGRAM" ] || { echo "$PROGRAM not built" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run not found (apt-get install xvfb)" >&2; exit 1; }

OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
pin=""
[ -z "${CORES:-}" ] || pin="taskset -c $CORES"

for data in "$@"; do
    # shellcheck disable=SC2086
    QTWEBENGINE_DISABLE_SANDBOX=1 xvfb-run -a -s "-screen 0 1600x1200x24" \
        $pin "$PROGRAM" "$data" >"$OUT/$data.log"
    grep -v '^longest_freeze_ms=' "$OUT/$data.log"
done
for data in "$@"; do
    grep '^longest_freeze_ms=' "$OUT/$data.log"
done
