#!/usr/bin/env bash
# One refresh of the WMS picture for three services of the loopback MapServer (each answer held
# back 200 ms before MapServer runs, as a slow service would be) against a plain client that
# sends the same GetMap requests one after another and decodes and stacks the replies alike,
# taking turns at going first, both on the same cores; the two composites must be identical, and
# the refresh's is checked against the single requests' pictures stacked in service order.
# Prints the median times and last the ratio of the refresh's time to the plain client's.
#   QUINTARA_BUILD_DIR  build folder holding bench/wms_refresh (default ./build; built if missing)
#   WMS_DELAY_MS        the wait before every answer (default 200)
#   WMS_ROUNDS          timed rounds (default 9)
#   BENCH_CPUS          the cores both sides run on (default 0,1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/paired_runs.sh"
build=${QUINTARA_BUILD_DIR:-$root/build}
build_if_missing "$build" wms_refresh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
WMS_REFRESH_PICTURE=${WMS_REFRESH_PICTURE:-$work/composite.png} \
    pinned "$build/bench/wms_refresh" --benchmark_format=json \
    --benchmark_out="$work/refresh.json" --benchmark_out_format=json >/dev/null

counter() {  # counter NAME: the value of one counter of the run
    sed -n "s/^ *\"$1\": *\([0-9.eE+-]*\),\{0,1\}$/\1/p" "$work/refresh.json" | head -n 1
}
if grep -q '"error_occurred": true' "$work/refresh.json"; then
    grep '"error_message"' "$work/refresh.json" >&2
    exit 1
fi
printf 'three services, 1024 x 768 each, every answer held back %.0f ms; medians of %s rounds\n' \
    "$(counter delay_ms)" "${WMS_ROUNDS:-9}"
echo "both on cores $bench_cpus; composites identical; $(machine_load)"
printf 'plain client, one request after another: %.1f ms\n' "$(counter sequential_ms)"
printf 'refresh (requests side by side): %.1f ms\n' "$(counter refresh_ms)"
printf 'wms_refresh_ratio=%.3f\n' "$(counter wms_refresh_ratio)"
