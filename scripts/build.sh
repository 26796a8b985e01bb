#!/usr/bin/env bash
# Configures and builds everything (viewer, converter, tests, benchmarks) in ./build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTARA_BUILD_DIR:-$root/build}
jobs=${QUINTARA_JOBS:-$(nproc)}
sanitize=${QUINTARA_SANITIZE:-OFF}
# Test discovery runs the test programs during the build: they report as the tests will.
if [ "$sanitize" = ON ]; then source "$root/scripts/sanitizer_env.sh"; fi
# Warnings are errors in the project's own builds (and CI's).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINTARA_WERROR=ON \
    -DQUINTARA_SANITIZE="$sanitize" >/dev/null
cmake --build "$build" -j "$jobs"
