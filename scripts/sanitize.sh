#!/usr/bin/env bash
# The clang sanitizer builds, the clang-sanitize and fuzz presets of CMakePresets.json: ASan +
# UBSan with float-to-int casts checked and every report fatal. `suite` builds everything into
# build-clang/ and runs every test; `fuzz` builds the libFuzzer targets into build-fuzz/ and runs
# each for VELMORA_FUZZ_SECONDS (default 30) on its corpus, on the content pack in
# VELMORA_FUZZ_CONTENT when set (a folder another build made), otherwise on one of its own. With
# no argument, both, the fuzz targets on the suite's pack. Further arguments go to ctest. Builds
# and tests run as many jobs at once as CMAKE_BUILD_PARALLEL_LEVEL says, or one per core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/bootstrap.sh" --clang
part=${1:-both}
[ $# -gt 0 ] && shift
export CC=clang CXX=clang++
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
fuzz_content=${VELMORA_FUZZ_CONTENT:-}
if [ "$part" = both ] && [ -z "$fuzz_content" ]; then
    fuzz_content="$root/build-clang/content"
fi

if [ "$part" = suite ] || [ "$part" = both ]; then
    build="$root/build-clang"
    cmake -S "$root" --preset clang-sanitize -B "$build" ${VELMORA_CMAKE_ARGS:-} >/dev/null
    cmake --build "$build" -j"$jobs"
    ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@"
fi
if [ "$part" = fuzz ] || [ "$part" = both ]; then
    build="$root/build-fuzz"
    cmake -S "$root" --preset fuzz -B "$build" -DVELMORA_FUZZ_SECONDS="${VELMORA_FUZZ_SECONDS:-30}" \
        -DVELMORA_FUZZ_CONTENT="$fuzz_content" \
        ${VELMORA_CMAKE_ARGS:-} >/dev/null
    cmake --build "$build" -j"$jobs" --target velmora_fuzzers
    ctest --test-dir "$build" --output-on-failure -j"$jobs" -L fuzz "$@"
fi
