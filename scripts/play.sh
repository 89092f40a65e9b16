#!/usr/bin/env bash
# Builds everything (the content pack too), then plays: in a window when there is a display,
# otherwise the headless demo — start-up, the menus, world 1 by day, level 1 driven into the
# lot — which writes a screenshot of each screen into out/demo and prints a summary.
# Arguments go to the velmora program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${VELMORA_BUILD_DIR:-$root/build}
velmora="$build/desktop/velmora"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${VELMORA_HEADLESS:-}" != 1 ]; then
    exec "$velmora" "$@"
fi

demo="$root/out/demo"
rm -rf "$demo"
mkdir -p "$demo"
echo "no display: running the headless demo"
# A data folder of its own, so the demo is a first run and leaves the player's progress alone.
exec "$velmora" --headless --data-dir "$demo/data" --screenshot-dir "$demo" \
    --script "$root/desktop/demo/first-level.script" "$@"
