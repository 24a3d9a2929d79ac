#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a blind user hears: the program on a virtual X server with a window
# manager, Orca reading it through the accessibility bus with a speech module
# that speaks nothing, and the keys a user presses. Checks Orca's record of
# what it said (its SPEECH OUTPUT lines) after each step: the window's title,
# every tab stop, a cell's meaning in flat review, a slider step and the
# cells reviewed again, where-am-I, the title,
# the status bar and the default button (Orca+KP_Enter, once and twice), a run to 30
# started with Enter, then Esc and Alt+W. Writes the whole transcript to
# TRANSCRIPT when given.
#
#   orca_session.sh PROGRAM [TRANSCRIPT]
set -euo pipefail
program=$(realpath "$1")
transcript=${2:-}

if [ -z "${ORCA_SESSION_INSIDE:-}" ]; then
    export ORCA_SESSION_INSIDE=1
    exec "$(dirname "$0")/accessibility_session.sh" "$0" "$@"
fi

work=$(mktemp -d)
source "$(dirname "$0")/orca.sh"
pids=()
trap '{ kill -9 "${pids[@]}"; wait; } 2>/dev/null; [ -n "${ORCA_SESSION_KEEP:-}" ] || rm -rf "$work"' EXIT
openbox > "$work/openbox.log" 2>&1 &
pids+=($!)
start_orca "$work"
pids+=($orca)

# Each step: its name, when it began, then the keys.
steps=$work/steps
: > "$steps"
mark() { echo "$(date +%H:%M:%S.%N | cut -c1-15) $1" >> "$steps"; }
mark start
"$program" 2> "$work/program.err" &
program_pid=$!
pids+=($program_pid)
timeout 30 xdotool search --sync --onlyvisible --name "Primzahlsuche" > /dev/null ||
    { echo "orca session: no window appeared" >&2; exit 1; }
step() {  # NAME SECONDS_AFTER KEYS...
    local name=$1 settle=$2
    shift 2
    mark "$name"
    local key
    for key in "$@"; do
        case $key in
            # Orca's own commands: Insert held with the key, once or twice.
            orca+*x2) xdotool keydown Insert key "${key:5:-2}" key "${key:5:-2}" keyup Insert ;;
            orca+*) xdotool keydown Insert key "${key#orca+}" keyup Insert ;;
            *) xdotool key "$key" ;;
        esac
        sleep 0.25
    done
    sleep "$settle"
}
sleep 3
step tab-stops 1.5 Tab Tab Tab Tab Tab Tab
step flat-review 4 KP_Home  # the line above the slider: the grid's last row
# After a review has read every cell, a step of the slider, then the review
# again: the cells are read as they now are.
step slider-step 1.5 KP_Subtract Right
step review-again 4 KP_Home
step where-am-i 1.5 KP_Enter
step title 1.5 orca+KP_Enter
step status-bar 4 orca+KP_Enterx2
step range-to-30 1 Tab Tab Tab Tab Right Right Right Right Right Right Right Right Right Right \
    Right Right Right Right Right Right Right Right Right Right
step run 4 Return
step escape 1.5 Escape
step alt-w 2 alt+w
mark end
# Orca writes its record in blocks and drops the last one when it quits: a
# few of its own commands push what the steps above said onto the disk.
step flush 2 KP_Enter KP_Home KP_Home KP_Home KP_Home

# The program ends first, so that no key waits for Orca's answer.
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
quit_orca

# What Orca said during step NAME, a line each.
said() {
    local from to
    from=$(awk -v n="$1" '$2 == n { print $1 }' "$steps")
    to=$(awk -v n="$1" 'found { print $1; exit } $2 == n { found = 1 }' "$steps")
    orca_said "$from" "$to" | cut -d' ' -f2-
}
if [ -n "$transcript" ]; then
    while read -r _ name; do
        [ "$name" = end ] && continue
        echo "== $name"
        said "$name"
    done < "$steps" > "$transcript"
fi

failures=0
expect() {  # STEP REGEX [WHY]
    if ! said "$1" | grep -Eq -- "$2"; then
        echo "orca session, $1: Orca did not say /$2/${3:+ ($3)}; it said:" >&2
        said "$1" | sed 's/^/    /' >&2
        failures=$((failures + 1))
    fi
}
expect start '^Primzahlsuche nach dem Sieb des Eratosthenes frame\.$' "the window as a frame"
expect start '^aktuelle Anzeige scroll bar 400\.$'
for stop in 'OK push button' 'Wiederholen push button' 'Schließen push button' \
            'Untersuchungsbereich scroll bar 10' 'bisher erkannte Primzahlen text' \
            'aktuelle Anzeige scroll bar 400'; do
    expect tab-stops "^$stop\.\$"
done
expect tab-stops '^Steuer-Elemente panel\.$' "the group's caption on entering it"
expect tab-stops '^\.\.\. das Sieb des Eratosthenes panel\.$' "the group's caption on entering it"
expect flat-review '^381, noch nicht untersucht 382, noch nicht untersucht .*400, noch nicht' "a row of cells"
expect slider-step '^401$'
expect review-again '^382, außerhalb der zu untersuchenden Menge .* 401, außerhalb der zu untersuchenden Menge' "the row as it now is"
expect where-am-i '^aktuelle Anzeige scroll bar 401'
expect title '^Primzahlsuche nach dem Sieb des Eratosthenes$'
expect status-bar '^statusbar\.$'
expect status-bar '^zuletzterkannte Primzahl:$'
expect status-bar '^Default button is OK$'
expect range-to-30 '30'
expect run '^notification Lauf gestartet bis 30\.$'
expect run '^notification Primzahl (3|5|7|11|13|17|19|23|29)\.$' "a prime as it is found"
expect run '^notification Lauf beendet\.$'
expect escape '^notification angehalten\.$'
expect alt-w '^notification zurückgesetzt\.$'
# One word a tick at most, never a backlog: no more notifications than ticks.
notes=$(said run | grep -c '^notification' || true)
[ "$notes" -le 12 ] || { echo "orca session, run: $notes notifications" >&2; failures=$((failures + 1)); }
# Qt says so when a screen reader is slow to answer for a key; nothing else
# may stand on stderr.
if grep -v 'QSpiApplication::keyEventError' "$work/program.err" | grep -q .; then
    cat "$work/program.err" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "orca session: passed"
