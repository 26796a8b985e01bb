#!/usr/bin/env bash
# Draws windows of a large RGB GeoTIFF through the image layer (read at screen size, painted onto
# the map picture) and reads the same windows with a plain GDAL RasterIO, in interleaved pairs;
# checks that the pixels agree and prints the median times per view (the whole picture, a
# sixteenth of it, one picture pixel per screen pixel), then the ratios, the worst last.
#   QUINTARA_BUILD_DIR  build folder holding bench/image_cli (default ./build; built if missing)
#   IMAGE_WIDTH, IMAGE_HEIGHT  size of the picture made for the run (default 12000 x 9600)
#   IMAGE_RUNS          timed pairs per view (default 9)
#   BENCH_CPUS          the cores the run is pinned to (default 0,1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/paired_runs.sh"
build=${QUINTARA_BUILD_DIR:-$root/build}
build_if_missing "$build" image_cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "on cores $bench_cpus; $(machine_load)"
pinned "$build/bench/image_cli" "$work/grande.tif" "${IMAGE_RUNS:-9}"
