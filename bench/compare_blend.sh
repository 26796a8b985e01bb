#!/usr/bin/env bash
# Blends a 1920 x 1080 remote picture over a map picture of the same size with the viewer's
# blend and copies the same bytes with memcpy, interleaved in one run on one core; both outputs
# are checked first. Prints the median times, the pixels per second, and last the ratio of the
# blend's time to memcpy's.
#   QUINTARA_BUILD_DIR  build folder holding bench/blend_pictures (default ./build; built if
#                       missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTARA_BUILD_DIR:-$root/build}
bench=$build/bench/blend_pictures

if [[ ! -x $bench ]]; then
    cmake -S "$root" -B "$build" -G Ninja >/dev/null
    cmake --build "$build" --target blend_pictures >/dev/null
fi

pin=()
command -v taskset >/dev/null && pin=(taskset -c "$(taskset -pc $$ | sed 's/.*: *//; s/[,-].*//')")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${pin[@]}" "$bench" --benchmark_format=json --benchmark_out="$work/blend.json" \
    --benchmark_out_format=json >/dev/null

counter() {  # counter NAME: the value of one counter of the run
    sed -n "s/^ *\"$1\": *\([0-9.eE+-]*\),\{0,1\}$/\1/p" "$work/blend.json" | head -n 1
}
if grep -q '"error_occurred": true' "$work/blend.json"; then
    grep '"error_message"' "$work/blend.json" >&2
    exit 1
fi
printf 'picture: 1920 x 1080, 32 bits per pixel, alpha 0.5\n'
printf 'blend: %.3f ms (%.2f Gpix/s)\n' "$(counter blend_ms)" "$(counter blend_Gpix_per_s)"
printf 'memcpy: %.3f ms (%.2f Gpix/s)\n' "$(counter memcpy_ms)" "$(counter memcpy_Gpix_per_s)"
printf 'blend_Gpix_per_s=%.2f\n' "$(counter blend_Gpix_per_s)"
printf 'blend_ratio=%.3f\n' "$(counter blend_ratio)"
