#!/usr/bin/env bash
# Builds what playing needs (the velmora program and the content pack), then plays: in a window
# when there is a display that answers, otherwise the headless demo — start-up, the menus,
# world 1 by day, level 1 driven into the lot — which writes a screenshot of each screen into
# out/demo and prints a summary. Every argument goes to the velmora program; the demo's script
# is added only when no --level, --solution, --script or --replay is given. --help and
# --version only ask the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORA_BUILD_DIR:-$root/build}
velmora="$build/desktop/velmora"

asks_only=false
plays_own=false
targets=(velmora_play)
for argument in "$@"; do
    case "$argument" in
        -h | --help | --version) asks_only=true ;;
        --level | --level=* | --script | --script=* | --replay | --replay=*) plays_own=true ;;
        --solution | --solution=*)
            plays_own=true
            # The stored drives come from the level solver, which proves every level.
            targets+=(velmora_content)
            ;;
    esac
done

if $asks_only; then
    # The build's progress would bury the answer; it is shown only when the build fails.
    if ! log=$("$root/scripts/build.sh" velmora 2>&1); then
        echo "$log"
        exit 1
    fi
    exec "$velmora" "$@"
fi
"$root/scripts/build.sh" "${targets[@]}"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${VELMORA_HEADLESS:-}" != 1 ] &&
    "$velmora" --check-display >/dev/null; then
    exec "$velmora" "$@"
fi
if $plays_own; then
    exec "$velmora" --headless "$@"
fi

demo="$root/out/demo"
rm -rf "$demo"
mkdir -p "$demo"
echo "no display: running the headless demo"
# A data folder of its own, so the demo is a first run and leaves the player's progress alone.
exec "$velmora" --headless --data-dir "$demo/data" --screenshot-dir "$demo" \
    --script "$root/desktop/demo/first-level.script" "$@"
