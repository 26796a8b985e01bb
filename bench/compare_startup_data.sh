#!/usr/bin/env bash
# Start-up with data, to the first painted map: our viewer opening the sample project with a
# 100,000-polygon theme added (the synthetic polygons), against MapServer's map2img (package
# mapserver-bin) drawing the same themes at the same extent into a PNG of about the map's size,
# what a user who only wants the picture would run. Each run is a fresh process: ours ends at the
# first paint of the main window once its map is drawn (QUINTARA_EXIT_AFTER_FIRST_PAINT=map),
# map2img once its picture is written. Both run under one Xvfb, pinned to the same cores
# (BENCH_CPUS), in interleaved pairs; the medians are compared, with the load average beside them.
#
#   bench/compare_startup_data.sh
#
# A run of ours that does not end within STARTUP_LIMIT seconds (default 120) stops the
# comparison with a message: the program did not quit after drawing its map.
#
# Environment: QUINTARA_BUILD_DIR (build folder; default ./build beside this script's folder),
# QUINTARA_SAMPLES (the sample data; default ~/.local/share/quintara/drive_c/amostra),
# QUINTARA_BENCH_DATA (the synthetic data), PAIRS (default 7), BENCH_CPUS (default 0,1). The last
# line is
#   startup_with_data_ratio=<our median / map2img's median>
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/paired_runs.sh"
build=${QUINTARA_BUILD_DIR:-$root/build}
viewer=$build/viewer/quintara
samples=${QUINTARA_SAMPLES:-$HOME/.local/share/quintara/drive_c/amostra}
pairs=${PAIRS:-7}
limit=${STARTUP_LIMIT:-120}
# The size our map takes in the main window on that screen (no window manager maximises it).
width=${MAP_WIDTH:-657}
height=${MAP_HEIGHT:-584}

if [[ ${1:-} != --inside ]]; then
    [[ -x $viewer ]] || { echo "$viewer not built" >&2; exit 1; }
    build_if_missing "$build" load_shapefile
    for tool in map2img ogrinfo xvfb-run; do
        command -v $tool >/dev/null || { echo "$tool not found (mapserver-bin, gdal-bin, xvfb)" >&2; exit 1; }
    done
    [[ -f $samples/amostra.jjj ]] || { echo "sample project missing: $samples/amostra.jjj" >&2; exit 1; }
    export QUINTARA_BUILD_DIR=$build QUINTARA_SAMPLES=$samples
    # The display server shares the cores with both sides.
    exec taskset -c "$bench_cpus" xvfb-run -a -s "-screen 0 1600x1200x24" "$0" --inside
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A home of its own: drive C holds the sample project's folder with the polygons beside it.
export QUINTARA_HOME=$work/home
folder=$QUINTARA_HOME/drive_c/amostra
mkdir -p "$folder"
ln -s "$samples"/* "$folder/"
polygons=$("$build/bench/load_shapefile" ogr synthetic-polygons | sed -n 's/^file=//p')
for ext in shp shx dbf; do ln -s "${polygons%.shp}.$ext" "$folder/poligonos.$ext"; done
project=$folder/dados.jjj
{ cat "$samples/amostra.jjj"; printf 'poligonos.shp                          ,amostra\\poligonos.shp\r\n'; } >"$project"

# The same themes for map2img, in the project's order (the first on top, so drawn last), each
# with one class: the time goes to reading and drawing, as on our side.
shapefiles=()
while IFS= read -r line; do
    line=${line%$'\r'}
    [[ -n $line ]] || continue
    path=${line#*,}
    shapefiles+=("$folder/${path##*\\}")
done <"$project"
extent=$(for f in "${shapefiles[@]}"; do ogrinfo -ro -so -al "$f" | sed -n 's/^Extent: (\(.*\), \(.*\)) - (\(.*\), \(.*\))$/\1 \2 \3 \4/p'; done |
    awk 'NR == 1 { l = $1; b = $2; r = $3; t = $4 }
         { if ($1 < l) l = $1; if ($2 < b) b = $2; if ($3 > r) r = $3; if ($4 > t) t = $4 }
         END { printf "%.9f %.9f %.9f %.9f", l, b, r, t }')
{
    echo "MAP"
    echo "  SIZE $width $height"
    echo "  EXTENT $extent"
    echo "  IMAGECOLOR 255 255 255"
    echo "  OUTPUTFORMAT NAME \"png\" DRIVER AGG/PNG MIMETYPE \"image/png\" IMAGEMODE RGB EXTENSION \"png\" END"
    echo "  IMAGETYPE \"png\""
    for ((i = ${#shapefiles[@]} - 1; i >= 0; i--)); do
        f=${shapefiles[i]}
        case $(ogrinfo -ro -so -al "$f" | sed -n 's/^Geometry: //p') in
            *Polygon*) style="TYPE POLYGON CLASS STYLE COLOR 0 0 255 OUTLINECOLOR 0 0 0 END END" ;;
            *Line*) style="TYPE LINE CLASS STYLE COLOR 0 0 255 END END" ;;
            *) style="TYPE POINT CLASS STYLE SYMBOL 0 SIZE 7 COLOR 0 0 255 END END" ;;
        esac
        echo "  LAYER NAME \"l$i\" STATUS ON DATA \"$f\" $style END"
    done
    echo "END"
} >"$work/dados.map"

ours_ms=() theirs_ms=() ours_kb=() theirs_kb=()
# whole_run TIMES PEAKS COMMAND...: one pinned run; its wall time and peak memory.
whole_run() {
    local -n times=$1 peaks=$2
    shift 2
    local start=$EPOCHREALTIME status=0
    /usr/bin/time -f %M -o "$work/time" timeout "$limit" taskset -c "$bench_cpus" "$@" \
        >"$work/run.log" 2>&1 || status=$?
    if ((status == 124)); then
        echo "our start-up with data did not end within $limit s: the program did not quit after" \
            "drawing its map (quitting while long work runs); no figure" >&2
        exit 1
    elif ((status != 0)); then
        echo "$1 failed ($status):" >&2
        cat "$work/run.log" >&2
        exit 1
    fi
    times+=("$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
    peaks+=("$(tail -n 1 "$work/time")")
}
run_ours() {
    QUINTARA_EXIT_AFTER_FIRST_PAINT=map QTWEBENGINE_DISABLE_SANDBOX=1 \
        whole_run ours_ms ours_kb "$build/viewer/quintara" "*$project"
}
run_theirs() { whole_run theirs_ms theirs_kb map2img -m "$work/dados.map" -o "$work/dados.png"; }

# The first run of each warms the file cache and the libraries; it is not counted.
run_ours
run_theirs
ours_ms=() theirs_ms=() ours_kb=() theirs_kb=()
alternate "$pairs" run_ours run_theirs

echo "themes: ${#shapefiles[@]} (the sample project and 100,000 polygons); map ${width} x ${height}; on cores $bench_cpus"
echo "ours (start, open the project, draw the map, first paint): $(median "${ours_ms[@]}") ms (${ours_ms[*]}), peak $(median "${ours_kb[@]}") KiB"
echo "map2img (start, read, draw, write the PNG): $(median "${theirs_ms[@]}") ms (${theirs_ms[*]}), peak $(median "${theirs_kb[@]}") KiB"
echo "$(machine_load)"
echo "startup_with_data_ratio=$(ratio "$(median "${ours_ms[@]}")" "$(median "${theirs_ms[@]}")")"
