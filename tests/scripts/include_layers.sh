#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that the includes obey the layers: inside vcl/ a folder includes
# only itself and the folders below it, in the order of vcl/layers.txt;
# engine/ includes nothing of the tree but itself; vcl/ includes
# neither ui/ nor engine/; ui/ does not include app/; vcl/access/ and
# vcl/bus/ are entered by their door headers only; no files of vcl/ include
# each other in a loop. Prints every include against the order and fails on
# any; prints the graph of vcl/'s folders (who includes whom, and how often)
# otherwise.
#
#   include_layers.sh [TREE]
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

# The folders from the bottom up, a line each; comments and blank lines aside.
mapfile -t layers < <(grep -Ev '^(#|$)' vcl/layers.txt)
[ ${#layers[@]} -ge 2 ] || { echo "include layers: vcl/layers.txt lists no layers" >&2; exit 1; }
rank() {
    local i
    for i in "${!layers[@]}"; do
        [ "${layers[$i]}" != "$1" ] || { echo "$i"; return; }
    done
    echo -1
}

# FILE:LINE:#include "PATH" for every include of the tree's own headers.
includes() { grep -rHn --include='*.h' --include='*.cpp' '^#include "' "$@" || true; }

wrong=()
declare -A edges=()
while IFS= read -r hit; do
    file=${hit%%:*}
    target=$(sed 's|.*#include "\([^"]*\)".*|\1|' <<< "$hit")
    from=$(cut -d/ -f2 <<< "$file")
    case $target in
        vcl/*/*)
            to=$(cut -d/ -f2 <<< "$target")
            [ "$from" = "$to" ] || edges["$from -> $to"]=$((${edges["$from -> $to"]:-0} + 1))
            from_rank=$(rank "$from")
            to_rank=$(rank "$to")
            if [ "$from_rank" -lt 0 ]; then
                wrong+=("$hit (vcl/$from/ is not in vcl/layers.txt)")
            elif [ "$to_rank" -lt 0 ] || [ "$to_rank" -gt "$from_rank" ]; then
                wrong+=("$hit (vcl/$from/ may include only: ${layers[*]:0:$((from_rank + 1))})")
            fi
            ;;
        ui/* | engine/*) wrong+=("$hit (the layer knows neither the window nor the sieve)") ;;
    esac
done < <(includes vcl)
while IFS= read -r hit; do
    case $(sed 's|.*#include "\([^"]*\)".*|\1|' <<< "$hit") in
        engine/*) ;;
        *) wrong+=("$hit (the engine includes only itself)") ;;
    esac
done < <(includes engine)
while IFS= read -r hit; do
    wrong+=("$hit (the window does not know the main block)")
done < <(includes ui | grep '#include "app/' || true)

# The rooms of the screen readers' side have a door each: from outside them
# only vcl/access/accessible.h and vcl/bus/bus.h are included (the tests
# and benchmarks look inside).
while IFS= read -r hit; do
    file=${hit%%:*}
    target=$(sed 's|.*#include "\([^"]*\)".*|\1|' <<< "$hit")
    case $target in
        vcl/access/accessible.h | vcl/bus/bus.h) ;;
        vcl/access/*) [[ $file == vcl/access/* ]] || wrong+=("$hit (vcl/access/ is entered by accessible.h)") ;;
        vcl/bus/*) [[ $file == vcl/bus/* ]] || wrong+=("$hit (vcl/bus/ is entered by bus.h)") ;;
    esac
done < <(includes vcl ui app)

# No loop of includes between the files of vcl/, a header and its source
# counted as one: tsort names the files of a loop.
loops=$(includes vcl | sed -n 's|^\(vcl/[^:]*\)\.[a-z]*:[0-9]*:#include "\(vcl/[^"]*\)\.h".*|\1 \2|p' |
            awk '$1 != $2' | tsort 2>&1 > /dev/null || true)
[ -z "$loops" ] || wrong+=("a loop of includes: $(grep -v 'input contains a loop' <<< "$loops" |
                               sed 's/^tsort: //' | tr '\n' ' ')")

if [ ${#wrong[@]} -gt 0 ]; then
    echo "include layers: includes against the order (${layers[*]}):" >&2
    printf '  %s\n' "${wrong[@]}" >&2
    exit 1
fi
echo "include layers: passed; vcl/ from the bottom up: ${layers[*]}"
for edge in "${!edges[@]}"; do
    echo "  $edge (${edges[$edge]})"
done | sort
