#!/usr/bin/env bash
# The real viewer, started with a project whose theme holds 100,000 polygons and with
# QUINTARA_EXIT_AFTER_FIRST_PAINT set, ends once its window has first been painted, while the
# map is still being drawn: within 5 seconds, in ten runs of ten, leaving no file behind.
#   exit_after_first_paint.sh <quintara> <write_big_theme>
set -eu
viewer=$1
writer=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUINTARA_HOME=$work/home
export TMPDIR=$work
export QT_QPA_PLATFORM=offscreen
data=$QUINTARA_HOME/drive_c/dados
mkdir -p "$data"
"$writer" squares 100000 "$data/quadrados.shp"
printf 'quadrados.shp,dados\\quadrados.shp\r\n' >"$data/quadrados.jjj"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# What a run leaves in the home folder, its settings and folders apart.
left_files() {
    (cd "$QUINTARA_HOME" && find . -type f ! -path './drive_c/dados/*' | sort)
}

for run in $(seq 1 10); do
    before=$(left_files)
    start=$(date +%s%N)
    status=0
    QUINTARA_EXIT_AFTER_FIRST_PAINT=1 timeout 120 "$viewer" '*C:\dados\quadrados.jjj' \
        >"$work/viewer.log" 2>&1 || status=$?
    elapsed=$((($(date +%s%N) - start) / 1000000))
    echo "run $run: ended with $status after $elapsed ms"
    [ "$status" -eq 0 ] || fail "run $run ended with $status: $(cat "$work/viewer.log")"
    [ "$elapsed" -le 5000 ] || fail "run $run took $elapsed ms"
    [ "$run" -eq 1 ] || [ "$(left_files)" = "$before" ] ||
        fail "run $run left files behind: $(diff <(echo "$before") <(left_files))"
done
echo "PASS: ten runs of ten ended after the first paint within 5 s"
