#!/usr/bin/env bash
# How long the viewer's window thread goes without handling events while a user opens a big
# theme, zooms in and goes back to the full extent: the real main window under Xvfb, driven by its
# own handlers (bench/viewer_responsiveness), with a 10 ms timer on the window thread whose
# longest gap between two ticks is the longest freeze. Goal: under 200 ms. The same timer hands
# a key press to the main window at every tick: the longest time between two that reach it is
# the longest time input is held (input_held_ms), by a freeze or by long work, which lets input
# reach its progress window alone.
#
#   bench/compare_responsiveness.sh [polygons1m] [points16m]   (default both)
#
# Data: 1,000,000 synthetic polygons and 16,000,000 synthetic points, written on the first run
# into $QUINTARA_BENCH_DATA (default /tmp/quintara-bench; some 2 GB). Each data set runs in a
# fresh process, pinned with Xvfb to BENCH_CPUS (default 0,1), the cores the comparisons run on.
# Environment: QUINTARA_BUILD_DIR (default ./build beside this script's folder). Before them, per
# data set, the time of a zoom in made once the theme's spatial index is built (goal: within 1 s
# on 16 million points):
#   zoom_after_index_ms=<ms> data=<name> index_wait_ms=<ms>
# The last lines are, per data set, with the load average,
#   longest_freeze_ms=<ms> data=<name>
#   input_held_ms=<ms> data=<name>
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/paired_runs.sh"
BUILD=${QUINTARA_BUILD_DIR:-$root/build}
PROGRAM=$BUILD/bench/viewer_responsiveness
[ $# -gt 0 ] || set -- polygons1m points16m

[ -x "$PROGRAM" ] || { echo "$PROGRAM not built" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run not found (apt-get install xvfb)" >&2; exit 1; }

OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

for data in "$@"; do
    QTWEBENGINE_DISABLE_SANDBOX=1 pinned xvfb-run -a -s "-screen 0 1600x1200x24" \
        "$PROGRAM" "$data" >"$OUT/$data.log"
    echo "$(machine_load)" >>"$OUT/$data.log"
    grep -v -E '^(longest_freeze_ms|input_held_ms)=' "$OUT/$data.log"
done
echo "on cores $bench_cpus"
for data in "$@"; do
    grep -E '^(longest_freeze_ms|input_held_ms)=' "$OUT/$data.log"
done
