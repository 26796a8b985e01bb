#!/bin/sh
# Reads the geometry of one shapefile into flat arrays by three routes (read_geometry ogr: OGR
# features one by one, the map's route before; arrow: OGR's Arrow stream; shapelib: records
# straight into the arrays, the map's route now), in interleaved rounds of fresh processes pinned
# to the same cores, and prints each route's median and the ratio of shapelib to OGR.
#
#   bench/compare_geometry_read.sh [SHAPEFILE]   (default: the synthetic 100,000 polygons)
#
# Environment: QUINTARA_BUILD_DIR, REPEATS (rounds, default 7), CORES (default 0,1). The last line
# is
#   geometry_read_ratio=<shapelib/ogr>
set -eu

here=$(cd "$(dirname "$0")" && pwd)
BUILD=${QUINTARA_BUILD_DIR:-$here/../build}
READ=$BUILD/bench/read_geometry
REPEATS=${REPEATS:-7}
CORES=${CORES:-0,1}
SHAPEFILE=${1:-synthetic-polygons}

[ -x "$READ" ] || { echo "read_geometry not built: $READ" >&2; exit 1; }
value() { sed -n "s/^$1=//p" "$2" | head -n 1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "nan" }'; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$READ" ogr "$SHAPEFILE" >"$out/warm.txt"
vertices=$(value vertices "$out/warm.txt")
i=0
while [ "$i" -lt "$REPEATS" ]; do
    case $((i % 3)) in
        0) order="ogr arrow shapelib" ;;
        1) order="arrow shapelib ogr" ;;
        *) order="shapelib ogr arrow" ;;
    esac
    for route in $order; do
        taskset -c "$CORES" "$READ" "$route" "$SHAPEFILE" >"$out/$route.txt"
        [ "$(value vertices "$out/$route.txt")" = "$vertices" ] ||
            { echo "$route read another number of vertices" >&2; exit 1; }
        value load_ms "$out/$route.txt" >>"$out/${route}_ms"
    done
    i=$((i + 1))
done
echo "file=$(value file "$out/warm.txt") features=$(value features "$out/warm.txt") vertices=$vertices rounds=$REPEATS cores=$CORES"
ogr=$(median <"$out/ogr_ms")
shp=$(median <"$out/shapelib_ms")
echo "ogr_ms=$ogr arrow_ms=$(median <"$out/arrow_ms") shapelib_ms=$shp"
awk -v a="$shp" -v b="$ogr" 'BEGIN { printf "geometry_read_ratio=%.3f\n", (b > 0 ? a / b : 0) }'
