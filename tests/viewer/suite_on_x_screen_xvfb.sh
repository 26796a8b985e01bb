#!/usr/bin/env bash
# Tests of the suite that put windows on the screen, run on a 1024 x 768 X screen under a window
# manager; each must run to its end there (a test that skips without a screen does not pass).
# Their pictures of the screen are saved among the build's artefacts.
#   suite_on_x_screen_xvfb.sh <viewer_tests> <artefacts folder> <test name>...
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
x_session_require
export QUINTARA_X_SCREEN=1024x768
x_session_enter "$@"
suite=$1
export QUINTARA_ARTIFACTS=$2
shift 2
x_session_start
mkdir -p "$QUINTARA_ARTIFACTS"
filter=$(IFS=:; echo "$*")
"$suite" --gtest_filter="$filter" 2>&1 | tee "$work/suite.log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || fail "the suite failed"
for name in "$@"; do
    grep -q "\[       OK \] $name" "$work/suite.log" ||
        fail "$name did not run to its end on the X display"
done
echo "PASS: $* on the X screen; pictures in $QUINTARA_ARTIFACTS"
