#!/bin/sh
# Loads the same shapefile as the viewer opens a theme (load_shapefile ours: features, fields and
# bounds in memory; the spatial index, built in the background after the load, is reported apart
# as index_ms) and as a plain OGR scan of the same features and fields (load_shapefile ogr: every
# geometry and field value visited, nothing kept), in interleaved pairs of fresh processes, both
# pinned to the same cores, and prints the medians and their ratio. The reader the map used
# before (load_shapefile today: OGR alone) runs in the same rounds, for reference, and so does the
# floor of any load that keeps what ours keeps: writing that many bytes once into fresh memory
# (load_shapefile touch; touch_floor_ratio is that floor against the OGR scan).
#
# A process runs faster or slower by what ran just before it (memory just freed in large blocks,
# caches): each measured run, of every side, follows the same neutral run, which writes the bytes
# the layer keeps once into fresh memory and frees them. All reads must agree on the feature count
# and on a checksum of what they read (every feature's least x and every field value).
# Ours also gives the layer the viewer's default colours, timed apart (ours_colour_ms: one class
# per value of the last field; a million for synthetic-polygons-1m-id).
#
#   bench/compare_load.sh [SHAPEFILE]      (default: the synthetic 100,000 polygons; also
#                                           synthetic-polygons-1m, synthetic-points,
#                                           synthetic-polygons-1m-id, whose last field is an
#                                           ID, and synthetic-polygons-1m-id-first, the same
#                                           data with the ID first)
#
# Environment: QUINTARA_BUILD_DIR (build folder; default ./build beside this script's folder),
# REPEATS (rounds, default 7), CORES (taskset list; default BENCH_CPUS, else 0,1). The figures
# are printed with the load average; the last line is
#   load_ratio=<ours/ogr>
set -eu

here=$(cd "$(dirname "$0")" && pwd)
BUILD=${QUINTARA_BUILD_DIR:-$here/../build}
LOAD=$BUILD/bench/load_shapefile
REPEATS=${REPEATS:-7}
CORES=${CORES:-${BENCH_CPUS:-0,1}}
SHAPEFILE=${1:-synthetic-polygons}

[ -x "$LOAD" ] || { echo "load_shapefile not built: $LOAD" >&2; exit 1; }
value() { sed -n "s/^$1=//p" "$2" | head -n 1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "nan" }'; }
run() {
    taskset -c "$CORES" "$LOAD" touch "$kept" >/dev/null  # the neutral run
    if [ "$1" = touch ]; then
        taskset -c "$CORES" "$LOAD" touch "$kept" >"$out/touch.txt"
    else
        taskset -c "$CORES" "$LOAD" "$1" "$SHAPEFILE" >"$out/$1.txt"
    fi
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A first read writes the synthetic data when it is missing and warms the file cache for all.
"$LOAD" ogr "$SHAPEFILE" >"$out/warm.txt"
features=$(value features "$out/warm.txt")
checksum=$(value checksum "$out/warm.txt")
"$LOAD" ours "$SHAPEFILE" >"$out/warm_ours.txt"
kept=$(value kept_bytes "$out/warm_ours.txt")
i=0
while [ "$i" -lt "$REPEATS" ]; do
    # The order turns every round, so no side always runs first.
    case $((i % 3)) in
        0) order="ours ogr today touch" ;;
        1) order="ogr touch today ours" ;;
        *) order="touch today ours ogr" ;;
    esac
    for side in $order; do run "$side"; done
    for side in ours today ogr; do
        [ "$(value features "$out/$side.txt")" = "$features" ] ||
            { echo "the reads disagree on the feature count ($side)" >&2; exit 1; }
        [ "$(value checksum "$out/$side.txt")" = "$checksum" ] || {
            echo "the reads disagree on what they read: $side's checksum $(value checksum "$out/$side.txt"), OGR's $checksum" >&2
            exit 1
        }
    done
    value colour_ms "$out/ours.txt" >>"$out/colour_ms"
    value colour_peak_bytes "$out/ours.txt" >>"$out/colour_peak"
    value load_ms "$out/ours.txt" >>"$out/ours_ms"
    value load_ms "$out/ogr.txt" >>"$out/ogr_ms"
    value load_ms "$out/today.txt" >>"$out/today_ms"
    value load_ms "$out/touch.txt" >>"$out/touch_ms"
    value index_ms "$out/ours.txt" >>"$out/index_ms"
    value peak_ratio "$out/ours.txt" >>"$out/peak"
    value indexed_peak_ratio "$out/ours.txt" >>"$out/indexed_peak"
    value peak_ratio "$out/today.txt" >>"$out/today_peak"
    i=$((i + 1))
done
ours=$(median <"$out/ours_ms")
ogr=$(median <"$out/ogr_ms")
echo "file=$(value file "$out/warm.txt") features=$features checksum=$checksum (the same in every read) rounds=$REPEATS cores=$CORES"
echo "bytes_per_feature=$(value bytes_per_feature "$out/ours.txt") index_bytes=$(value index_bytes "$out/ours.txt") kept_bytes=$(value kept_bytes "$out/ours.txt")"
echo "ours_peak_ratio=$(median <"$out/peak") today_peak_ratio=$(median <"$out/today_peak") ours_indexed_peak_ratio=$(median <"$out/indexed_peak")"
echo "ours_load_ms=$ours today_load_ms=$(median <"$out/today_ms") ogr_scan_ms=$ogr ours_index_wait_ms=$(median <"$out/index_ms")"
echo "ours_colour_ms=$(median <"$out/colour_ms") ours_colour_peak_bytes=$(median <"$out/colour_peak")"
touch=$(median <"$out/touch_ms")
echo "touch_kept_bytes_ms=$touch load average: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v a="$touch" -v b="$ogr" 'BEGIN { printf "touch_floor_ratio=%.3f\n", (b > 0 ? a / b : 0) }'
awk -v a="$ours" -v b="$ogr" 'BEGIN { printf "load_ratio=%.3f\n", (b > 0 ? a / b : 0) }'
