#!/usr/bin/env bash
# Builds everything and runs every test headless: offscreen video, dummy audio.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${VELMORA_BUILD_DIR:-$root/build}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "$@"
