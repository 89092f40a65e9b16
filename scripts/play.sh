#!/usr/bin/env bash
# Builds everything, then plays: in a window when there is a display, otherwise a headless run
# that writes screenshots into out/screenshots. Arguments go to the velmora program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${VELMORA_BUILD_DIR:-$root/build}
velmora="$build/desktop/velmora"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$velmora" "$@"
fi

shots="$root/out/screenshots"
mkdir -p "$shots"
if [ $# -eq 0 ]; then
    set -- --frames 600
    for frame in 30 120 240 360 480 599; do
        set -- "$@" --screenshot-at "$frame:$shots/frame-$(printf %03d "$frame").png"
    done
fi
echo "no display: running headless, screenshots in $shots"
exec "$velmora" --headless --screenshot-dir "$shots" "$@"
