#!/bin/sh
# Renders the same shapefile at 1280 x 1024 with our map drawing (render_map) and with
# MapServer's map2img (package mapserver-bin), full extent and a 1/16 zoom (a quarter of the
# width and height about the centre), with the same symbology.
#
#   bench/compare_render.sh [SHAPEFILE]      (default: the synthetic 100,000 polygons)
#
# Compared is the drawing of the picture, as the viewer redraws a loaded map: ours is the median
# render time of REPEATS renders of the layer in memory; map2img's is the median of its own
# "msDrawMap() total time" over REPEATS draws (each of which opens and reads the shapefile).
# Also printed, not compared: our one-off load, both PNG encodings (zlib level 1 on both
# sides) and map2img's whole single run. The last lines are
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

now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1000000 }'; }
value() { sed -n "s/^$1=//p" "$2" | head -n 1; }
median_ms() { # seconds, one per line -> median in milliseconds
    sort -g | awk '{ v[NR] = $1 * 1000 } END { if (NR) printf "%.2f", v[int((NR + 1) / 2)]; else print "nan" }'
}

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

ratios=""
for view in full zoom16; do
    # shellcheck disable=SC2046
    set -- $(value extent "$OUT/ours_$view.txt")
    start=$(now_ms)
    map2img -m "$OUT/compare.map" -e "$@" -s $WIDTH $HEIGHT -o "$OUT/map2img_$view.png" \
        >/dev/null 2>&1
    single=$(awk -v a="$start" -v b="$(now_ms)" 'BEGIN { printf "%.1f", b - a }')
    map2img -m "$OUT/compare.map" -e "$@" -s $WIDTH $HEIGHT -o "$OUT/map2img_$view.png" \
        -c "$REPEATS" -map_debug 2 >"$OUT/map2img_$view.log" 2>&1
    theirs=$(sed -n 's/^msDrawMap() total time: \([0-9.]*\)s.*/\1/p' "$OUT/map2img_$view.log" | median_ms)
    theirs_save=$(sed -n 's/^msSaveImage(.*) total time: \([0-9.]*\)s.*/\1/p' "$OUT/map2img_$view.log" | median_ms)
    ours=$(value render_ms "$OUT/ours_$view.txt")
    echo "view=$view ours_render_ms=$ours map2img_draw_ms=$theirs" \
        "ours_png_ms=$(value encode_ms "$OUT/ours_$view.txt") map2img_png_ms=$theirs_save" \
        "ours_load_ms=$(value load_ms "$OUT/ours_$view.txt") map2img_single_run_ms=$single"
    ratios="$ratios$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }') view=$view
"
done
echo "pictures, logs and map file in $OUT"
printf '%s' "$ratios" | sed 's/^/render_ratio=/'
