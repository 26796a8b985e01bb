#!/usr/bin/env bash
# One refresh of the WMS picture for three services of the loopback MapServer (each answer held
# back 200 ms before MapServer runs, as a slow service would be) against each service's request
# alone, interleaved in one run; the composite is checked against the single requests' pictures
# stacked in service order. Prints the median times and last the ratio of the refresh's time to
# the slowest single request's: the downloads of one refresh run side by side, so it stays near
# 1 however many services there are.
#   QUINTARA_BUILD_DIR  build folder holding bench/wms_refresh (default ./build; built if missing)
#   WMS_DELAY_MS        the wait before every answer (default 200)
#   WMS_ROUNDS          timed rounds (default 9)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTARA_BUILD_DIR:-$root/build}
bench=$build/bench/wms_refresh

if [[ ! -x $bench ]]; then
    cmake -S "$root" -B "$build" -G Ninja >/dev/null
    cmake --build "$build" --target wms_refresh >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
WMS_REFRESH_PICTURE=${WMS_REFRESH_PICTURE:-$work/composite.png} \
    "$bench" --benchmark_format=json --benchmark_out="$work/refresh.json" \
    --benchmark_out_format=json >/dev/null

counter() {  # counter NAME: the value of one counter of the run
    sed -n "s/^ *\"$1\": *\([0-9.eE+-]*\),\{0,1\}$/\1/p" "$work/refresh.json" | head -n 1
}
if grep -q '"error_occurred": true' "$work/refresh.json"; then
    grep '"error_message"' "$work/refresh.json" >&2
    exit 1
fi
printf 'three services, 1024 x 768 each, every answer held back %.0f ms; medians of %s rounds\n' \
    "$(counter delay_ms)" "${WMS_ROUNDS:-9}"
for k in 0 1 2; do
    printf 'single request %d: %.1f ms\n' "$k" "$(counter "single${k}_ms")"
done
printf 'slowest single request: %.1f ms\n' "$(counter slowest_single_ms)"
printf 'refresh of the three: %.1f ms\n' "$(counter refresh_ms)"
printf 'wms_refresh_ratio=%.3f\n' "$(counter wms_refresh_ratio)"
