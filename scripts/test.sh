#!/usr/bin/env bash
# Builds everything and runs every test headless: offscreen video, dummy audio.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${VELMORA_BUILD_DIR:-$root/build}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Many GL tests run at once; each software rasterizer starting a thread per core only makes
# them fight over the cores. Two threads each keep every core busy without the thrash.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
