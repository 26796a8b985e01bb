#!/usr/bin/env bash
# The WMS legend window with MapServer's legend, and the messages of a project that names a
# missing picture, a missing shapefile and a .tif that is no picture, on a 1024 x 768 X screen
# under a window manager, driven by the suite's own tests (LegendWindowOnTheScreen.*,
# ProjectMessagesOnTheScreen.*). Pictures of the screen are saved among the build's artefacts.
#   legend_and_messages_xvfb.sh <viewer_tests> <artefacts folder>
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
tests='LegendWindowOnTheScreen.*:ProjectMessagesOnTheScreen.*'
"$suite" --gtest_filter="$tests" 2>&1 | tee "$work/suite.log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || fail "the suite failed"
for name in LegendWindowOnTheScreen.MapServerLegendSizedToItsPicture \
    ProjectMessagesOnTheScreen.MissingPictureMissingShapefileAndANonPictureTif; do
    grep -q "\[       OK \] $name" "$work/suite.log" ||
        fail "$name did not run to its end on the X display"
done
echo "PASS: legend window and project messages saved in $QUINTARA_ARTIFACTS"
