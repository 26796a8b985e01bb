#!/usr/bin/env bash
# Builds the fuzz targets of our own parsers with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, float-cast-overflow included) and runs each one for SECONDS
# (default 60) from its seed corpus in tests/fuzz/corpus/<target>. A finding stops the run with
# the target's report and the input that caused it (kept in build-fuzz/findings/).
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${QUINTARA_FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${QUINTARA_JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S "$root/tests/fuzz" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/findings"
status=0
for target in "$build"/fuzz_*; do
    name=$(basename "$target")
    name=${name#fuzz_}
    seeds="$root/tests/fuzz/corpus/$name"
    work="$build/corpus/$name"  # what the run learns stays out of the source tree
    mkdir -p "$work"
    log="$build/$name.log"
    if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$name-" "$work" "$seeds" \
        >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
        echo "fuzz $name: ${runs:-?} executions in ${seconds} s, no finding"
    else
        echo "fuzz $name: FINDING (see $log)"
        grep -E "ERROR|runtime error|fuzz check failed|Test unit written" "$log" | head -5
        status=1
    fi
done
exit $status
