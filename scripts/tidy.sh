#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy, every finding an error) over every source the build
# compiles from engine/, Classes/, desktop/, jni/, tools/, bench/ and tests/, using the build's
# compile_commands.json, and over the fuzz targets, whose commands come from a clang fuzz
# configuration kept in <build>/tidy-fuzz (configured only, never built). Headers are checked
# through the files that include them.
# Usage: scripts/tidy.sh [build folder]   (default: $VELMORA_BUILD_DIR or build/). A folder that
# is not configured yet is configured first, as scripts/build.sh would. VELMORA_TIDY_JOBS sets how
# many files are checked at once (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${VELMORA_BUILD_DIR:-$root/build}}

if ! command -v run-clang-tidy >/dev/null || ! command -v clang-tidy >/dev/null; then
    echo "clang-tidy is missing. Run as root:"
    echo "  apt-get install -y clang-tidy"
    exit 1
fi
"$root/scripts/bootstrap.sh" --clang
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VELMORA_CMAKE_ARGS:-} >/dev/null
else
    # Configuring again is quick and brings in sources added since the folder was configured.
    cmake -S "$root" -B "$build" >/dev/null
fi
fuzz="$build/tidy-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_SANITIZE=ON -DVELMORA_FUZZ=ON >/dev/null
for commands in "$build" "$fuzz"; do
    [ -f "$commands/compile_commands.json" ] || {
        echo "no $commands/compile_commands.json after configuring"
        exit 1
    }
done

log="$build/tidy.log"
status=0
jobs=${VELMORA_TIDY_JOBS:-$(nproc)}
run-clang-tidy -p "$build" -quiet -j "$jobs" \
    "^$root/(engine|Classes|desktop|jni|tools|bench|tests)/" >"$log" 2>&1 || status=$?
run-clang-tidy -p "$fuzz" -quiet -j "$jobs" "^$root/fuzz/" >>"$log" 2>&1 || status=$?
# Colours off; each finding (with its notes and source lines) once, however many files include
# the header it is in.
sed -i 's/\x1b\[[0-9;]*m//g' "$log"
findings=$(awk '
    /^[^ ].*:[0-9]+:[0-9]+: (error|warning): / { flush(); block = $0 "\n"; next }
    /^clang-tidy-?[0-9]* |^[0-9]+ (warning|error)s? generated\.$/ { flush(); next }
    block != "" { block = block $0 "\n" }
    function flush() { if (block != "" && !(block in seen)) { seen[block] = 1; printf "%s", block } block = "" }
    END { flush() }
' "$log")
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
    [ -n "$findings" ] && printf '%s\n' "$findings" || cat "$log"
    count=$(printf '%s\n' "$findings" | grep -cE '^[^ ].*:[0-9]+:[0-9]+: (error|warning): ' || true)
    echo "clang-tidy: $count finding(s) (full log: $log)"
    exit 1
fi
echo "clang-tidy: no findings in $(grep -c '^clang-tidy' "$log") files"
