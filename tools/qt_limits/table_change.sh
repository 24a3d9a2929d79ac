#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs table_change on a virtual X server with an accessibility bus
# (accessibility_session.sh) and counts the events of the program's accessible objects that reach the bus:
# in all, and from the change of all 400 cells, a second after the start, to
# the end.
#
#   table_change.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
scripts=$(realpath "$(dirname "$0")/../../tests/scripts")
if [ -z "${TABLE_CHANGE_INSIDE:-}" ]; then
    export TABLE_CHANGE_INSIDE=1
    exec "$scripts/accessibility_session.sh" "$0" "$@"
fi
source "$scripts/accessibility_bus.sh"
events=$(mktemp)
trap 'rm -f "$events"' EXIT
record_accessibility_events "$events"
start=$(date +%s.%N)
"$program"
kill "$monitor"
# The program's own objects: the registry's root tells of programs coming and going.
awk -v from="$start" '/^signal/ && !/accessible\/root;/ {
        split($2, t, "="); all++; if (t[2] - from >= 1) n++ }
    END { printf "events on the bus: %d in all, %d after 400 cells changed\n", all, n }' "$events"
