#!/usr/bin/env bash
# Configures the project with a preset of CMakePresets.json (VELMORA_PRESET, default release)
# into build/ (or $VELMORA_BUILD_DIR) and builds the targets named, or everything.
#   build.sh                  everything: the game, the content pack and its proven drives, the
#                             tools, the tests and the benchmarks
#   build.sh velmora_play     only what playing needs: the program and the content pack
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/bootstrap.sh"
build=${VELMORA_BUILD_DIR:-$root/build}
cmake -S "$root" --preset "${VELMORA_PRESET:-release}" -B "$build" ${VELMORA_CMAKE_ARGS:-} >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" ${targets[@]+"${targets[@]}"}
