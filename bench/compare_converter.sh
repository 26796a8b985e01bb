#!/usr/bin/env bash
# Converts a point table of 10 million cells (the layout a desktop GIS exports: a header, then
# " <id>;<integer>,<fraction>" with CR LF) with our converter and with an equivalent awk program,
# checks that both cell files are identical, and prints the times, our peak memory on the full
# table and on a tenth of it (it must not grow with the table), and last the ratio of our time
# to awk's.
#   QUINTARA_BUILD_DIR  build folder holding bench/converter_cli (default ./build; built if missing)
#   CONVERTER_LINES     data lines of the table (default 10000000)
#   CONVERTER_COLUMNS   column count of the grid (default 1000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTARA_BUILD_DIR:-$root/build}
lines=${CONVERTER_LINES:-10000000}
columns=${CONVERTER_COLUMNS:-1000}
cli=$build/bench/converter_cli

if [[ ! -x $cli ]]; then
    cmake -S "$root" -B "$build" -G Ninja >/dev/null
    cmake --build "$build" --target converter_cli >/dev/null
fi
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

# measure NAME COMMAND...: best elapsed seconds of three runs and the peak resident set (KiB).
measure() {
    local name=$1 best="" peak=0 elapsed rss
    shift
    for _ in 1 2 3; do
        /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@"
        read -r elapsed rss <"$work/time.txt"
        if [[ -z $best ]] || awk -v a="$elapsed" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$elapsed
        fi
        ((rss > peak)) && peak=$rss
    done
    printf -v "${name}_seconds" '%s' "$best"
    printf -v "${name}_peak_kb" '%s' "$peak"
}

generate "$lines" "$work/table.txt"
echo "table: $lines data lines, $(stat -c %s "$work/table.txt") bytes, $columns columns"

measure awk sh -c 'awk -v C="$1" -f "$2" "$3" >"$4"' awk "$columns" "$work/convert.awk" \
    "$work/table.txt" "$work/awk.txt"
measure ours "$cli" "$work/table.txt" "$work/ours.txt" "$columns"

if ! cmp -s "$work/awk.txt" "$work/ours.txt"; then
    echo "outputs differ:" >&2
    cmp "$work/awk.txt" "$work/ours.txt" >&2 || true
    exit 1
fi
echo "outputs identical: $(wc -l <"$work/ours.txt") cells, $(stat -c %s "$work/ours.txt") bytes"

small=$((lines / 10))
generate "$small" "$work/small.txt"
measure small "$cli" "$work/small.txt" "$work/small_out.txt" "$columns"

echo "awk ($(readlink -f "$(command -v awk)")): ${awk_seconds} s, peak ${awk_peak_kb} KiB"
echo "ours: ${ours_seconds} s"
echo "ours_peak_rss_kb=${ours_peak_kb} (${lines} lines)"
echo "ours_peak_rss_kb_small=${small_peak_kb} (${small} lines)"
echo "converter_ratio=$(awk -v a="$ours_seconds" -v b="$awk_seconds" 'BEGIN { printf "%.3f", a / b }')"
