#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a blind user hears: the program on a virtual X server with a window
# manager, Orca reading it through the accessibility bus with speech that
# takes a person's time, and the keys a user presses. Checks Orca's record of
# what it said (its SPEECH OUTPUT lines) after each step: the window's title,
# every tab stop, a cell's meaning in flat review, a slider step and the
# cells reviewed again, where-am-I, two cells and a status field under the
# mouse, the title, the status bar and the default button (Orca+KP_Enter,
# once and twice), a run to 30 started with Enter, then Esc and Alt+W; the
# interval by Ctrl+Plus and Ctrl+Minus, a run to 2000 whose end must be
# heard within 5 s of its last tick, the list line by line and word by word, and Alt+C;
# review keys pressed while Orca is busy do not reach the window, and the
# program prints nothing (no key that Qt stopped waiting for). Speech
# takes a person's time (orca.sh). Writes the whole transcript, with what
# was heard and when, to TRANSCRIPT when given.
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
source "$(dirname "$0")/accessibility_bus.sh"
pids=()
trap '{ kill -9 "${pids[@]}"; wait; } 2>/dev/null; [ -n "${ORCA_SESSION_KEEP:-}" ] || rm -rf "$work"' EXIT
openbox > "$work/openbox.log" 2>&1 &
pids+=($!)
start_orca "$work"
pids+=($orca)
# When the program told of what, to the hundredth of a second.
record_accessibility_events "$work/events"
pids+=($monitor)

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
            *x[0-9]*) xdotool key --repeat "${key##*x}" --delay 150 "${key%x*}" ;;
            *) xdotool key "$key" ;;
        esac
        sleep 0.25
    done
    sleep "$settle"
}
sleep 3
step tab-stops 1.5 Tab Tab Tab Tab Tab Tab
# Orca builds its review of the whole window first: seconds on a loaded
# machine, and a key meanwhile would change what it reads.
step flat-review 8 KP_Home  # the line above the slider: the grid's last row
# After a review has read every cell, a step of the slider, then the review
# again: the cells are read as they now are.
step slider-step 1.5 KP_Subtract Right
step review-again 8 KP_Home
step where-am-i 1.5 KP_Enter
# The mouse on a cell, then on one of the next row: each is heard alone.
cell_centre() {  # NUMBER: x and y of the cell that shows it, on the screen
    /usr/bin/python3 - "$1" <<'END'
import sys, pyatspi
def tables(node):
    for child in node:
        if child is None:
            continue
        if "Table" in pyatspi.listInterfaces(child):
            yield child.queryTable()
        yield from tables(child)
def cells(node):  # a table's cells are found by row and column, not walked
    for table in tables(node):
        for row in range(table.nRows):
            for column in range(table.nColumns):
                cell = table.getAccessibleAt(row, column)
                if cell.name.startswith(sys.argv[1] + ","):
                    yield cell
for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.name == "primzahlsuche":
        for cell in cells(application):
            box = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(box.x + box.width // 2, box.y + box.height // 2)
            sys.exit(0)
sys.exit(1)
END
}
# The mouse on a field of the status bar, which a review reads as one line
# with the others: the field is heard alone.
field_centre() {  # TEXT: x and y of the status bar's field that shows it
    /usr/bin/python3 - "$1" <<'END'
import sys, pyatspi
def bars(node):
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_STATUS_BAR:
            yield child
        yield from bars(child)
for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.name == "primzahlsuche":
        for bar in bars(application):
            text = bar[0].queryText()
            at = text.getText(0, -1).find(sys.argv[1])
            if at >= 0:
                x, y, width, height = text.getCharacterExtents(at, pyatspi.DESKTOP_COORDS)
                print(x + width // 2, y + height // 2)
                sys.exit(0)
sys.exit(1)
END
}
mark mouse-on-cells
for number in 388 368; do
    # shellcheck disable=SC2046
    xdotool mousemove $(cell_centre "$number")
    sleep 2
done
mark mouse-on-status
# shellcheck disable=SC2046
xdotool mousemove $(field_centre Inaktiv)
sleep 2
step title 1.5 orca+KP_Enter
step status-bar 4 orca+KP_Enterx2
step range-to-30 1 Tab Tab Tab Tab Right Right Right Right Right Right Right Right Right Right \
    Right Right Right Right Right Right Right Right Right Right
# Review keys while Orca builds its review of the changed window, which
# takes longer than Qt's side of the bus would wait for its answer: they
# stay Orca's.
step review-while-busy 8 KP_Up KP_Page_Up KP_Page_Up
step leave-review 3 KP_Subtract KP_Enter
step run 4 Return
step escape 1.5 Escape
step alt-w 2 alt+w
# The interval by keyboard, each step heard with its value.
step interval-up 2 ctrl+plus ctrl+plus
step interval-down 2 ctrl+minus ctrl+minus
# A run to 2000 at a tenth of a second, left to speak: its end is heard
# within seconds of its last tick.
step range-to-2000 1 Page_Downx5 Leftx30
step long-run 36 Return
# The list, line by line.
step list-by-lines 3 Tab Down Down Down
# Word by word across the end of a shown line: each step speaks its word.
step list-by-words 3 ctrl+Rightx14
step alt-c 3 alt+c
mark end
# Orca writes its record in blocks and drops the last one when it quits: a
# few of its own commands push what the steps above said onto the disk.
step flush 2 KP_Enter KP_Home KP_Home KP_Home KP_Home

# The program ends first, so that no key waits for Orca's answer.
kill "$program_pid" 2>/dev/null || true  # Alt+C may have ended it
wait "$program_pid" 2>/dev/null || true
quit_orca

# What Orca said during step NAME, a line each.
said() {
    local from to
    from=$(awk -v n="$1" '$2 == n { print $1 }' "$steps")
    to=$(awk -v n="$1" 'found { print $1; exit } $2 == n { found = 1 }' "$steps")
    orca_said "$from" "$to" | cut -d' ' -f2-
}
# When the first utterance heard after the long run's start that matches
# REGEX began, in seconds since 1970 (the steps note the time of day).
heard_at() {  # REGEX
    local from
    from=$(date -d "$(awk '$2 == "long-run" { print $1 }' "$steps")" +%s.%N)
    awk -v from="$from" -v pattern="$1" '$1 >= from && substr($0, index($0, $3)) ~ pattern { print $1; exit }' "$spoken"
}
if [ -n "$transcript" ]; then
    {
        while read -r _ name; do
            [ "$name" = end ] && continue
            echo "== $name"
            said "$name"
        done < "$steps"
        echo "== heard, with the time each utterance began and ended (seconds after the start)"
        origin=$(date -d "$(awk '$2 == "start" { print $1 }' "$steps")" +%s.%N)
        awk -v o="$origin" '{ t = $0; sub(/^[^ ]* [^ ]* /, "", t); printf "%7.2f %7.2f %s\n", $1 - o, $2 - o, t }' "$spoken"
    } > "$transcript"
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
expect flat-review '^381 offen, 382 offen, .*400 offen( |$)' "a row of cells"
expect slider-step '^401$'
expect review-again '^382 außerhalb, .* 401 außerhalb( |$)' "the row as it now is"
expect where-am-i '^aktuelle Anzeige scroll bar 401'
expect mouse-on-cells '^388, außerhalb der zu untersuchenden Menge label\.$' "the cell under the mouse"
expect mouse-on-cells '^368, außerhalb der zu untersuchenden Menge label\.$' "the cell under the mouse"
expect mouse-on-status '^Inaktiv( label)?\.?$' "the status bar's field under the mouse"
if said mouse-on-cells | grep -Eq '(369|389), '; then
    echo "orca session, mouse-on-cells: a cell under the mouse was read with its row:" >&2
    said mouse-on-cells | cut -c1-120 | sed 's/^/    /' >&2
    failures=$((failures + 1))
fi
expect title '^Primzahlsuche nach dem Sieb des Eratosthenes$'
expect status-bar '^statusbar\.$'
expect status-bar '^Status: Inaktiv zuletzterkannte Primzahl: 2 Untersuchungstiefe: 10 Intervallzeit: 100 Millisekunden\.$'
expect status-bar '^Default button is OK$'
expect range-to-30 '30'
expect leave-review '^Untersuchungsbereich scroll bar 30' "review keys left the range as it was"
# What a run says is heard as it is, without a role word.
expect run '^Lauf gestartet bis 30\.$'
expect run '^Lauf beendet\.$'
expect escape '^angehalten\.$'
expect alt-w '^zurückgesetzt\.$'
expect interval-up '^0,3 Sekunden\.$' "the interval stepped by Ctrl+Plus"
expect interval-down '^0,1 Sekunden\.$' "the interval stepped by Ctrl+Minus"
expect long-run '^Lauf gestartet bis 2000\.$'
expect long-run '^Primzahl [0-9]+\.$' "a prime now and then"
expect long-run '^Lauf beendet\.$'
expect list-by-lines '^bisher erkannte Primzahlen text'
words=$(said list-by-words | grep -cE '^[0-9]+$' || true)
distinct=$({ said list-by-words | grep -E '^[0-9]+$' || true; } | sort -u | wc -l)
if [ "$words" -lt 14 ] || [ "$distinct" -ne "$words" ]; then
    echo "orca session, list-by-words: 14 word steps spoke $words words, $distinct of them distinct:" >&2
    said list-by-words | sed 's/^/    /' >&2
    failures=$((failures + 1))
fi
if said list-by-lines | awk '/^[0-9 ]+$/ && length($0) > 80 { found = 1 } END { exit !found }'; then
    echo "orca session, list-by-lines: a line of the list was read as more than one line:" >&2
    said list-by-lines | cut -c1-120 | sed 's/^/    /' >&2
    failures=$((failures + 1))
fi
if said alt-c | grep -Eq '^(notification)?\.?$'; then
    echo "orca session, alt-c: an empty announcement was spoken after the window closed" >&2
    failures=$((failures + 1))
fi
# The end of the long run is heard within 5 s of its last tick (the last
# change of the list it told of), though speech takes its time.
ended=$(heard_at '^Lauf beendet')
last_tick=$(awk -v end="$ended" '/^signal.*member=TextChanged/ {
        split($2, time, "=")
        if (end == "" || time[2] < end) t = time[2]
    } END { print t }' "$work/events")
if [ -z "$ended" ] || [ -z "$last_tick" ]; then
    echo "orca session, long-run: the run's end was not heard (last tick at ${last_tick:-?})" >&2
    failures=$((failures + 1))
elif ! awk -v a="$last_tick" -v b="$ended" 'BEGIN { printf "orca session: the end heard %.1f s after the last tick\n", b - a; exit !(b - a <= 5) }'; then
    failures=$((failures + 1))
fi
# Nothing may stand on stderr: neither Qt's word that it stopped waiting for
# Orca's answer for a key (keyEventError), nor one of a late answer
# ("no queued key"). Keys wait for Orca as long as it takes.
if grep -q . "$work/program.err"; then
    cat "$work/program.err" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "orca session: passed"
