#!/usr/bin/env bash
# Plays every stored drive of the built pack through the real program, headless, at each
# screen size given (800x480 when none), several at a time, and lists those that do not park
# with three stars and all lives. CTest replays all of them at 800x480 and a sample at other
# sizes; this is the whole sweep, for after a change to the car, the outlines or the drives.
#   scripts/replay-drives.sh [--jobs N] [WxH ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORA_BUILD_DIR:-$root/build}
velmora="$build/desktop/velmora"
solutions="$build/content/solutions"
jobs=$(nproc)
if [ "${1:-}" = --jobs ]; then
    jobs=$2
    shift 2
fi
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(800x480)
if [ ! -x "$velmora" ] || [ ! -d "$solutions" ]; then
    echo "replay-drives: build first (scripts/build.sh): no $velmora or $solutions" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in "${sizes[@]}"; do
    for drive in "$solutions"/*.script; do
        echo "$size $(basename "$drive" .script)"
    done
done >"$work/plays"

# One line a play: the size, the play and the program's summary.
replay() {
    local data
    data=$(mktemp -d -p "$work")
    printf '%s %s %s\n' "$1" "$2" "$(LP_NUM_THREADS=1 SDL_AUDIODRIVER=dummy "$velmora" \
        --headless --size "$1" --data-dir "$data" --assets "$build/content" \
        --solution "$2" 2>&1 | tail -n 1)"
    rm -rf "$data"
}
export -f replay
export velmora build work
xargs -P "$jobs" -L 1 bash -c 'replay "$0" "$1"' <"$work/plays" >"$work/results"

total=$(wc -l <"$work/results")
if grep -Ev 'parked in .*lives 2000\), 3 stars$' "$work/results" | sort >"$work/failed"; then
    echo "replay-drives: $(wc -l <"$work/failed") of $total replays did not park with 3 stars:"
    cat "$work/failed"
    exit 1
fi
echo "replay-drives: all $total replays parked with 3 stars and no crash"
