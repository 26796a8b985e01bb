#!/usr/bin/env bash
# Blends a 1920 x 1080 remote picture over a map picture of the same size with the viewer's
# blend, and composes the same pictures with Qt's QPainter at opacity 0.5, with pixman's OVER
# through a constant mask (when the benchmark was built with pixman) and copies their bytes with
# memcpy, all in turn in one run on the same cores. Our blend is checked byte by byte against the
# program's formula; the peers round their own way, and how far their pictures are from ours is
# printed beside their times. Prints the median times, and last the ratio of our blend's time to
# QPainter's.
#   QUINTARA_BUILD_DIR  build folder holding bench/blend_pictures (default ./build; built if
#                       missing)
#   BENCH_CPUS          the cores the run is pinned to (default 0,1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/paired_runs.sh"
build=${QUINTARA_BUILD_DIR:-$root/build}
build_if_missing "$build" blend_pictures

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pinned "$build/bench/blend_pictures" --benchmark_format=json \
    --benchmark_out="$work/blend.json" --benchmark_out_format=json >/dev/null

counter() {  # counter NAME: the value of one counter of the run
    sed -n "s/^ *\"$1\": *\([0-9.eE+-]*\),\{0,1\}$/\1/p" "$work/blend.json" | head -n 1
}
if grep -q '"error_occurred": true' "$work/blend.json"; then
    grep '"error_message"' "$work/blend.json" >&2
    exit 1
fi
peer() {  # peer NAME LABEL: a peer's time and how far its picture is from ours
    printf '%s: %.3f ms (%.2f Gpix/s), %.1f %% of colour bytes differ from ours, by up to %.0f\n' \
        "$2" "$(counter "$1_ms")" "$(counter "$1_Gpix_per_s")" \
        "$(awk -v s="$(counter "$1_differing_share")" 'BEGIN { print s * 100 }')" \
        "$(counter "$1_largest_difference")"
}
printf 'picture: 1920 x 1080, 32 bits per pixel, opacity 0.5; on cores %s; %s\n' \
    "$bench_cpus" "$(machine_load)"
printf 'blend: %.3f ms (%.2f Gpix/s), byte-exact: every byte as the program'"'"'s formula gives it\n' \
    "$(counter blend_ms)" "$(counter blend_Gpix_per_s)"
peer qpainter 'QPainter opacity'
if [[ -n $(counter pixman_ms) ]]; then
    peer pixman 'pixman OVER'
    printf 'blend_pixman_ratio=%.3f\n' "$(counter blend_over_pixman)"
else
    echo 'pixman: not built in (libpixman-1-dev missing when the benchmark was configured)'
fi
printf 'memcpy: %.3f ms (%.2f Gpix/s)\n' "$(counter memcpy_ms)" "$(counter memcpy_Gpix_per_s)"
printf 'blend_memcpy_ratio=%.3f\n' "$(counter blend_over_memcpy)"
printf 'blend_ratio=%.3f\n' "$(counter blend_over_qpainter)"
