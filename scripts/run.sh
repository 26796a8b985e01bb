#!/usr/bin/env bash
# Sets up the machine, builds, and starts the viewer on the sample data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build=${QUINTARA_BUILD_DIR:-$root/build}
# The sample project that the set-up writes; "*" + path names the project to open at start-up.
exec "$build/viewer/quintara" '*C:\amostra\amostra.jjj' "$@"
