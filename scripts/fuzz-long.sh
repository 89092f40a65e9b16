#!/usr/bin/env bash
# The long fuzz run: builds the libFuzzer targets (scripts/sanitize.sh fuzz) and runs every one
# for VELMORA_FUZZ_SECONDS (600 by default: ten minutes a target), as many at once as
# CMAKE_BUILD_PARALLEL_LEVEL says (or one per core). Then it minimises what the run found together
# with the corpus kept in the tree, writes the result back to fuzz/corpus/<target>/, and prints
# each target's executions. A crash fails the run, after the corpora are kept. Arguments go to
# ctest, e.g. -R fuzz_store for one target. A shorter VELMORA_FUZZ_SECONDS only checks the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${VELMORA_FUZZ_SECONDS:-600}
build="$root/build-fuzz"
log="$build/fuzz-long.log"
mkdir -p "$build"

status=0
VELMORA_FUZZ_SECONDS=$seconds bash "$root/scripts/sanitize.sh" fuzz -V "$@" >"$log" 2>&1 ||
    status=$?
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# ctest -V starts each line of a test with the test's number: "3: Test command: .../fuzz_store".
declare -A targets
while read -r number target; do
    targets[$number]=$target
done < <(sed -n 's/^\([0-9]*\): Test command: [^ ]*\/fuzz_\([a-z_]*\) .*/\1 \2/p' "$log")

echo "executions per target (in $seconds s each):"
for number in "${!targets[@]}"; do
    target=${targets[$number]}
    runs=$(sed -n "s/^$number: stat::number_of_executed_units: *\([0-9]*\)/\1/p" "$log" | tail -1)
    echo "  $target: ${runs:-none (see $log)}"
done | sort

# Keeps the smallest set of inputs that covers what the kept corpus and this run's finds cover.
while IFS= read -r binary; do
    target=${binary##*/fuzz_}
    kept="$root/fuzz/corpus/$target"
    found="$build/fuzz/corpus/$target"
    [ -d "$found" ] || continue
    merged=$(mktemp -d)
    inputs=("$found")
    [ -d "$kept" ] && inputs+=("$kept")
    if "$binary" -merge=1 -timeout=10 "$merged" "${inputs[@]}" >"$build/merge-$target.log" 2>&1; then
        rm -rf "$kept"
        mkdir -p "$kept"
        cp "$merged"/. "$kept"/ -r
        echo "  fuzz/corpus/$target: $(find "$kept" -type f | wc -l) inputs, $(du -sh "$kept" | cut -f1)"
    else
        echo "  $target: minimising failed (see $build/merge-$target.log)"
        status=1
    fi
    rm -rf "$merged"
done < <(find "$build/fuzz" -type f -name 'fuzz_*' -perm -u+x | sort)

if [ "$status" -ne 0 ]; then
    echo "the fuzz run failed: see $log" >&2
fi
exit "$status"
