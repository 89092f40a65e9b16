#!/usr/bin/env bash
# Makes sure the Debian packages a stage needs are present. As root it installs what is missing;
# otherwise it prints the one line to run and fails.
#   bootstrap.sh           the build, the game and the tests (scripts/build.sh, test.sh, play.sh)
#   bootstrap.sh --clang   that, and clang with its sanitizer and fuzzer runtimes
#                          (scripts/sanitize.sh)
#   bootstrap.sh --arm64   that, and the aarch64 cross build: the cross compilers, the arm64
#                          development packages beside the machine's own (multiarch) and qemu's
#                          user-mode emulator for its tests (scripts/arm64.sh)
#   bootstrap.sh --web     that, and Emscripten, Chromium, Node and the tools that fetch and
#                          build the web libraries' Debian sources (scripts/web.sh, web-test.sh)
#   bootstrap.sh --ci      every package of every stage .ci/run runs, style checks and the
#                          compiler cache CI keeps between runs included
#   bootstrap.sh --list [--clang|--arm64|--web|--ci]   prints the packages instead, one a line
# scripts/check-bootstrap.sh holds each stage's commands against these lists.
set -euo pipefail

# Building, running and testing: the compiler, CMake, the libraries the game links, GL and EGL
# for the offscreen surface, the pack's fonts, and a JDK for the Android library's harness.
build_packages=(
    build-essential cmake pkg-config git
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-tests
    libpugixml-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
    libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libvorbis-dev libogg-dev
    fonts-dejavu-core fonts-liberation2 fontconfig libfontconfig-dev
    openjdk-17-jdk-headless xdg-utils
)
# The sanitizer suite and the fuzz targets (scripts/sanitize.sh), and the fuzz configuration
# clang-tidy reads its commands from.
clang_packages=(clang libclang-rt-dev llvm)
# The style checks (scripts/check-format.sh, scripts/tidy.sh).
style_packages=(clang-format clang-tidy)
# The aarch64 cross build (scripts/arm64.sh): the libraries the game and its tests link, for
# arm64, the GL driver its offscreen tests load, the cross compilers and the emulator. The
# mixer's arm64 package needs a JACK library of the kind the machine's own has: the first of its
# choices, the one apt takes for the machine's own.
arm64_packages=(
    crossbuild-essential-arm64 qemu-user-static
    libsdl2-dev:arm64 libsdl2-mixer-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-image-dev:arm64
    libpugixml-dev:arm64 libsqlite3-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
    libgles-dev:arm64 libegl-dev:arm64 libgl1-mesa-dri:arm64 libegl-mesa0:arm64
    libvorbis-dev:arm64 libogg-dev:arm64 libfontconfig-dev:arm64 libjack-dev:arm64
)
# The web page and its browser test (scripts/web.sh, scripts/web-test.sh): the compiler, the
# browser, Node and npm for the browser's driver, dpkg-source to unpack the libraries' Debian
# sources and tclsh, with which SQLite's tree makes its single source file.
web_packages=(emscripten node-acorn nodejs npm chromium dpkg-dev tcl)
# CI's compiler cache, kept in the user's cache folder from one run to the next (.ci/run).
ci_packages=(ccache)

list=false
extra=()
for argument in "$@"; do
    case "$argument" in
        --list) list=true ;;
        --clang) extra+=("${clang_packages[@]}") ;;
        --arm64) extra+=("${arm64_packages[@]}") ;;
        --web) extra+=("${web_packages[@]}") ;;
        --ci) extra+=("${clang_packages[@]}" "${style_packages[@]}" "${arm64_packages[@]}"
            "${web_packages[@]}" "${ci_packages[@]}") ;;
        *)
            echo "bootstrap.sh: unknown option $argument (use --clang, --arm64, --web, --ci or --list)" >&2
            exit 2
            ;;
    esac
done
packages=("${build_packages[@]}" ${extra[@]+"${extra[@]}"})

if $list; then
    printf '%s\n' "${packages[@]}" | sort -u
    exit 0
fi

# What installed packages provide counts too: a Node that brings its own npm provides npm.
provides=" $(dpkg-query -W -f='${db:Status-Status} ${Provides}\n' 2>/dev/null |
    sed -n 's/^installed //p' | tr ',\n' '  ' | sed 's/([^)]*)//g') "
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" &&
        [[ "$provides" != *" $p "* ]]; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

# Packages of another architecture come once dpkg takes that architecture.
foreign=()
for p in "${missing[@]}"; do
    case "$p" in
        *:arm64) dpkg --print-foreign-architectures | grep -qx arm64 || foreign=(arm64) ;;
    esac
done

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:"
    [ ${#foreign[@]} -eq 0 ] || echo "  dpkg --add-architecture arm64 && apt-get update"
    echo "  apt-get install -y ${missing[*]}"
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
[ ${#foreign[@]} -eq 0 ] || dpkg --add-architecture arm64
# Another install on the machine holds dpkg's lock for a while: wait for it rather than fail.
apt-get update -q -o DPkg::Lock::Timeout=600
apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
