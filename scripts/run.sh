#!/usr/bin/env bash
# Sets up the machine, builds, and starts the viewer on the sample data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build=${QUINTARA_BUILD_DIR:-$root/build}
exec "$build/viewer/quintara" "$@"
