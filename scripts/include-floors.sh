#!/usr/bin/env bash
# Prints the include edges between the folders of Classes/ and of engine/, with their counts,
# and fails naming every include that runs up a floor.
#
#   Classes/  Each folder stands on a floor (CLASSES_FLOORS below, from the bottom up). A file may
#             include its own folder and the floors below it; an include of a higher floor, or
#             of another folder on its own floor, runs up.
#   engine/   The folders are flat, so the floors are the modules: a header and its source are
#             one module, and an include that closes a cycle between modules runs up (modules
#             and their includes are walked in name order, so the same tree names the same
#             includes). The whole engine stands below the game: an include of Classes/ runs up.
#
# Usage: scripts/include-floors.sh [--classes | --engine] [--root FOLDER]
#   both parts when neither is named; the tree under FOLDER (the repository by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Bottom up. Folders named on one floor stand side by side and may not include each other.
CLASSES_FLOORS=(
    "engine"         # our engine layer, under the whole game
    "geometry"       # vectors, polygons, the separating-axis test
    "services"       # clsMain and the game-wide services, the layout helpers every screen uses
    "level"          # level files, the sprite wrapper, the live objects and the car
    "bridge"         # outside links, sharing and mail, the promotion panel
    "gameplay menus" # the screens: each asks for the next one by its name
    "shell"          # the screen table, launch and lifecycle
)

usage() {
    echo "usage: $0 [--classes | --engine] [--root FOLDER]" >&2
    exit 2
}

check_classes=1
check_engine=1
part=""
while [ $# -gt 0 ]; do
    case "$1" in
    --classes | --engine)
        [ -z "$part" ] || usage
        part=$1
        ;;
    --root)
        [ $# -ge 2 ] || usage
        root=$2
        shift
        ;;
    *) usage ;;
    esac
    shift
done
case "$part" in
--classes) check_engine=0 ;;
--engine) check_classes=0 ;;
esac
cd "$root"

# Every quoted include of the C++ files under $1, one line each: file, line, included path. A
# part without files, or without includes, lists none.
includes_under() {
    { find "$1" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
        xargs -0 -r grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true; } |
        sed -E 's/^([^:]*):([0-9]+):[^"]*"([^"]*)".*/\1 \2 \3/'
}

classes_part() {
    local floors
    floors=$(printf '%s\n' "${CLASSES_FLOORS[@]}")
    includes_under Classes | awk -v floors="$floors" '
        BEGIN {
            n = split(floors, rows, "\n")
            for (i = 1; i <= n; ++i) {
                m = split(rows[i], names, " ")
                for (j = 1; j <= m; ++j) floor[names[j]] = i
            }
        }
        {
            file = $1; line = $2; path = $3
            split(file, parts, "/")
            from = parts[2]
            # A bare name is a file of the same folder.
            to = index(path, "/") ? substr(path, 1, index(path, "/") - 1) : from
            if (!(to in floor) && to != from) next
            count[from " -> " to]++
            if (to == from) next
            if (!(from in floor)) {
                up[++ups] = file ":" line ": " path ": the folder " from " stands on no floor"
            } else if (floor[to] > floor[from]) {
                up[++ups] = file ":" line ": " path ": " from " includes " to \
                            ", a floor above its own"
            } else if (floor[to] == floor[from]) {
                up[++ups] = file ":" line ": " path ": " from " includes " to \
                            ", beside it on its own floor"
            }
        }
        END {
            print "Classes/ include edges between folders (includes):"
            for (edge in count) printf "  %-24s %4d\n", edge, count[edge] | "sort"
            close("sort")
            for (i = 1; i <= ups; ++i) print "include-floors: " up[i]
            printf "Classes/: %d include(s) run up a floor\n", ups
            exit (ups > 0)
        }'
}

# The module of an engine file: its base name when a header of that name exists; otherwise (a
# source holding part of another header'"'"'s classes, such as the actions) the included header
# that declares a class the source defines members of, or else its first included header.
engine_module() {
    local file=$1 base
    base=$(basename "$file")
    base=${base%.*}
    if [ -e "engine/include/engine/$base.h" ] || [ -e "$(dirname "$file")/$base.h" ] ||
        [[ $file == *.h ]]; then
        echo "$base"
        return
    fi
    local header first="" name
    while read -r header; do
        name=$(basename "$header" .h)
        [ -n "$first" ] || first=$name
        local found
        found=$(find engine -name "$name.h" | head -1)
        [ -n "$found" ] || continue
        local class
        for class in $(grep -oE '^[A-Za-z_][^(]*[^A-Za-z0-9_:]([A-Z][A-Za-z0-9_]*)::' "$file" |
            sed -E 's/.*[^A-Za-z0-9_:]([A-Z][A-Za-z0-9_]*)::$/\1/' | sort -u); do
            if grep -qE "^(class|struct) $class\b" "$found"; then
                echo "$name"
                return
            fi
        done
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/p' "$file")
    echo "${first:-$base}"
}

engine_part() {
    local file line path
    declare -A module_of=()
    while read -r file; do
        module_of[$file]=$(engine_module "$file")
    done < <(find engine -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
    includes_under engine | while read -r file line path; do
        printf '%s %s %s %s\n' "${module_of[$file]}" "$file" "$line" "$path"
    done | sort -k1,1 -k4,4 -k2,2 -k3,3n | awk '
        function folder(file) {
            sub(/^engine\//, "", file)
            sub(/\/[^\/]*$/, "", file)
            return file
        }
        # The folder an included path names: public headers as "engine/X.h", private ones bare.
        function target_folder(path, from) {
            if (path ~ /^engine\//) return "include/engine"
            return from
        }
        function walk(module,   i, next_module, j, cycle) {
            state[module] = 1
            stack[++depth] = module
            for (i = 1; i <= degree[module]; ++i) {
                next_module = edge[module, i]
                if (state[next_module] == 1) {
                    cycle = next_module
                    for (j = depth; j >= 1 && stack[j] != next_module; --j) ;
                    for (++j; j <= depth; ++j) cycle = cycle " -> " stack[j]
                    cycle = cycle " -> " next_module
                    closing[++closings] = where[module, next_module] ": " module " includes " \
                                          next_module ", closing " cycle
                } else if (state[next_module] == 0 && next_module in known) {
                    walk(next_module)
                }
            }
            --depth
            state[module] = 2
        }
        {
            module = $1; file = $2; line = $3; path = $4
            if (!(module in known)) order[++modules] = module
            known[module] = 1
            from = folder(file)
            # The engine knows nothing of the game: any folder but its own runs up.
            if (path ~ /\// && path !~ /^engine\//) {
                count[from " -> " substr(path, 1, index(path, "/") - 1)]++
                closing[++closings] = file ":" line ": " path ": the engine includes the game"
                next
            }
            count[from " -> " target_folder(path, from)]++
            target = path
            sub(/^.*\//, "", target)
            sub(/\.h$/, "", target)
            if (target == module) next
            key = module SUBSEP target
            if (!(key in where)) {
                edge[module, ++degree[module]] = target
                where[key] = file ":" line
            } else {
                where[key] = where[key] ", " file ":" line
            }
        }
        END {
            print "engine/ include edges between folders (includes):"
            for (e in count) printf "  %-34s %4d\n", e, count[e] | "sort"
            close("sort")
            for (i = 1; i <= modules; ++i) if (state[order[i]] == 0) walk(order[i])
            for (i = 1; i <= closings; ++i) print "include-floors: " closing[i]
            printf "engine/: %d include(s) close a cycle between modules or reach the game\n", \
                   closings
            exit (closings > 0)
        }'
}

status=0
if [ "$check_classes" -eq 1 ]; then
    classes_part || status=1
fi
if [ "$check_engine" -eq 1 ]; then
    [ "$check_classes" -eq 0 ] || echo
    engine_part || status=1
fi
exit "$status"
