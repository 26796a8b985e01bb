#!/bin/sh
# Renders the same shapefile at 1280 x 1024 with our map drawing (render_map) and with
# MapServer's map2img (package mapserver-bin), full extent and a 1/16 zoom, same symbology.
#
#   bench/compare_render.sh [SHAPEFILE]      (default: the synthetic 100,000 polygons)
#
# Times compared are per render, as the viewer redraws: ours is the median of REPEATS renders
# of the layer already in memory, PNG encoding included; map2img's is the time of REPEATS+1
# draws minus one draw, divided by REPEATS (each of its draws reads the file and writes a PNG).
# Both write PNG at zlib level 1. The one-off costs (our load, map2img's start) are printed too. The last lines are
#   render_ratio=<ours/map2img> view=full
#   render_ratio=<ours/map2img> view=zoom16
# Environment: RENDER_MAP (our program; default build/bench/render_map), REPEATS (default 5),
# OUT (folder for the pictures and the map file; default a temporary folder).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
RENDER_MAP=${RENDER_MAP:-$here/../build/bench/render_map}
REPEATS=${REPEATS:-5}
OUT=${OUT:-$(mktemp -d)}
SHAPEFILE=${1:-synthetic-polygons}
WIDTH=1280
HEIGHT=1024

command -v map2img >/dev/null || { echo "map2img not found (apt-get install mapserver-bin)" >&2; exit 1; }
[ -x "$RENDER_MAP" ] || { echo "render_map not built: $RENDER_MAP" >&2; exit 1; }
mkdir -p "$OUT"

now_ms() { date +%s%N | awk '{ printf "%.3f", $1 / 1000000 }'; }
value() { sed -n "s/^$1=//p" "$2" | head -n 1; }

# One run of ours per view; its report gives the file, the colours and the fitted extent.
for view in full zoom16; do
    "$RENDER_MAP" "$SHAPEFILE" "$OUT/ours_$view.png" $WIDTH $HEIGHT $view "$REPEATS" \
        >"$OUT/ours_$view.txt"
done
report=$OUT/ours_full.txt
data=$(value file "$report")
shape_type=$(value shape_type "$report")

# The map file: the same colours, black one-pixel outlines, 3-pixel circles for points.
case $shape_type in
    23) type=POLYGON ;;
    22) type=LINE ;;
    *) type=POINT ;;
esac
style() { # r g b
    case $type in
        POLYGON) echo "STYLE COLOR $1 $2 $3 OUTLINECOLOR 0 0 0 WIDTH 1 END" ;;
        LINE) echo "STYLE COLOR $1 $2 $3 WIDTH 1 END" ;;
        *) echo "STYLE SYMBOL \"circle\" SIZE 3 COLOR $1 $2 $3 OUTLINECOLOR 0 0 0 END" ;;
    esac
}
{
    echo "MAP"
    echo "  SIZE $WIDTH $HEIGHT"
    echo "  EXTENT $(value extent "$report")"
    echo "  IMAGECOLOR 255 255 255"
    echo "  OUTPUTFORMAT NAME \"png\" DRIVER AGG/PNG MIMETYPE \"image/png\" IMAGEMODE RGB EXTENSION \"png\" FORMATOPTION \"COMPRESSION=1\" END"
    echo "  IMAGETYPE \"png\""
    echo "  SYMBOL NAME \"circle\" TYPE ELLIPSE FILLED TRUE POINTS 1 1 END END"
    echo "  LAYER NAME \"data\" TYPE $type STATUS ON DATA \"$data\""
    if grep -q '^class_color=' "$report"; then
        echo "    CLASSITEM \"CLASS\""
        sed -n 's/^class_color=//p' "$report" | while read -r k r g b; do
            echo "    CLASS EXPRESSION \"$k\" $(style "$r" "$g" "$b") END"
        done
    else
        echo "    CLASS $(style 200 200 200) END"
    fi
    echo "  END"
    echo "END"
} >"$OUT/compare.map"

map2img_ms() { # view extent... ; prints the per-draw time
    view=$1
    shift
    start=$(now_ms)
    map2img -m "$OUT/compare.map" -e "$@" -s $WIDTH $HEIGHT -o "$OUT/map2img_$view.png" -c 1 \
        >/dev/null 2>&1
    middle=$(now_ms)
    map2img -m "$OUT/compare.map" -e "$@" -s $WIDTH $HEIGHT -o "$OUT/map2img_$view.png" \
        -c $((REPEATS + 1)) >/dev/null 2>&1
    end=$(now_ms)
    awk -v a="$start" -v b="$middle" -v c="$end" -v n="$REPEATS" \
        'BEGIN { printf "%.1f %.1f", ((c - b) - (b - a)) / n, b - a }'
}

ratios=""
for view in full zoom16; do
    ours=$(value render_ms "$OUT/ours_$view.txt")
    load=$(value load_ms "$OUT/ours_$view.txt")
    # shellcheck disable=SC2046
    set -- $(map2img_ms $view $(value extent "$OUT/ours_$view.txt"))
    theirs=$1
    theirs_single=$2
    echo "view=$view ours_render_ms=$ours ours_load_ms=$load map2img_draw_ms=$theirs map2img_single_run_ms=$theirs_single"
    ratios="$ratios$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }') view=$view
"
done
echo "pictures and map file in $OUT"
printf '%s' "$ratios" | sed 's/^/render_ratio=/'
