#!/usr/bin/env bash
# Presses on a TIF theme whose cell file holds 10 million cells (the converter's "row,column,value"
# lines with CR LF): the first press reads and indexes the file, the later ones use the index.
# Compared with `grep -c` counting the lines of the pressed cell over the same file, in
# interleaved runs (median of CELL_RUNS); the value found is checked against the last line that
# grep finds for the cell. Prints the times, then cell_press_ratio (first press / grep -c) last.
#   QUINTARA_BUILD_DIR  build folder holding bench/cell_press_cli (default ./build; built if missing)
#   CELL_ROWS, CELL_COLUMNS  grid size (default 4000 x 2500)
#   CELL_RUNS           interleaved runs (default 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTARA_BUILD_DIR:-$root/build}
rows=${CELL_ROWS:-4000}
columns=${CELL_COLUMNS:-2500}
runs=${CELL_RUNS:-5}
cli=$build/bench/cell_press_cli

if [[ ! -x $cli ]]; then
    cmake -S "$root" -B "$build" -G Ninja >/dev/null
    cmake --build "$build" --target cell_press_cli >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUINTARA_HOME=$work/home QT_QPA_PLATFORM=offscreen
mkdir -p "$QUINTARA_HOME"

awk -v R="$rows" -v C="$columns" 'BEGIN {
    for (r = 0; r < R; r++) for (c = 0; c < C; c++) printf "%d,%d,%d.%d\r\n", r, c, (r * C + c) % 997, c % 100
}' >"$work/mapa.txt"
echo "cell file: $((rows * columns)) cells, $(stat -c %s "$work/mapa.txt") bytes"

row=$((rows * 3 / 4)) column=$((columns / 3))
now() { date +%s.%N; }
grep_times=() first_times=()
for ((i = 0; i < runs; i++)); do
    start=$(now)
    count=$(grep -c "^$row,$column," "$work/mapa.txt")
    grep_times+=("$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
    out=$("$cli" "$work/mapa.txt" "$row" "$column" "$rows" "$columns" 20)
    first_times+=("$(sed -n 's/^first_press_ms=\([0-9.]*\).*/\1/p' <<<"$out")")
done
expected=$(grep "^$row,$column," "$work/mapa.txt" | tail -1 | cut -d, -f3- | tr -d '\r')
value=$(sed -n 's/^first_press_ms=[0-9.]* value=//p' <<<"$out")
if [[ $count != 1 || $value != "$expected" ]]; then
    echo "answers differ: grep counts $count line(s), last value '$expected'; ours '$value'" >&2
    exit 1
fi
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
grep_ms=$(median "${grep_times[@]}")
first_ms=$(median "${first_times[@]}")
echo "cell $row,$column: value $value (grep finds the same)"
echo "grep -c: ${grep_ms} ms (median of $runs: ${grep_times[*]})"
echo "first press: ${first_ms} ms (median of $runs: ${first_times[*]})"
grep -E '^(later_press|read_through)' <<<"$out"
echo "cell_press_ratio=$(awk -v a="$first_ms" -v b="$grep_ms" 'BEGIN { printf "%.3f", a / b }')"
