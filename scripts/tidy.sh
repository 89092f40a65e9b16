#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy, every finding an error) over the sources the build
# compiles from engine/, Classes/, desktop/, jni/, tools/, bench/ and tests/, using the build's
# compile_commands.json, and over the fuzz targets, whose commands come from a clang fuzz
# configuration kept in <build>/tidy-fuzz (configured only, never built).
# Usage: scripts/tidy.sh [--all] [build folder]   (default folder: $VELMORA_BUILD_DIR or build/)
# Without --all it checks what changed since the commit in .ci/tidy-clean, the last one whose
# whole tree was checked clean: the sources changed since (committed or not) and every source
# that includes a changed header. A change to the checks themselves, or a commit this clone does
# not hold, checks the whole tree. --all checks the whole tree and, when it is clean, writes the
# commit it checked into .ci/tidy-clean, to be committed. A folder that is not configured yet is
# configured first, as scripts/build.sh would. Files are checked in parallel, as many at once as
# VELMORA_TIDY_JOBS, CMAKE_BUILD_PARALLEL_LEVEL or the cores say, in that order.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
all=false
if [ "${1:-}" = --all ]; then
    all=true
    shift
fi
build=${1:-${VELMORA_BUILD_DIR:-$root/build}}

if ! command -v run-clang-tidy >/dev/null || ! command -v clang-tidy >/dev/null; then
    echo "clang-tidy is missing. Run as root:"
    echo "  apt-get install -y clang-tidy"
    exit 1
fi
"$root/scripts/bootstrap.sh" --clang

# The files to check, as full paths; empty when nothing checked has changed.
record="$root/.ci/tidy-clean"
base=$(cat "$record" 2>/dev/null || true)
head=$(git -C "$root" rev-parse HEAD)
if ! $all && { [ -z "$base" ] || ! git -C "$root" cat-file -e "$base^{commit}" 2>/dev/null; }; then
    echo "clang-tidy: no clean commit on record in this clone; checking the whole tree"
    all=true
fi
if ! $all; then
    changed=$( (git -C "$root" diff --name-only "$base" -- && \
        git -C "$root" ls-files --others --exclude-standard) | sort -u)
    if grep -qE '^(\.clang-tidy|scripts/tidy\.sh|cmake/)' <<<"$changed"; then
        echo "clang-tidy: the checks changed since $base; checking the whole tree"
        all=true
    fi
fi
checked='(engine|Classes|desktop|jni|tools|bench|tests|fuzz)/'
if ! $all; then
    sources=$(grep -E "^$checked.*\.cpp$" <<<"$changed" || true)
    while read -r header; do
        [ -n "$header" ] || continue
        sources+=$'\n'$(cd "$root" && git grep -lE "#include [\"<]([^\">]*/)?$(basename "$header")[\">]" \
            -- '*.cpp' || true)
    done < <(grep -E "^$checked.*\.h$" <<<"$changed" || true)
    sources=$(grep -E "^$checked.*\.cpp$" <<<"$sources" | sort -u || true)
    for source in $sources; do
        [ -f "$root/$source" ] || sources=$(grep -vxF "$source" <<<"$sources")
    done
    if [ -z "$sources" ]; then
        echo "clang-tidy: no source changed since $base"
        exit 0
    fi
    echo "clang-tidy: checking $(wc -l <<<"$sources") source(s) changed since ${base:0:12}"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" --preset release -B "$build" ${VELMORA_CMAKE_ARGS:-} >/dev/null
else
    # Configuring again is quick and brings in sources added since the folder was configured.
    cmake -S "$root" -B "$build" >/dev/null
fi
fuzz="$build/tidy-fuzz"
cmake -S "$root" --preset fuzz -B "$fuzz" >/dev/null
for commands in "$build" "$fuzz"; do
    [ -f "$commands/compile_commands.json" ] || {
        echo "no $commands/compile_commands.json after configuring"
        exit 1
    }
done

# run-clang-tidy takes the files as one pattern over the compile commands' paths.
pattern() {
    if $all; then
        echo "^$root/$1"
    else
        local files
        files=$(grep -E "^$1" <<<"$sources" | sed 's/[.+]/\\&/g' | paste -sd'|' -)
        [ -n "$files" ] && echo "^$root/($files)\$"
    fi
}
log="$build/tidy.log"
: >"$log"
status=0
jobs=${VELMORA_TIDY_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
if main=$(pattern '(engine|Classes|desktop|jni|tools|bench|tests)/'); then
    run-clang-tidy -p "$build" -quiet -j "$jobs" "$main" >>"$log" 2>&1 || status=$?
fi
if fuzzed=$(pattern 'fuzz/'); then
    run-clang-tidy -p "$fuzz" -quiet -j "$jobs" "$fuzzed" >>"$log" 2>&1 || status=$?
fi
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
if $all && git -C "$root" diff --quiet HEAD -- && [ -z "$(git -C "$root" ls-files --others --exclude-standard)" ]; then
    echo "$head" >"$record"
fi
