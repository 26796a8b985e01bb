#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test, in parallel.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build=${QUINTARA_BUILD_DIR:-$root/build}
cd "$build"
if [ "${QUINTARA_SANITIZE:-OFF}" = ON ]; then source "$root/scripts/sanitizer_env.sh"; fi
# Qt WebEngine refuses to start its sandbox as root (CI runs as root); only then is it switched off.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
ctest -j "${QUINTARA_JOBS:-$(nproc)}" --output-on-failure --timeout 600
