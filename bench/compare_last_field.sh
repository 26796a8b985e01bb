#!/usr/bin/env bash
# What a theme whose last field is unique per feature (an ID: a million classes) costs against
# the same data whose last field has few values: 1,000,000 polygons with ID last
# (synthetic-polygons-1m-id) and with ID first, REGION last (260 values;
# synthetic-polygons-1m-id-first). Each run is a fresh process of bench/render_map that opens the
# file, colours it as the viewer colours a theme opened without a palette (one class per value of
# the last field), draws it at full extent seven times and writes a PNG. The two files take
# turns going first, pinned to the same cores, medians:
#   load_ms         reading the file (render_map's load_ms)
#   colour_ms       making the classes of the last field
#   open_ms         the two together: what opening the theme costs
#   first_draw_ms   the first drawing
#   redraw_ms       the drawings after it (their median in each run)
#   whole_ms        the whole process
#   peak_kib        its peak resident memory
# and for each the ratio of the ID file's median over the other's; the pictures must be alike.
#
#   bench/compare_last_field.sh
#
# Environment: QUINTARA_BUILD_DIR (build folder; default ./build), QUINTARA_BENCH_DATA (where
# the synthetic data is written on first use), PAIRS (default 7), BENCH_CPUS (default 0,1).
# The last lines are `<figure>_ratio=<ID last / ID first>`, with the load average before them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/paired_runs.sh"
build=${QUINTARA_BUILD_DIR:-$root/build}
build_if_missing "$build" render_map
build_if_missing "$build" picture_diff
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time not found (apt-get install time)" >&2; exit 1; }
pairs=${PAIRS:-7}
unique=synthetic-polygons-1m-id
few=synthetic-polygons-1m-id-first
figures=(load_ms colour_ms open_ms first_draw_ms redraw_ms whole_ms peak_kib)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

value() { sed -n "s/^$1=//p" "$2" | head -n 1; }

# run DATA: one whole pinned run; appends each figure to $work/DATA.<figure>.
run() {
    local data=$1 start=$EPOCHREALTIME
    /usr/bin/time -f %M -o "$work/time" taskset -c "$bench_cpus" "$build/bench/render_map" \
        "$data" "$work/$data.png" 1280 1024 full 7 >"$work/$data.txt"
    local whole
    whole=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
    local load colour
    load=$(value load_ms "$work/$data.txt")
    colour=$(value colour_ms "$work/$data.txt")
    echo "$load" >>"$work/$data.load_ms"
    echo "$colour" >>"$work/$data.colour_ms"
    awk -v a="$load" -v b="$colour" 'BEGIN { printf "%.1f\n", a + b }' >>"$work/$data.open_ms"
    value first_render_ms "$work/$data.txt" >>"$work/$data.first_draw_ms"
    value render_ms "$work/$data.txt" >>"$work/$data.redraw_ms"
    echo "$whole" >>"$work/$data.whole_ms"
    tail -n 1 "$work/time" >>"$work/$data.peak_kib"
}
run_unique() { run "$unique"; }
run_few() { run "$few"; }

# The first run of each writes the data when missing and warms the file cache; not counted.
run_unique
run_few
rm -f "$work"/*.*_ms "$work"/*.peak_kib
"$build/bench/picture_diff" "$work/$unique.png" "$work/$few.png" 0 - 0 >/dev/null ||
    { echo "the two files do not draw the same picture" >&2; exit 1; }
alternate "$pairs" run_unique run_few

echo "1,000,000 polygons, last field an ID ($unique) against few values ($few); $pairs pairs on cores $bench_cpus"
for f in "${figures[@]}"; do
    mapfile -t a <"$work/$unique.$f"
    mapfile -t b <"$work/$few.$f"
    echo "$f: id_last=$(median "${a[@]}") (${a[*]}) id_first=$(median "${b[@]}") (${b[*]})"
done
machine_load
for f in "${figures[@]}"; do
    mapfile -t a <"$work/$unique.$f"
    mapfile -t b <"$work/$few.$f"
    echo "${f%_*}_ratio=$(ratio "$(median "${a[@]}")" "$(median "${b[@]}")")"
done
