#!/usr/bin/env bash
# Takes the README's screenshots anew from the headless demo, into docs/screenshots/:
#   800 x 480, the demo with --debug-collision:    01-main-menu, 06-driving, 08-stars
#   2400 x 1080, the demo with --debug-collision:  20x9-main-menu, 20x9-driving
#   2400 x 1080, level 2-10 as it opens:           cues-clear-opening
#   2400 x 1080 and 2048 x 1536, every-screen.script and the demo's drive (06 to 08):
#                                                  shapes/<size>/
# Each run starts from an empty data folder, so no stored progress or setting shows.
#   bash scripts/readme-screenshots.sh                builds the program and the pack, then
#                                                     writes into docs/screenshots/
#   bash scripts/readme-screenshots.sh --out DIR --program FILE --assets DIR
#                                                     the given build, into DIR (the test's way)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/docs/screenshots
program=
assets=
while [ $# -gt 0 ]; do
    case $1 in
        --out) out=$2; shift 2 ;;
        --program) program=$2; shift 2 ;;
        --assets) assets=$2; shift 2 ;;
        *) echo "usage: $0 [--out DIR] [--program FILE --assets DIR]" >&2; exit 2 ;;
    esac
done
if [ -z "$program" ]; then
    build=${VELMORA_BUILD_DIR:-$root/build}
    "$root/scripts/build.sh" velmora_play
    program=$build/desktop/velmora
    assets=$build/content
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Runs the program headless at a size, its pictures into a folder of their own, on a fresh
# data folder.
run() {
    local size=$1 into=$2
    shift 2
    mkdir -p "$into"
    rm -rf "$work/data"
    if ! "$program" --headless --size "$size" --assets "$assets" --data-dir "$work/data" \
        --screenshot-dir "$into" "$@" >"$work/log" 2>&1; then
        cat "$work/log" >&2
        echo "$0: velmora --size $size $* failed" >&2
        exit 1
    fi
}
play() {
    local size=$1 script=$2 into=$3
    shift 3
    run "$size" "$into" --script "$root/desktop/demo/$script" "$@"
}

play 800x480 first-level.script "$work/small" --debug-collision
play 2400x1080 first-level.script "$work/wide" --debug-collision
mkdir -p "$out/shapes"
for name in 01-main-menu 06-driving 08-stars; do
    cp "$work/small/$name.png" "$out/$name.png"
done
cp "$work/wide/01-main-menu.png" "$out/20x9-main-menu.png"
cp "$work/wide/06-driving.png" "$out/20x9-driving.png"
# 2-10 opens with its lot between the pedal and the wheel.
run 2400x1080 "$work/opening" --level 2-10 --screenshot-at 30:cues-clear-opening.png
cp "$work/opening/cues-clear-opening.png" "$out/"
for size in 2400x1080 2048x1536; do
    play "$size" every-screen.script "$work/$size"
    play "$size" first-level.script "$work/$size-demo"
    for name in 06-driving 07-parked 08-stars; do
        cp "$work/$size-demo/$name.png" "$work/$size/$name.png"
    done
    rm -rf "${out:?}/shapes/$size"
    cp -r "$work/$size" "$out/shapes/$size"
done
echo "screenshots in $out"
