#!/usr/bin/env bash
# Presses on a TIF theme whose cell file holds 10 million cells (the converter's "row,column,value"
# lines with CR LF): the first press reads and indexes the file, the later ones use the index.
# Whole runs of a program that makes the first press and ends, against whole runs of `grep -c`
# counting the lines of the pressed cell over the same file, both on the same cores, taking turns
# at going first (medians of CELL_RUNS); the value found is checked against the last line that
# grep finds for the cell. One more run of ours gives the later presses' times. Prints the times,
# then cell_press_ratio (our whole run / grep's) last.
#   QUINTARA_BUILD_DIR  build folder holding bench/cell_press_cli (default ./build; built if missing)
#   CELL_ROWS, CELL_COLUMNS  grid size (default 4000 x 2500)
#   CELL_RUNS           runs of each side (default 5)
#   BENCH_CPUS          the cores both sides run on (default 0,1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/paired_runs.sh"
build=${QUINTARA_BUILD_DIR:-$root/build}
rows=${CELL_ROWS:-4000}
columns=${CELL_COLUMNS:-2500}
runs=${CELL_RUNS:-5}
build_if_missing "$build" cell_press_cli
cli=$build/bench/cell_press_cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUINTARA_HOME=$work/home QT_QPA_PLATFORM=offscreen
mkdir -p "$QUINTARA_HOME"

awk -v R="$rows" -v C="$columns" 'BEGIN {
    for (r = 0; r < R; r++) for (c = 0; c < C; c++) printf "%d,%d,%d.%d\r\n", r, c, (r * C + c) % 997, c % 100
}' >"$work/mapa.txt"
echo "cell file: $((rows * columns)) cells, $(stat -c %s "$work/mapa.txt") bytes"

row=$((rows * 3 / 4)) column=$((columns / 3))
ours_ms=() grep_ms=()
run_ours() { timed ours_ms "$cli" "$work/mapa.txt" "$row" "$column" "$rows" "$columns" 0 >"$work/ours.txt"; }
# grep -c exits 1 when it counts no line; the count is checked below.
run_grep() { timed grep_ms grep -c "^$row,$column," "$work/mapa.txt" >"$work/grep.txt" || true; }

# The first run of each side is not counted: it gives the answers to compare.
run_ours
run_grep
expected=$(grep "^$row,$column," "$work/mapa.txt" | tail -1 | cut -d, -f3- | tr -d '\r')
value=$(sed -n 's/^first_press_ms=[0-9.]* value=//p' "$work/ours.txt")
if [[ $(cat "$work/grep.txt") != 1 || $value != "$expected" ]]; then
    echo "answers differ: grep counts $(cat "$work/grep.txt") line(s), last value '$expected'; ours '$value'" >&2
    exit 1
fi
ours_ms=() grep_ms=()
alternate "$runs" run_ours run_grep
pinned "$cli" "$work/mapa.txt" "$row" "$column" "$rows" "$columns" 20 >"$work/presses.txt"

grep_median=$(median "${grep_ms[@]}")
ours_median=$(median "${ours_ms[@]}")
echo "cell $row,$column: value $value (grep finds the same); on cores $bench_cpus; $(machine_load)"
echo "grep -c, whole run: ${grep_median} ms (median of $runs: ${grep_ms[*]})"
echo "ours, whole run to the first press: ${ours_median} ms (median of $runs: ${ours_ms[*]})"
sed -n 's/^first_press_ms=\([0-9.]*\).*/first press inside the run: \1 ms/p' "$work/presses.txt"
grep -E '^(later_press|read_through)' "$work/presses.txt"
echo "cell_press_ratio=$(ratio "$ours_median" "$grep_median")"
