#!/usr/bin/env bash
# Holds every command each CI stage calls against the packages scripts/bootstrap.sh makes sure
# of: each must be on PATH and belong to a package of `bootstrap.sh --ci`, to one of their
# dependencies, or to an essential or required package, which every Debian system has. A
# command that no listed package brings would pass only on a machine where someone installed it
# by hand; this names it and its package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The commands of each stage, the scripts' own and those CMake and CTest start.
stages=(
    "bootstrap: dpkg dpkg-query apt-get id grep"
    "every build: ccache"
    "format: git xargs clang-format"
    "floors: find sort xargs grep sed awk basename dirname head"
    "tidy: cmake make cc c++ run-clang-tidy clang-tidy clang clang++ sed awk grep"
    "test: cmake ctest make cc c++ pkg-config fc-match javac java sh timeout seq ls"
    "sanitize: cmake ctest make clang clang++ llvm-symbolizer"
    "fuzz: cmake ctest make clang clang++ llvm-symbolizer"
    "arm64: cmake ctest make aarch64-linux-gnu-gcc aarch64-linux-gnu-g++ aarch64-linux-gnu-readelf
        qemu-aarch64-static pkg-config"
    "web: cmake make cc c++ pkg-config emcc em-config emconfigure emmake emar apt-get apt-cache dpkg-source tclsh node npm chromium sha256sum awk sed find mktemp realpath"
)

mapfile -t listed < <("$root/scripts/bootstrap.sh" --list --ci)
# The listed packages and everything they depend on, as installed.
declare -A provided=()
while read -r package; do
    provided[${package%%:*}]=1
done < <(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "${listed[@]}" 2>/dev/null | grep -v '^ ')

# The package that owns a file, trying the path as given and as resolved, with and without the
# /usr prefix that merged-/usr systems add to what dpkg recorded.
owner() {
    local path
    for path in "$1" "$(readlink -f "$1")"; do
        for candidate in "$path" "${path#/usr}"; do
            local found
            found=$(dpkg-query -S "$candidate" 2>/dev/null | grep -v '^diversion by' |
                grep ": $candidate\$" | head -1 | cut -d: -f1 || true)
            if [ -n "$found" ]; then
                echo "$found"
                return 0
            fi
        done
    done
    return 1
}

failures=0
for row in "${stages[@]}"; do
    stage=${row%%:*}
    for command in ${row#*:}; do
        path=$(command -v "$command" || true)
        if [ -z "$path" ]; then
            echo "check-bootstrap: stage $stage calls $command, which is not on PATH"
            failures=$((failures + 1))
            continue
        fi
        if ! package=$(owner "$path"); then
            echo "check-bootstrap: stage $stage calls $command ($path), which no package owns"
            failures=$((failures + 1))
            continue
        fi
        package=${package%%:*}
        base=$(dpkg-query -W -f='${Essential} ${Priority}' "$package" 2>/dev/null || true)
        if [ -z "${provided[$package]:-}" ] && [ "${base% *}" != yes ] &&
            [ "${base#* }" != required ]; then
            echo "check-bootstrap: stage $stage calls $command from $package, which" \
                "scripts/bootstrap.sh --ci does not install"
            failures=$((failures + 1))
        fi
    done
done
if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "check-bootstrap: every command of every stage comes from a package the bootstrap installs"
