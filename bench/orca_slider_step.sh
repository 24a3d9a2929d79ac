#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# How soon a screen reader speaks a step of the window slider, and how many
# accessibility events the step puts on the bus: first with Orca having read
# only what the focus met, then after its flat review has read every node of
# the window. The program on a virtual X server with a window manager, Orca 43
# with a speech module that speaks nothing, the arrow key through xdotool;
# the time runs from the key to Orca's record of the new position.
#
#   orca_slider_step.sh PROGRAM [STEPS]
set -euo pipefail
program=$(realpath "$1")
count=${2:-10}
scripts=$(realpath "$(dirname "$0")/../tests/scripts")

if [ -z "${SLIDER_STEP_INSIDE:-}" ]; then
    export SLIDER_STEP_INSIDE=1
    exec "$scripts/accessibility_session.sh" "$0" "$@"
fi

work=$(mktemp -d)
source "$scripts/accessibility_bus.sh"
source "$scripts/orca.sh"
pids=()
trap '{ kill -9 "${pids[@]}"; wait; } 2>/dev/null; [ -n "${SLIDER_STEP_KEEP:-}" ] || rm -rf "$work"' EXIT
record_accessibility_events "$work/events"
pids+=($monitor)
openbox > "$work/openbox.log" 2>&1 &
pids+=($!)
start_orca "$work"
pids+=($orca)

"$program" 2> "$work/program.err" &
pids+=($!)
timeout 30 xdotool search --sync --onlyvisible --name "Primzahlsuche" > /dev/null
sleep 3  # Orca reads the window and the slider, which has the focus


# One arrow step, recorded as the time of the key, the phase and the new position.
position=400
step() {  # PHASE
    position=$((position + 1))
    echo "$(now) $1 $position" >> "$work/keys"
    xdotool key Right
    sleep 1
}

report() {  # PHASE TITLE
    echo "$2"
    echo "  seconds to speech: $(awk -v p="$1" '$2 == p && $4 != "-" { print $4 }' "$work/figures" | spread)"
    echo "  events on the bus: $(awk -v p="$1" '$2 == p { print $5 }' "$work/figures" | spread)"
    local silent
    silent=$(awk -v p="$1" '$2 == p && $4 == "-"' "$work/figures" | wc -l)
    [ "$silent" -eq 0 ] || echo "  not spoken within a second: $silent"
}

: > "$work/keys"
for _ in $(seq 1 "$count"); do step before; done
# Flat review reads every node of the window; leaving it returns to the slider.
xdotool key KP_Home
sleep 4
xdotool key KP_Subtract
sleep 2
for _ in $(seq 1 "$count"); do step after; done
# Orca writes its record in blocks and drops the last one when it quits: a
# few of its own commands push the steps' onto the disk.
for _ in 1 2 3 4; do xdotool key KP_Home; sleep 0.5; done
sleep 2
quit_orca

# Each step: its figures, from the record and the bus.
while read -r pressed phase value; do
    said=$(orca_said "$pressed" "$(date -d "$pressed 1 sec" +%H:%M:%S.%N | cut -c1-15)" |
        awk -v p="$value" '$2 == p { print $1; exit }')
    seconds=-
    [ -z "$said" ] || seconds=$(awk -v a="$(seconds "$pressed")" -v b="$(seconds "$said")" \
        'BEGIN { printf "%.3f", b - a }')
    events=$(awk -v from="$(date -d "$pressed" +%s.%N)" -v to="$(date -d "$pressed 1 sec" +%s.%N)" '
        /^signal/ { split($2, t, "="); if (t[2] >= from && t[2] < to) n++ }
        END { print n + 0 }' "$work/events")
    echo "$pressed $phase $value $seconds $events"
done < "$work/keys" > "$work/figures"
report before "slider step, Orca has read what the focus met:"
report after "slider step, after Orca's flat review read every node:"
