#!/usr/bin/env bash
# Builds everything and runs every test headless: offscreen video, dummy audio; then lists the
# ten slowest tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${VELMORA_BUILD_DIR:-$root/build}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
log="$build/ctest.log"
status=0
ctest --test-dir "$build" --output-on-failure -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "$@" |
    tee "$log" || status=$?
# Every part of the listing reads all it is given: with pipefail, one that stopped early would
# fail the run by the others' broken pipe.
echo "The ten slowest tests:"
sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' "$log" |
    sort -rn | awk 'NR <= 10 { printf "  %7.2f s  %s\n", $1, $2 }'
exit "$status"
