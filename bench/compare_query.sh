#!/usr/bin/env bash
# The attribute query over 100,000 synthetic polygons (a text and a number field), from the query
# window's search button to the matches drawn in yellow on the main map, against a plain OGR
# attribute-filter scan of the same file, interleaved in one run; both sides' matches and their
# extent must agree. Prints the best time of each side and last `query_ratio=<ours/ogr>`.
#   QUINTARA_BUILD_DIR  build folder holding bench/query_compare (default ./build; built if missing)
#   QUINTARA_BENCH_DATA folder for the synthetic shapefile (default /tmp/quintara-bench)
#   QUERY_ROUNDS        rounds of each side (default 7)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTARA_BUILD_DIR:-$root/build}
program=$build/bench/query_compare

if [[ ! -x $program ]]; then
    cmake -S "$root" -B "$build" -G Ninja >/dev/null
    cmake --build "$build" --target query_compare >/dev/null
fi
QT_QPA_PLATFORM=offscreen "$program" "${QUERY_ROUNDS:-7}" 2> >(grep -v '^QStandardPaths' >&2)
