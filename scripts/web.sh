#!/usr/bin/env bash
# Builds the game for a browser page and, with no argument, serves it on this machine for a
# person to play (the address is printed; Ctrl-C stops it).
#   web.sh              build, then serve on 127.0.0.1 (port $VELMORA_WEB_PORT, default 8060)
#   web.sh --build      build only: velmora.html, .js, .wasm and .data in build-web/web
# The libraries come from Debian's sources, built once into a cache (scripts/web-deps.sh); the
# content pack is the native build's (build/, or $VELMORA_BUILD_DIR), preloaded into the page.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web_build=${VELMORA_WEB_BUILD_DIR:-$root/build-web}
build_only=false
case "${1:-}" in
    "") ;;
    --build) build_only=true ;;
    *)
        echo "web.sh: unknown option $1 (use --build, or nothing to build and serve)" >&2
        exit 2
        ;;
esac

"$root/scripts/bootstrap.sh" --web
prefix=$("$root/scripts/web-deps.sh" | tail -1)
# The pack is the same from any build: the native one makes it.
# The native pack, unless the caller says its build is made and current (VELMORA_NATIVE_BUILT=1).
[ -n "${VELMORA_NATIVE_BUILT:-}" ] || "$root/scripts/build.sh" velmora_pack >/dev/null
content=${VELMORA_BUILD_DIR:-$root/build}/content

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=""
cmake -S "$root" --preset web -B "$web_build" \
    -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DVELMORA_WEB_CONTENT="$content" ${VELMORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$web_build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target velmora_page

page="$web_build/web"
if $build_only; then
    echo "web.sh: the page is in $page/velmora.html"
    exit 0
fi
port=${VELMORA_WEB_PORT:-8060}
echo "web.sh: play at http://127.0.0.1:$port/velmora.html (Ctrl-C stops)"
exec node "$root/scripts/web-serve.mjs" "$page" "$port"
