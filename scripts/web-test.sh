#!/usr/bin/env bash
# The browser test: builds the web page (scripts/web.sh --build), serves it on 127.0.0.1 and
# drives headless Chromium through it (scripts/web-test.mjs): the demo at 800x480, 2400x1080 and
# a 4:3 and a 21:9 shape, and every screen's script at 800x480, whose summaries and screenshots
# must match the native headless run's; every stored drive of the pack at 800x480 and a sample
# at 2400x1080, each parking as the native replay does; the pack the page holds against the
# manifest; the page hidden and shown; two fingers driving; the store, whose stars must survive
# a reload. Leaves the pictures in out/web-test.
#   web-test.sh [--screenshot FILE]   also saves the page at 800x480 at the demo's end
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${VELMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora-web}
build=${VELMORA_BUILD_DIR:-$root/build}
out=$root/out/web-test
# The driver that speaks to Chromium, at a fixed version.
playwright_version=1.66.1
screenshot=()
case "${1:-}" in
    "") ;;
    --screenshot) screenshot=(--screenshot "$(realpath -m "$2")") ;;
    *)
        echo "web-test.sh: unknown option $1 (use --screenshot FILE)" >&2
        exit 2
        ;;
esac

# The program for the native runs, and the pack with its proven drives for the page too.
# VELMORA_NATIVE_BUILT=1 says the native build is made and current (CI makes it before the lines
# that run beside this test, which a second build in the same folder would race).
[ -n "${VELMORA_NATIVE_BUILT:-}" ] || "$root/scripts/build.sh" velmora velmora_content >/dev/null
"$root/scripts/web.sh" --build
chromium=$(command -v chromium)

node_dir="$cache/node-playwright-$playwright_version"
if [ ! -f "$node_dir/node_modules/playwright-core/package.json" ]; then
    mkdir -p "$node_dir"
    npm install --no-audit --no-fund --prefix "$node_dir" "playwright-core@$playwright_version" >&2
fi

rm -rf "$out"
mkdir -p "$out/native"
# The native headless run of the demo at each size: the pictures and the summary to match.
runs=(800x480:first-level 2400x1080:first-level 1024x768:first-level 1260x540:first-level
    800x480:every-screen)
for run in "${runs[@]}"; do
    size=${run%%:*}
    script=${run#*:}
    data=$(mktemp -d)
    SDL_AUDIODRIVER=dummy "$build/desktop/velmora" --headless --size "$size" \
        --script "$root/desktop/demo/$script.script" --data-dir "$data" \
        --screenshot-dir "$out/native/$size-$script" 2>/dev/null |
        { grep '^velmora: ' || true; } >"$out/native/$size-$script.summary"
    rm -rf "$data"
done

# The native replay of each stored drive: every one at 800x480, every tenth at 2400x1080.
solutions="$build/content/solutions"
drives=()
for drive in "$solutions"/*.script; do
    drives+=("$(basename "$drive" .script)")
done
replays=()
for i in "${!drives[@]}"; do
    replays+=("800x480 ${drives[$i]}")
    [ $((i % 10)) -eq 0 ] && replays+=("2400x1080 ${drives[$i]}")
done
replay() {
    local data
    data=$(mktemp -d)
    mkdir -p "$out/native/drives-$1"
    SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 "$build/desktop/velmora" --headless --size "$1" \
        --data-dir "$data" --assets "$build/content" --solution "$2" 2>&1 |
        { grep '^velmora: ' || true; } >"$out/native/drives-$1/$2.summary"
    rm -rf "$data"
}
export -f replay
export build out
SECONDS=0
printf '%s\n' "${replays[@]}" |
    xargs -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -L 1 bash -c 'replay "$0" "$1"'
echo "web-test: ${#replays[@]} native replays of the stored drives in $SECONDS s"

server_log="$out/server.log"
node "$root/scripts/web-serve.mjs" "$root/build-web/web" 0 >"$server_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do
    grep -q '^serving ' "$server_log" && break
    sleep 0.1
done
url=$(sed -n 's/^serving //p' "$server_log")
if [ -z "$url" ]; then
    echo "web-test.sh: the page's server did not start:" >&2
    cat "$server_log" >&2
    exit 1
fi

VELMORA_PLAYWRIGHT="$node_dir/node_modules/playwright-core" node "$root/scripts/web-test.mjs" \
    --url "$url" --native "$out/native" --chromium "$chromium" --out "$out/page" \
    --manifest "$root/tools/gen/pack.sha256" --pack "$build/content" \
    --runs "$(IFS=,; echo "${runs[*]}")" \
    ${screenshot[@]+"${screenshot[@]}"}
