#!/usr/bin/env bash
# The clang sanitizer build: ASan + UBSan (float-to-int casts included, every report fatal) and
# the libFuzzer targets, into build-clang/ (or $VELMORA_BUILD_DIR). Runs every test, each fuzz
# target for VELMORA_FUZZ_SECONDS (default 30) among them. Arguments go to ctest, for
# instance `-L fuzz` for the fuzz targets only or `-LE fuzz` for the suite only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/bootstrap.sh" --clang
build=${VELMORA_BUILD_DIR:-$root/build-clang}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_SANITIZE=ON -DVELMORA_FUZZ=ON \
    -DVELMORA_FUZZ_SECONDS="${VELMORA_FUZZ_SECONDS:-30}" ${VELMORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
