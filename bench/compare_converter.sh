#!/usr/bin/env bash
# Converts a point table of 10 million cells (the layout a desktop GIS exports: a header, then
# " <id>;<integer>,<fraction>" with CR LF) with our converter and with an equivalent awk program,
# both on the same cores and taking turns at going first, checks that both cell files are
# identical, and prints the median times, our peak memory on the full table and on a tenth of it
# (it must not grow with the table), and last the ratio of our median time to awk's.
#   QUINTARA_BUILD_DIR  build folder holding bench/converter_cli (default ./build; built if missing)
#   CONVERTER_LINES     data lines of the table (default 10000000)
#   CONVERTER_COLUMNS   column count of the grid (default 1000)
#   CONVERTER_RUNS      runs of each side (default 5)
#   BENCH_CPUS          the cores both sides run on (default 0,1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/paired_runs.sh"
build=${QUINTARA_BUILD_DIR:-$root/build}
lines=${CONVERTER_LINES:-10000000}
columns=${CONVERTER_COLUMNS:-1000}
runs=${CONVERTER_RUNS:-5}
build_if_missing "$build" converter_cli
cli=$build/bench/converter_cli
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

generate() {  # generate LINES FILE
    awk -v n="$1" 'BEGIN {
        printf "FID;GRID_CODE\r\n"
        for (i = 1; i <= n; i++) printf " %d;%d,%d\r\n", i, i % 997, i % 100
    }' >"$2"
}

# The same conversion in awk: line ends CR LF, LF or CR; the leading character dropped when the
# line holds a ";"; the identifier cut at the first ";"; the first "," made a "."; a value
# without "," kept as it is; cells numbered row by row after `columns` cells.
cat >"$work/convert.awk" <<'AWK'
BEGIN { RS = "\r\n|\n|\r"; ORS = "\r\n"; row = 0; col = -1 }
NR == 1 { next }
{
    line = $0
    if (index(line, ";") > 0) line = substr(line, 2)
    p = index(line, ";")
    if (p > 0) line = substr(line, p + 1)
    q = index(line, ",")
    value = q > 0 ? substr(line, 1, q - 1) "." substr(line, q + 1) : line
    if (++col >= C) { col = 0; row++ }
    print row "," col "," value
}
AWK

# peak_of NAME COMMAND...: runs COMMAND and keeps the largest peak resident set (KiB) of its
# runs so far in NAME_peak_kb.
peak_of() {
    local -n peak_into=${1}_peak_kb
    shift
    "$@"
    local rss
    rss=$(tail -n 1 "$work/rss.txt")
    ((rss > peak_into)) && peak_into=$rss
    return 0
}
measured=(/usr/bin/time -f %M -o "$work/rss.txt")

awk_ms=() ours_ms=() awk_peak_kb=0 ours_peak_kb=0 small_peak_kb=0
run_awk() {
    peak_of awk timed awk_ms "${measured[@]}" sh -c 'awk -v C="$1" -f "$2" "$3" >"$4"' awk "$columns" \
        "$work/convert.awk" "$work/table.txt" "$work/awk.txt"
}
run_ours() { peak_of ours timed ours_ms "${measured[@]}" "$cli" "$work/table.txt" "$work/ours.txt" "$columns"; }

generate "$lines" "$work/table.txt"
echo "table: $lines data lines, $(stat -c %s "$work/table.txt") bytes, $columns columns"

alternate "$runs" run_ours run_awk

if ! cmp -s "$work/awk.txt" "$work/ours.txt"; then
    echo "outputs differ:" >&2
    cmp "$work/awk.txt" "$work/ours.txt" >&2 || true
    exit 1
fi
echo "outputs identical: $(wc -l <"$work/ours.txt") cells, $(stat -c %s "$work/ours.txt") bytes"

small=$((lines / 10))
generate "$small" "$work/small.txt"
peak_of small "${measured[@]}" "$cli" "$work/small.txt" "$work/small_out.txt" "$columns"

awk_median=$(median "${awk_ms[@]}")
ours_median=$(median "${ours_ms[@]}")
echo "on cores $bench_cpus; $(machine_load)"
echo "awk ($(readlink -f "$(command -v awk)")): ${awk_median} ms (median of $runs: ${awk_ms[*]}), peak ${awk_peak_kb} KiB"
echo "ours: ${ours_median} ms (median of $runs: ${ours_ms[*]})"
echo "ours_peak_rss_kb=${ours_peak_kb} (${lines} lines)"
echo "ours_peak_rss_kb_small=${small_peak_kb} (${small} lines)"
echo "converter_ratio=$(ratio "$ours_median" "$awk_median")"
