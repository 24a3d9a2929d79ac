#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs table_change on a virtual X server with an accessibility bus and
# counts the events of the program's accessible objects that reach the bus:
# in all, and from the change of all 400 cells, a second after the start, to
# the end.
#
#   table_change.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
scripts=$(realpath "$(dirname "$0")/../../tests/scripts")
if [ -z "${TABLE_CHANGE_INSIDE:-}" ]; then
    export TABLE_CHANGE_INSIDE=1 XDG_RUNTIME_DIR=$(mktemp -d)
    trap '[ -n "${TABLE_CHANGE_KEEP:-}" ] || rm -rf "$XDG_RUNTIME_DIR"' EXIT
    xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- "$0" "$@" 2>/dev/null
    exit
fi
source "$scripts/accessibility_bus.sh"
trap stop_accessibility_bus EXIT
start_accessibility_bus
address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d ' ')
events=$XDG_RUNTIME_DIR/events
dbus-monitor --address "$address" "type='signal',interface='org.a11y.atspi.Event.Object'" \
    > "$events" 2>&1 &
monitor=$!
start=$(date +%s.%N)
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
kill "$monitor"
# The program's own objects: the registry's root tells of programs coming and going.
awk -v from="$start" '/^signal/ && !/accessible\/root;/ {
        split($2, t, "="); all++; if (t[2] - from >= 1) n++ }
    END { printf "events on the bus: %d in all, %d after 400 cells changed\n", all, n }' "$events"
