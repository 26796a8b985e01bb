#!/usr/bin/env bash
# The attribute query over 100,000 synthetic polygons (a text and a number field, the number
# unique to each parcel and last), two ways, both sides on the same cores and taking turns at
# going first, medians:
# - in one process: from the query window's search button to the matches drawn in yellow on the
#   main map, against a plain OGR attribute-filter scan of the same file (`query_scan_ratio`);
# - as whole processes, what a user runs: our program opening the file as a theme and asking the
#   query in the query window, against `ogrinfo -where` listing the matching features
#   (`query_ratio`, printed last, one line per data set): on the parcels and on a million
#   polygons whose last field is an ID (synthetic-polygons-1m-id).
# Both sides' match counts and extents must agree.
#   QUINTARA_BUILD_DIR  build folder holding bench/query_compare (default ./build; built if missing)
#   QUINTARA_BENCH_DATA folder for the synthetic shapefile (default /tmp/quintara-bench)
#   QUERY_ROUNDS        rounds of each side, in one process (default 7)
#   QUERY_RUNS          whole runs of each side (default 7)
#   QUERY_DATA          the data sets of the whole runs (default "parcels synthetic-polygons-1m-id")
#   BENCH_CPUS          the cores both sides run on (default 0,1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/paired_runs.sh"
build=${QUINTARA_BUILD_DIR:-$root/build}
build_if_missing "$build" query_compare
program=$build/bench/query_compare
command -v ogrinfo >/dev/null || { echo "needs ogrinfo (Debian package gdal-bin)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
pinned "$program" "${QUERY_ROUNDS:-7}" >"$work/scan.txt" 2>"$work/scan.err" ||
    { cat "$work/scan.err" >&2; exit 1; }
path=$(sed -n 's/^parcels=//p' "$work/scan.txt")
expression=$(sed -n 's/^expression=//p' "$work/scan.txt")

# whole_runs NAME PATH EXPRESSION: whole runs of both sides on one file; their answers must agree.
summary=()
whole_runs() {
    local name=$1 path=$2 expression=$3
    ours_ms=() ogr_ms=()
    run_ours() {
        timed ours_ms "$program" --once "$path" "$expression" >"$work/ours.txt" 2>"$work/ours.err" ||
            { cat "$work/ours.err" >&2; exit 1; }
    }
    run_ogr() { timed ogr_ms ogrinfo -ro -q -al -where "$expression" "$path" >"$work/ogr.txt"; }

    # The first run of each side is not counted: it gives the answers to compare.
    run_ours
    run_ogr
    local ours_answer ogr_answer
    ours_answer="matches=$(sed -n 's/^matches=//p' "$work/ours.txt") extent=$(sed -n 's/^extent=//p' "$work/ours.txt")"
    ogr_answer=$(awk '
        /^OGRFeature\(/ { n++ }
        /^  (MULTI)?POLYGON / {
            gsub(/[A-Z()]/, ""); k = split($0, xy, ",")
            for (i = 1; i <= k; i++) {
                split(xy[i], p, " "); x = p[1] + 0; y = p[2] + 0
                if (!seen) { x0 = x1 = x; y0 = y1 = y; seen = 1 }
                if (x < x0) x0 = x; if (x > x1) x1 = x
                if (y < y0) y0 = y; if (y > y1) y1 = y
            }
        }
        END { printf "matches=%d extent=%.6f %.6f %.6f %.6f", n, x0, y0, x1, y1 }' "$work/ogr.txt")
    if [[ $ours_answer != "$ogr_answer" ]]; then
        echo "answers differ on $name: ours $ours_answer; ogrinfo $ogr_answer" >&2
        exit 1
    fi
    ours_ms=() ogr_ms=()
    local runs=${QUERY_RUNS:-7}
    alternate "$runs" run_ours run_ogr
    echo "whole runs on $name ($path), $ours_answer, the same in both; expression $expression"
    echo "  ogrinfo -where: $(median "${ogr_ms[@]}") ms (median of $runs: ${ogr_ms[*]})"
    echo "  ours (start, open the theme, query, draw, exit): $(median "${ours_ms[@]}") ms (median of $runs: ${ours_ms[*]})"
    echo "  $(machine_load)"
    summary+=("query_ratio=$(ratio "$(median "${ours_ms[@]}")" "$(median "${ogr_ms[@]}")") data=$name")
}

echo "on cores $bench_cpus; $(machine_load)"
grep -v -E '^(parcels|expression)=' "$work/scan.txt"
for data in ${QUERY_DATA:-parcels synthetic-polygons-1m-id}; do
    case $data in
        parcels) whole_runs parcels "$path" "$expression" ;;
        synthetic-polygons-1m-id)
            whole_runs "$data" "$(pinned "$program" --path "$data" 2>/dev/null)" \
                "(REGION = 'R07-03' or ID < 5000) and ID > -1" ;;
        *) echo "unknown data set $data" >&2; exit 1 ;;
    esac
done
printf '%s\n' "${summary[@]}"
