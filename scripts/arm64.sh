#!/usr/bin/env bash
# The aarch64 cross build, the arm64 preset of CMakePresets.json: libvelmora.so, the velmora
# program, the tools and the tests compiled and linked for 64-bit ARM, the phone's processor
# family, then the unit tests run under qemu's user-mode emulator. The build makes no content
# pack of its own: it takes the host build's proven pack (build/content, or
# $VELMORA_HOST_BUILD_DIR/content), building that first when it is missing. Builds into
# build-arm64/ (or $VELMORA_ARM64_BUILD_DIR); further arguments go to ctest. Runs as many jobs
# at once as CMAKE_BUILD_PARALLEL_LEVEL says, or one per core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/bootstrap.sh" --arm64
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
host=${VELMORA_HOST_BUILD_DIR:-$root/build}
build=${VELMORA_ARM64_BUILD_DIR:-$root/build-arm64}

if [ ! -e "$host/content/.solved" ]; then
    VELMORA_BUILD_DIR="$host" "$root/scripts/build.sh" velmora_content
fi
cmake -S "$root" --preset arm64 -B "$build" -DVELMORA_CONTENT_FROM="$host/content" \
    ${VELMORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$jobs"

# What the phone loads and what a person runs are aarch64 code.
for product in jni/libvelmora.so desktop/velmora; do
    if ! aarch64-linux-gnu-readelf -h "$build/$product" | grep -q 'Machine: *AArch64'; then
        echo "arm64.sh: $build/$product is not an aarch64 file" >&2
        exit 1
    fi
done

# Left out under the emulator, with the reason for each group:
left_out=(
    # their scripts start the build's aarch64 programs directly, which this kernel cannot run
    # (tests/support/ProgramRun.h starts them through the emulator instead)
    '^solver_' '^solution_replay_' '^programs_share_one_command_line$' '^velmora_'
    '^GeneratedPack[.]CommandLine' '^GeneratedPack[.]Regenerating'
    # the machine's own JVM loads no aarch64 library
    '^java_harness'
    # whole-game runs and frames of phone sizes in software GL: minutes each under the emulator
    '^E2eWorld[.]' '^KeyboardDrivingTest[.]ArrowsDrive' '^ScriptedDrive[.]'
    'DrawSavings[.].*/(2400x1080|2048x1536)$'
)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
pattern=$(IFS='|'; echo "${left_out[*]}")
ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 300 -E "$pattern" "$@"
