#!/bin/sh
# Start-up to the first painted main window: our viewer against a minimal Qt 6 window with a menu,
# a tool bar and a status bar (bench/startup_minimal_window). Each run is a fresh process that
# ends right after its main window's first paint (QUINTARA_EXIT_AFTER_FIRST_PAINT); its whole wall
# time and peak memory are taken. Both run under one Xvfb, pinned with taskset to the same cores,
# in interleaved pairs (the order alternating); the medians are compared.
#
#   bench/compare_startup.sh
#
# Environment: QUINTARA_BUILD_DIR (default ./build beside this script's folder), PAIRS (default
# 9), CORES (taskset list, default 0,1). The last line is
#   startup_ratio=<our median / the minimal window's median>
set -eu

here=$(cd "$(dirname "$0")" && pwd)
BUILD=${QUINTARA_BUILD_DIR:-$here/../build}
VIEWER=$BUILD/viewer/quintara
MINIMAL=$BUILD/bench/startup_minimal_window
PAIRS=${PAIRS:-9}
CORES=${CORES:-0,1}

[ -x "$VIEWER" ] && [ -x "$MINIMAL" ] || { echo "programs not built in $BUILD" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run not found (apt-get install xvfb)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time not found (apt-get install time)" >&2; exit 1; }

OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
# A home of its own: no start-up project, no settings of the user's.
export QUINTARA_HOME="$OUT/home"
mkdir -p "$QUINTARA_HOME"
export QUINTARA_EXIT_AFTER_FIRST_PAINT=1
export QTWEBENGINE_DISABLE_SANDBOX=1

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "nan" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }'; }

# run NAME PROGRAM: one start to the first paint; wall ms to NAME.ms, peak KiB to NAME.kb.
run() {
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$OUT/$1.last" taskset -c "$CORES" "$2" >/dev/null 2>&1 || {
        echo "$2 failed" >&2
        exit 1
    }
    end=$(date +%s%N)
    echo $(((end - start) / 1000000)) >>"$OUT/$1.ms"
    tail -n 1 "$OUT/$1.last" >>"$OUT/$1.kb"
}

pairs() {
    run ours "$VIEWER"  # warm-up: the first start reads the libraries from disk
    run minimal "$MINIMAL"
    : >"$OUT/ours.ms"; : >"$OUT/minimal.ms"; : >"$OUT/ours.kb"; : >"$OUT/minimal.kb"
    i=0
    while [ "$i" -lt "$PAIRS" ]; do
        if [ $((i % 2)) -eq 0 ]; then
            run ours "$VIEWER"; run minimal "$MINIMAL"
        else
            run minimal "$MINIMAL"; run ours "$VIEWER"
        fi
        i=$((i + 1))
    done
}

export OUT VIEWER MINIMAL PAIRS CORES
if [ -z "${DISPLAY:-}" ] || [ "${1:-}" != "--inside" ]; then
    xvfb-run -a -s "-screen 0 1600x1200x24" "$0" --inside
    exit $?
fi
pairs
ours=$(median <"$OUT/ours.ms")
minimal=$(median <"$OUT/minimal.ms")
echo "ours_ms=$ours minimal_ms=$minimal pairs=$PAIRS cores=$CORES"
echo "ours_peak_kib=$(median <"$OUT/ours.kb") minimal_peak_kib=$(median <"$OUT/minimal.kb")"
echo "startup_ratio=$(ratio "$ours" "$minimal")"
