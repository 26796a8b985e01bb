#!/bin/sh
# Loads the same shapefile as the viewer opens a theme (load_shapefile ours: features, fields and
# bounds in memory; the spatial index, built at the first search or partial view, is reported
# apart as index_ms) and as a plain OGR scan of the same features and fields
# (load_shapefile ogr: every geometry and field value visited, nothing kept), in interleaved pairs
# of fresh processes, and prints the medians and their ratio.
#
#   bench/compare_load.sh [SHAPEFILE]      (default: the synthetic 100,000 polygons)
#
# Environment: QUINTARA_BUILD_DIR (build folder; default ./build beside this script's folder),
# REPEATS (pairs, default 7). The last line is
#   load_ratio=<ours/ogr>
set -eu

here=$(cd "$(dirname "$0")" && pwd)
BUILD=${QUINTARA_BUILD_DIR:-$here/../build}
LOAD=$BUILD/bench/load_shapefile
REPEATS=${REPEATS:-7}
SHAPEFILE=${1:-synthetic-polygons}

[ -x "$LOAD" ] || { echo "load_shapefile not built: $LOAD" >&2; exit 1; }
value() { sed -n "s/^$1=//p" "$2" | head -n 1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "nan" }'; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A first read writes the synthetic data when it is missing and warms the file cache for both.
"$LOAD" ogr "$SHAPEFILE" >"$out/warm.txt"
features=$(value features "$out/warm.txt")
i=0
while [ "$i" -lt "$REPEATS" ]; do
    # Each side goes first in every other pair.
    if [ $((i % 2)) -eq 0 ]; then
        "$LOAD" ours "$SHAPEFILE" >"$out/ours.txt"
        "$LOAD" ogr "$SHAPEFILE" >"$out/ogr.txt"
    else
        "$LOAD" ogr "$SHAPEFILE" >"$out/ogr.txt"
        "$LOAD" ours "$SHAPEFILE" >"$out/ours.txt"
    fi
    [ "$(value features "$out/ours.txt")" = "$features" ] ||
        { echo "the two reads disagree on the feature count" >&2; exit 1; }
    value load_ms "$out/ours.txt" >>"$out/ours_ms"
    value load_ms "$out/ogr.txt" >>"$out/ogr_ms"
    value index_ms "$out/ours.txt" >>"$out/index_ms"
    i=$((i + 1))
done
ours=$(median <"$out/ours_ms")
ogr=$(median <"$out/ogr_ms")
echo "file=$(value file "$out/warm.txt") features=$features pairs=$REPEATS"
echo "ours_load_ms=$ours ogr_scan_ms=$ogr ours_index_ms=$(median <"$out/index_ms")"
awk -v a="$ours" -v b="$ogr" 'BEGIN { printf "load_ratio=%.3f\n", (b > 0 ? a / b : 0) }'
