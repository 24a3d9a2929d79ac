#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# How long Orca's first flat review of a window takes: the time from the
# review key (KP_Up, "current line") to Orca's record of the line it speaks,
# each trial a review entered anew (KP_Subtract leaves it). The program and
# the same window in plain Qt (bench/peer/, the grid as 400 QLabels), each on
# a virtual X server with a window manager, Orca 43 with speech that takes a
# person's time. Also counts the keys Qt's bridge gave up on while Orca was
# busy (keyEventError): each of those reached the window instead of Orca;
# with ORCA_REVIEW_REQUESTS set, also the requests each review made of the
# window's nodes on the bus (the monitor slows the bus: its times are not
# those of a review unwatched).
#
#   [ORCA_REVIEW_SETTLE=S] [ORCA_REVIEW_ALLOWED=S] [ORCA_REVIEW_REQUESTS=1]
#       orca_review.sh PROGRAM PEER [TRIALS]
set -euo pipefail
program=$(realpath "$1")
peer=$(realpath "$2")
trials=${3:-5}
# The time a window is given to be read where the focus lands (Orca takes
# its time over the events of 400 labels), and the longest a review may
# take to be heard.
settle=${ORCA_REVIEW_SETTLE:-30}
allowed=${ORCA_REVIEW_ALLOWED:-30}
scripts=$(realpath "$(dirname "$0")/../tests/scripts")

if [ -z "${ORCA_REVIEW_INSIDE:-}" ]; then
    export ORCA_REVIEW_INSIDE=1
    exec "$scripts/accessibility_session.sh" "$0" "$@"
fi

work=$(mktemp -d)
source "$scripts/accessibility_bus.sh"
source "$scripts/orca.sh"
pids=()
trap '{ kill -9 "${pids[@]}"; wait; } 2>/dev/null; [ -n "${ORCA_REVIEW_KEEP:-}" ] || rm -rf "$work"' EXIT
openbox > "$work/openbox.log" 2>&1 &
pids+=($!)
start_orca "$work"
pids+=($orca)
# Every request made of a window's nodes on the accessibility bus, to count
# what a review asks; only when asked, as the bus then copies each message
# to the monitor and every answer comes later.
: > "$work/calls"
if [ -n "${ORCA_REVIEW_REQUESTS:-}" ]; then
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress | tr -d ' ')
    dbus-monitor --address "$address" \
        "type='method_call',path_namespace='/org/a11y/atspi/accessible'" > "$work/calls" 2>&1 &
    pids+=($!)
fi

# A window smaller than the program's shows less to review: the comparison
# would not be of the same window. The program's size is the first one met.
program_size=
refuse_smaller() {  # NAME WINDOW
    local size
    size=$(xdotool getwindowgeometry "$2" | awk '/Geometry:/ { print $2 }')
    echo "$1 window: $size"
    if [ -z "$program_size" ]; then
        program_size=$size
    elif [ "${size%x*}" -lt "${program_size%x*}" ] || [ "${size#*x}" -lt "${program_size#*x}" ]; then
        echo "orca_review: the $1 window ($size) is smaller than the program's ($program_size)" >&2
        exit 1
    fi
}

# One window: started, read by Orca where the focus lands, then reviewed
# `trials` times, each key's time noted.
measure() {  # NAME COMMAND...
    local name=$1 window
    shift
    "$@" 2> "$work/$name.err" &
    local pid=$!
    pids+=($pid)
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "Primzahlsuche" | head -n 1)
    xdotool windowactivate --sync "$window" 2> /dev/null || true
    refuse_smaller "$name" "$window"
    sleep "$settle"  # Orca reads the window and the focused control
    for _ in $(seq 1 "$trials"); do
        echo "$name $(now) $(date +%s.%N)" >> "$work/keys"
        xdotool key KP_Up
        sleep "$allowed"
        xdotool key KP_Subtract
        sleep 2
    done
    # Orca writes its record in blocks and drops the last one when it quits:
    # a few of its own commands push the trials' onto the disk.
    for _ in 1 2 3 4; do
        xdotool key KP_Home
        sleep 0.5
    done
    xdotool key KP_Subtract
    sleep 1
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
}

: > "$work/keys"
measure program "$program"
measure peer "$peer" labels
quit_orca

# Each trial: the seconds from the key to the first line Orca spoke, or -
# when it said nothing in the time allowed; then the requests made of the
# window's nodes meanwhile, and how many nodes they asked.
while read -r name pressed epoch; do
    said=$(orca_said "$pressed" "$(date -d "$pressed $allowed sec" +%H:%M:%S.%N | cut -c1-15)" |
        awk '{ print $1; exit }')
    if [ -z "$said" ]; then
        echo "$name - - -"
    else
        took=$(awk -v a="$(seconds "$pressed")" -v b="$(seconds "$said")" \
            'BEGIN { printf "%.3f", b - a }')
        asked=$(awk -v from="$epoch" -v to="$(awk -v a="$epoch" -v t="$took" 'BEGIN { printf "%.6f", a + t }')" '
            /^method call / {
                split($3, time, "="); if (time[2] < from || time[2] > to) next
                calls++; for (i = 4; i <= NF; ++i) if ($i ~ /^path=/) nodes[$i] = 1
            }
            END { n = 0; for (path in nodes) ++n; print calls + 0, n }' "$work/calls")
        echo "$name $took $asked"
    fi
done < "$work/keys" > "$work/figures"

for name in program peer; do
    echo "first flat review, $name: $(awk -v n="$name" '$1 == n && $2 != "-" { print $2 }' "$work/figures" | spread) s"
    if [ -n "${ORCA_REVIEW_REQUESTS:-}" ]; then
        echo "  requests on the bus: $(awk -v n="$name" '$1 == n && $2 != "-" { print $3 }' "$work/figures" | spread)"
        echo "  nodes asked: $(awk -v n="$name" '$1 == n && $2 != "-" { print $4 }' "$work/figures" | spread)"
    fi
    silent=$(awk -v n="$name" '$1 == n && $2 == "-"' "$work/figures" | wc -l)
    [ "$silent" -eq 0 ] || echo "  not spoken within $allowed s: $silent"
    echo "  keys Qt's bridge gave up on (keyEventError): $(grep -c keyEventError "$work/$name.err" || true)"
done
