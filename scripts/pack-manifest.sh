#!/usr/bin/env bash
# Writes the content pack's manifest (tools/gen/pack.sha256, the SHA-256 of every file the
# generator makes) anew, for a pack changed on purpose; the test content_pack_matches_manifest
# holds every build to it, whichever compiler built the generator.
#   bash scripts/pack-manifest.sh
# Builds the pack first into build/ (or $VELMORA_BUILD_DIR), as scripts/build.sh does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORA_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" velmora_pack
cmake -DPACK="$build/content" -DMANIFEST="$root/tools/gen/pack.sha256" -DWRITE=ON \
    -P "$root/tests/tools/PackManifest.cmake"
