#!/bin/sh
# Draws the same shapefile at 1280 x 1024 with our map drawing (render_map) and with MapServer's
# map2img (package mapserver-bin), full extent and a 1/16 zoom (a quarter of the width and height
# about the centre), and compares whole runs: each side is a fresh process that opens and reads
# the shapefile, draws it and writes a PNG (zlib level 1 on both sides). The sides run in
# interleaved pairs, both pinned to the same cores (taskset); the medians are compared.
#
#   bench/compare_render.sh [SHAPEFILE...]   (default: the synthetic 100,000 polygons, the
#                                             synthetic 1,000,000 points and the 1,000,000
#                                             polygons whose last field is an ID)
#
# A data set with an ID field (synthetic-polygons-1m-id, its twin synthetic-polygons-1m-id-first
# whose last field has 260 values) or a file given as theme:FILE is drawn as the viewer draws a
# theme opened without a palette: one class per value of the last field, all blue (a million
# classes for the ID); map2img draws the same blue with one class, as its user would.
#
# Same work on both sides:
# - map2img gets the spatial index a user would give it (shptree writes the .qix once);
# - neither side anti-aliases: ours draws as the viewer does; map2img draws its outlines and
#   lines with ANTIALIAS FALSE (such a line covers every pixel its stroke touches, so the
#   one-pixel line is asked for as WIDTH 0.5) and its polygon fills with a gamma that makes every
#   touched pixel solid (AGG computes fill coverage all the same: it cannot be switched off);
# - points: both sides stamp the same marker picture (ours, written by render_map) at every point.
# The two pictures are compared (bench/picture_diff): differing= is the share of pixels whose
# colours differ by more than TOLERANCE (of 255) on some channel, differing_1px= the share with no
# matching colour within one pixel in the other picture (two rasterisers put a one-pixel edge one
# pixel apart; a missing feature or a wrong colour still counts), with a picture of the latter.
# The comparison stops, failing, when differing_1px exceeds MOST_DIFFERING (default 0.15): a time
# is worth nothing for a picture that is not the same. Where polygons are a few pixels wide the
# two rasterisers' one-pixel outlines cover different pixels (up to 0.08 at the full view of the
# 100,000 polygons, 0.11 at the 1/16 zoom of the million); a picture with nothing drawn differs by
# 0.4 to 1, one with a wrong colour or missing features by their share of the picture.
# Peak memory (maximum resident set) of the whole runs gives render_mem_ratio. The steady-state
# redraw (ours: a render of the layer already in memory; map2img: its own msDrawMap time, which
# re-reads the file) is printed as information: redraw_ratio.
#
# Environment: QUINTARA_BUILD_DIR (build folder; default ./build beside this script's folder),
# PAIRS (default 5), CORES (taskset list for both sides; default BENCH_CPUS, else 0,1), TOLERANCE
# (default 64), MOST_DIFFERING (default 0.15), OUT (folder for pictures, logs and map files;
# default a temporary folder, kept). Each data set's line gives the load average beside its
# figures. The last lines are
#   render_ratio=<ours/map2img> view=full|zoom16 data=<name>
#   render_mem_ratio=<our peak RSS / map2img's> data=<name>
set -eu

here=$(cd "$(dirname "$0")" && pwd)
BUILD=${QUINTARA_BUILD_DIR:-$here/../build}
RENDER_MAP=$BUILD/bench/render_map
PICTURE_DIFF=$BUILD/bench/picture_diff
PAIRS=${PAIRS:-5}
CORES=${CORES:-${BENCH_CPUS:-0,1}}
TOLERANCE=${TOLERANCE:-64}
MOST_DIFFERING=${MOST_DIFFERING:-0.15}
OUT=${OUT:-$(mktemp -d)}
WIDTH=1280
HEIGHT=1024
[ $# -gt 0 ] || set -- synthetic-polygons synthetic-points synthetic-polygons-1m-id

command -v map2img >/dev/null || { echo "map2img not found (apt-get install mapserver-bin)" >&2; exit 1; }
command -v shptree >/dev/null || { echo "shptree not found (apt-get install mapserver-bin)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time not found (apt-get install time)" >&2; exit 1; }
[ -x "$RENDER_MAP" ] && [ -x "$PICTURE_DIFF" ] || { echo "bench programs not built in $BUILD" >&2; exit 1; }
mkdir -p "$OUT"

value() { sed -n "s/^$1=//p" "$2" | head -n 1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "nan" }'; }
maximum() { sort -g | tail -n 1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }'; }

# whole_run NAME COMMAND...: runs the command once; appends its wall time (ms) to NAME.ms and its
# peak resident set (KiB) to NAME.kb.
whole_run() {
    run=$1
    shift
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$run.time" taskset -c "$CORES" "$@" >"$run.log" 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000)) | awk '{ printf "%.1f\n", $1 / 1000 }' >>"$run.ms"
    tail -n 1 "$run.time" >>"$run.kb"
}

# map_file REPORT MARKER > MAP: the same symbology as render_map's, for map2img.
map_file() {
    report=$1
    marker=$2
    case $(value shape_type "$report") in
        23) type=POLYGON ;;
        22) type=LINE ;;
        *) type=POINT ;;
    esac
    style() { # r g b
        case $type in
            POLYGON) echo "STYLE COLOR $1 $2 $3 END STYLE OUTLINECOLOR 0 0 0 WIDTH 0.5 ANTIALIAS FALSE END" ;;
            LINE) echo "STYLE COLOR $1 $2 $3 WIDTH 0.5 ANTIALIAS FALSE END" ;;
            *) echo "STYLE SYMBOL \"marker\" END" ;;
        esac
    }
    echo "MAP"
    echo "  SIZE $WIDTH $HEIGHT"
    echo "  EXTENT $(value extent "$report")"
    echo "  IMAGECOLOR 255 255 255"
    echo "  OUTPUTFORMAT NAME \"png\" DRIVER AGG/PNG MIMETYPE \"image/png\" IMAGEMODE RGB EXTENSION \"png\""
    echo "    FORMATOPTION \"COMPRESSION=1\" FORMATOPTION \"GAMMA=0.001\" END"
    echo "  IMAGETYPE \"png\""
    [ "$type" = POINT ] && echo "  SYMBOL NAME \"marker\" TYPE PIXMAP IMAGE \"$marker\" END"
    echo "  LAYER NAME \"data\" TYPE $type STATUS ON DATA \"$(value file "$report")\""
    if grep -q '^theme_color=' "$report"; then
        # shellcheck disable=SC2046
        echo "    CLASS $(style $(value theme_color "$report")) END"
    elif grep -q '^class_color=' "$report"; then
        echo "    CLASSITEM \"CLASS\""
        sed -n 's/^class_color=//p' "$report" | while read -r k r g b; do
            echo "    CLASS EXPRESSION \"$k\" $(style "$r" "$g" "$b") END"
        done
    else
        echo "    CLASS $(style 200 200 200) END"
    fi
    echo "  END"
    echo "END"
}

# map2img puts its EXTENT's left and top at pixel coordinate 0 and its right and bottom at the last
# pixel (a cell is the width over WIDTH - 1); ours spans the whole picture. One cell less on the
# right and at the bottom makes the two pixel grids the same (checked with picture_diff).
same_grid() { # left bottom right top
    awk -v l="$1" -v b="$2" -v r="$3" -v t="$4" -v w=$WIDTH -v h=$HEIGHT 'BEGIN {
        cx = (r - l) / w; cy = (t - b) / h
        printf "%.9f %.9f %.9f %.9f", l, b + cy, r - cx, t }'
}

summary=""
for data in "$@"; do
    name=$(basename "${data#theme:}" .shp)
    dir=$OUT/$name
    rm -rf "$dir"
    mkdir -p "$dir"
    # A first run of ours per view gives the file, the colours, the fitted extent and the marker;
    # it also writes the synthetic data when missing and warms the file cache for both sides.
    for view in full zoom16; do
        "$RENDER_MAP" "$data" "$dir/ours_$view.png" $WIDTH $HEIGHT $view 1 "$dir/marker.png" \
            >"$dir/report_$view.txt" 2>/dev/null
    done
    file=$(value file "$dir/report_full.txt")
    [ -f "${file%.*}.qix" ] || shptree "$file" >/dev/null 2>&1
    map_file "$dir/report_full.txt" "$dir/marker.png" >"$dir/compare.map"

    for view in full zoom16; do
        # shellcheck disable=SC2046
        set -- $(same_grid $(value extent "$dir/report_$view.txt"))
        i=0
        while [ "$i" -lt "$PAIRS" ]; do
            # Each side goes first in every other pair.
            if [ $((i % 2)) -eq 0 ]; then
                whole_run "$dir/ours_$view" "$RENDER_MAP" "$data" "$dir/ours_$view.png" $WIDTH $HEIGHT $view 1
            fi
            whole_run "$dir/map2img_$view" map2img -m "$dir/compare.map" -e "$@" -s $WIDTH $HEIGHT \
                -o "$dir/map2img_$view.png"
            if [ $((i % 2)) -eq 1 ]; then
                whole_run "$dir/ours_$view" "$RENDER_MAP" "$data" "$dir/ours_$view.png" $WIDTH $HEIGHT $view 1
            fi
            i=$((i + 1))
        done
        ours=$(median <"$dir/ours_$view.ms")
        theirs=$(median <"$dir/map2img_$view.ms")
        if ! "$PICTURE_DIFF" "$dir/ours_$view.png" "$dir/map2img_$view.png" "$TOLERANCE" \
            "$dir/diff_$view.png" "$MOST_DIFFERING" >"$dir/diff_$view.txt" 2>"$dir/diff_$view.err"; then
            echo "data=$name view=$view: our picture is not map2img's ($(tr '\n' ' ' <"$dir/diff_$view.txt")" \
                "more than $MOST_DIFFERING differing; see $dir/diff_$view.png); $(cat "$dir/diff_$view.err")" >&2
            exit 1
        fi
        differing="$(value differing "$dir/diff_$view.txt") differing_1px=$(value differing_1px "$dir/diff_$view.txt")"
        # Steady state: our redraw from memory against map2img's own drawing time.
        taskset -c "$CORES" "$RENDER_MAP" "$data" "$dir/redraw_$view.png" $WIDTH $HEIGHT $view "$PAIRS" \
            >"$dir/redraw_$view.txt" 2>/dev/null
        taskset -c "$CORES" map2img -m "$dir/compare.map" -e "$@" -s $WIDTH $HEIGHT -o "$dir/redraw_map2img_$view.png" \
            -c "$PAIRS" -map_debug 2 >"$dir/redraw_map2img_$view.log" 2>&1
        ours_redraw=$(value render_ms "$dir/redraw_$view.txt")
        theirs_redraw=$(sed -n 's/^msDrawMap() total time: \([0-9.]*\)s.*/\1/p' "$dir/redraw_map2img_$view.log" |
            awk '{ printf "%.2f\n", $1 * 1000 }' | median)
        echo "data=$name view=$view ours_ms=$ours map2img_ms=$theirs differing=$differing" \
            "ours_peak_kib=$(maximum <"$dir/ours_$view.kb") map2img_peak_kib=$(maximum <"$dir/map2img_$view.kb")" \
            "ours_colour_ms=$(value colour_ms "$dir/redraw_$view.txt") ours_first_render_ms=$(value first_render_ms "$dir/redraw_$view.txt")" \
            "ours_redraw_ms=$ours_redraw map2img_draw_ms=$theirs_redraw redraw_ratio=$(ratio "$ours_redraw" "$theirs_redraw")" \
            "load=$(cut -d' ' -f1-3 /proc/loadavg | tr ' ' ,)"
        summary="${summary}render_ratio=$(ratio "$ours" "$theirs") view=$view data=$name
"
    done
    ours_kb=$(cat "$dir"/ours_*.kb | maximum)
    theirs_kb=$(cat "$dir"/map2img_*.kb | maximum)
    summary="${summary}render_mem_ratio=$(ratio "$ours_kb" "$theirs_kb") data=$name
"
done
echo "pictures (ours_*, map2img_*, diff_*), logs and map files in $OUT"
printf '%s' "$summary"
