#!/usr/bin/env bash
# The coordinate window on a 1024 x 768 X screen under a window manager, driven by the suite's
# own test (CoordinateWindowInUse.DecimalModeOnTheScreen): opened from the menu of the maximised
# main window and switched to decimal degrees. A picture of the screen is saved among the
# build's artefacts.
#   coordinate_window_xvfb.sh <viewer_tests> <artefacts folder>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
x_session_require
export QUINTARA_X_SCREEN=1024x768
x_session_enter "$@"
suite=$1
export QUINTARA_ARTIFACTS=$2
x_session_start
mkdir -p "$QUINTARA_ARTIFACTS"
"$suite" --gtest_filter='CoordinateWindowInUse.DecimalModeOnTheScreen' 2>&1 |
    tee "$work/suite.log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || fail "the suite failed"
grep -q '\[       OK \] CoordinateWindowInUse.DecimalModeOnTheScreen' "$work/suite.log" ||
    fail "the test did not run to its end on the X display"
echo "PASS: coordinate window in decimal mode saved in $QUINTARA_ARTIFACTS"
