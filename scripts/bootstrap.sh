#!/usr/bin/env bash
# Makes sure the Debian packages the build, the game and the tests need are present.
# As root it installs what is missing; otherwise it prints the one line to run and fails.
# With --clang it also makes sure of clang and its sanitizer and fuzzer runtimes, which only the
# sanitizer build and the fuzz targets (scripts/sanitize.sh) need.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang-format
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-tests
    libpugixml-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
    libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libvorbis-dev libogg-dev
    fonts-dejavu-core fonts-liberation2 fontconfig libfontconfig-dev
    openjdk-17-jdk-headless xdg-utils
)
if [ "${1:-}" = "--clang" ]; then
    packages+=(clang libclang-rt-dev llvm)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:"
    echo "  apt-get install -y ${missing[*]}"
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
