#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a blind pupil hears through a lesson: the program on a virtual X
# server with a window manager, Orca (43 or 48) reading it through the
# accessibility bus with speech that takes a person's time (orca.sh), and the
# keys a pupil presses. Each step presses its keys and waits for what Orca
# is to say (its record is written a line at a time), never for a fixed
# time; then the record is checked step by step:
#   - the start and a Tab cycle: every tab stop with its group's name, and
#     no more than 100 characters before the first control and 60 before
#     the list; OK tells the keys of the interval and the grid;
#   - Ctrl+Minus at the interval's limit answers with the value, as do the
#     window slider at its end and Escape before any run; F1 says where the
#     sieve stands, F1 twice the keys;
#   - flat review of the grid, a slider step and the review again, where-am-I;
#     two cells and a status field under the mouse, each heard alone, the
#     field with its caption; the title, the status bar, the default button;
#   - review keys pressed while Orca is busy stay Orca's;
#   - a run to 30 started with Enter, heard to its end with the way on, then
#     Escape and Alt+W;
#   - the grid by F6 and the arrows: a row of twenty cells, each heard alone;
#     its edges, each said, and the page keys, which show the next 400;
#   - the interval by Ctrl+Plus and Ctrl+Minus; a run at 2 s a step in which
#     every prime is heard once, and F1 0.2 s before its end, which is heard
#     after the summary; a run to 2010 at 0,1 s whose end is heard within 5 s
#     of its last tick, no announcement heard out of its turn; Enter after
#     its end; a run in which Escape comes while its start is spoken and
#     Enter 0.3 s after Escape;
#   - every answer to a key said within half a second of the key, by Orca's
#     record (less the time Orca spends stopping its own speech), and none
#     replaced; each shown in braille with the same words,
#     the braille line back on the focused control once its flash is over,
#     and each cell of the grid shown in braille from its number on;
#   - the list line by line and word by word, and Alt+C;
#   - the program prints nothing.
# Writes the whole transcript, with what was heard and when, to TRANSCRIPT
# when given.
#
#   orca_session.sh PROGRAM [TRANSCRIPT]
set -Eeuo pipefail
# A command that fails ends the session, and says where: under set -e it
# would end it without a word.
trap 'echo "orca session: line $LINENO failed ($BASH_COMMAND)" >&2' ERR
program=$(realpath "$1")
transcript=${2:-}

if [ -z "${ORCA_SESSION_INSIDE:-}" ]; then
    export ORCA_SESSION_INSIDE=1
    exec "$(dirname "$0")/accessibility_session.sh" "$0" "$@"
fi

work=$(mktemp -d)
orca_major=$(orca --version 2> /dev/null | grep -oE '[0-9]+' | head -1)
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

# Each step: its name and when it began, then the keys.
steps=$work/steps
: > "$steps"
failures=0
mark() { echo "$(now) $1" >> "$steps"; }
# When each key of a step was pressed: "TIME STEP#N" for its Nth key, or
# "TIME NAME" for a key pressed alone.
keys=$work/keys
: > "$keys"
key_time() { echo "$(now) $1" >> "$keys"; }
record_line() { wc -l < "$orca_log"; }
# The mouse waits outside the window, where mouse review reads nothing.
xdotool mousemove 0 0
mark start
begun=$(record_line)
"$program" 2> "$work/program.err" &
program_pid=$!
pids+=($program_pid)
timeout 30 xdotool search --sync --onlyvisible --name "Primzahlsuche" > /dev/null ||
    { echo "orca session: no window appeared" >&2; exit 1; }
press() {  # KEY: as a pupil presses it
    case $1 in
        # Orca's own commands: Insert held with the key, once or twice.
        orca+*x2) xdotool keydown Insert key "${1:5:-2}" key "${1:5:-2}" keyup Insert ;;
        orca+*) xdotool keydown Insert key "${1#orca+}" keyup Insert ;;
        *x[0-9]*) xdotool key --repeat "${1##*x}" --delay 150 "${1%x*}" ;;
        *) xdotool key "$1" ;;
    esac
}
# A step: presses the keys, then waits until Orca says what matches UNTIL
# (at most SECONDS, 20 unless given); for UNTIL "heard:REGEX" until what
# matches has been spoken to its end, as a key would cut it short; for
# "quiet", until it has said nothing new for half a second.
heard_lines=0
wait_heard() {  # REGEX SECONDS: spoken to its end since the last such wait
    local deadline=$((SECONDS + $2))
    until tail -n +"$((heard_lines + 1))" "$spoken" | sed 's/^[^ ]* [^ ]* //' | grep -Eq -- "$1"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
    heard_lines=$(wc -l < "$spoken")
}
step() {  # NAME UNTIL [SECONDS] -- KEYS...
    local name=$1 until=$2 timeout=20 key from
    shift 2
    if [ "$1" != -- ]; then timeout=$1; shift; fi
    shift
    mark "$name"
    from=$(record_line)
    local n=0
    for key in "$@"; do
        key_time "$name#$((n += 1))"
        press "$key"
        sleep 0.2
    done
    if [ "$until" = quiet ]; then
        wait_quiet "$timeout"
    elif [ "${until#heard:}" != "$until" ]; then
        wait_heard "${until#heard:}" "$timeout" || echo "orca session, $name: waited ${timeout} s to hear /${until#heard:}/" >&2
    elif ! wait_said "$from" "$until" "$timeout"; then
        echo "orca session, $name: waited ${timeout} s for /$until/" >&2
    fi
    # A pupil listens to the end of what was said before the next key, or
    # for three seconds of a long review, and moves on.
    wait_quiet 3
}
wait_said "$begun" 'aktuelle Anzeige scroll bar' 30 || true
wait_quiet 10
# A Tab cycle, a step to each stop.
step tab-ok 'OK (push )?button' -- Tab
step tab-wiederholen 'Wiederholen (push )?button' -- Tab
step tab-schliessen 'Schließen (push )?button' -- Tab
step tab-range 'Untersuchungsbereich scroll bar 10' -- Tab
step tab-list 'bisher erkannte Primzahlen text' -- Tab
step tab-window 'aktuelle Anzeige scroll bar 400' -- Tab
step interval-limit 'Sekunden' -- ctrl+minus
step window-limit 'Anfang' -- Left
step escape-idle 'nicht gestartet' -- Escape
step summary 'Sekunden' -- F1
# The summary's flash on the braille display ends: the line shows the
# focused control again.
mark summary-flash-ends
flash_from=$(record_line)
for _ in $(seq 1 100); do
    tail -n +"$((flash_from + 1))" "$orca_log" | braille_visible |
        grep 'aktuelle Anzeige 400 scroll bar' > /dev/null && break
    sleep 0.1
done
step keys-list 'Tasten' -- F1 F1
# Orca builds its review of the whole window first: seconds on a loaded
# machine, and a key meanwhile would change what it reads.
step flat-review '^381 ' 30 -- KP_Home  # the line above the slider: the grid's last row
# After a review has read every cell, a step of the slider, then the review
# again: the cells are read as they now are.
step slider-step '^401' -- KP_Subtract Right
step review-again '^382 ' 30 -- KP_Home
step where-am-i 'aktuelle Anzeige scroll bar 401' -- KP_Enter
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
# with the others: the field is heard alone, with its caption.
field_centre() {  # INDEX: x and y of the status bar's field INDEX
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
            box = bar.queryTable().getAccessibleAt(0, int(sys.argv[1])).queryComponent().getExtents(
                pyatspi.DESKTOP_COORDS)
            print(box.x + box.width // 2, box.y + box.height // 2)
            sys.exit(0)
sys.exit(1)
END
}
mouse_to() {  # NAME UNTIL X Y
    mark "$1"
    local from
    from=$(record_line)
    xdotool mousemove "$3" "$4"
    wait_said "$from" "$2" 10 || echo "orca session, $1: waited for /$2/" >&2
    wait_quiet 10
}
# shellcheck disable=SC2046
mouse_to mouse-on-cell '^388, ' $(cell_centre 388)
# shellcheck disable=SC2046
mouse_to mouse-on-next-row '^368, ' $(cell_centre 368)
# shellcheck disable=SC2046
mouse_to mouse-on-status 'Primzahl:? 2' $(field_centre 3)
xdotool mousemove 0 0
step title 'Primzahlsuche nach dem Sieb des Eratosthenes$' -- orca+KP_Enter
step status-bar 'Millisekunden' -- orca+KP_Enterx2
step range-to-30 '^30$' 30 -- Tab Tab Tab Tab Rightx20
# Review keys while Orca builds its review of the changed window, which
# takes longer than Qt's side of the bus would wait for its answer: they
# stay Orca's.
step review-while-busy quiet 10 -- KP_Up KP_Page_Up KP_Page_Up
step leave-review 'Untersuchungsbereich scroll bar 30' -- KP_Subtract KP_Enter
step run 'heard:^Lauf beendet' 30 -- Return
step escape 'angehalten' -- Escape
step alt-w 'zurückgesetzt' -- alt+w
# The grid by keyboard: F6, a row to its end, the next row, back. The
# window shows 2 ... 401 since the slider's step.
step grid-enter '^2, ' -- F6
# A pupil steps on when the cell is heard; a key pressed sooner cuts it
# short, and Orca 48 then drops the cells in between.
mark grid-row
for number in $(seq 3 21); do
    from=$(record_line)
    press Right
    wait_said "$from" "^$number, " 10 || echo "orca session, grid-row: waited for cell $number" >&2
done
step grid-down '^41, ' -- Down
step grid-row-start 'Anfang der Zeile' -- Home Home
step grid-top 'erste Zeile' -- Up Up
step grid-first-cell 'erste Zelle' -- Left
step grid-page-down '^Anzeige 402 bis 801' -- Page_Down
step grid-page-up '^Anzeige 2 bis 401' -- Page_Up
step grid-leave 'Untersuchungsbereich scroll bar 30' -- Escape
# The interval by keyboard, each step heard with its value.
step interval-up '^0,3 Sekunden' -- ctrl+plus ctrl+plus
step interval-down '^0,1 Sekunden' -- ctrl+minus ctrl+minus
# At 2 s a step every prime is heard, once: 31, 37, 41 and 43.
step interval-to-2 '^2 Sekunden' 30 -- ctrl+plusx19
step range-to-45 '^45$' 30 -- Rightx15
# The run's end comes with its fifth tick, 10 s after the start (four
# primes at 2 s a step, then the tick that finds none): F1 0.2 s before it.
mark slow-run
heard_lines=$(wc -l < "$spoken")  # the end of this run, not of one before
key_time slow-run#1
begun_at=$(date +%s.%N)
press Return
sleep "$(awk -v b="$begun_at" -v n="$(date +%s.%N)" 'BEGIN { printf "%.3f", b + 9.8 - n }')"
key_time slow-run-f1
press F1
wait_heard '^Lauf beendet' 40 || echo "orca session, slow-run: waited 40 s to hear the end" >&2
wait_quiet 3
step interval-to-0,1 '^0,1 Sekunden' 30 -- alt+w ctrl+minusx19
# A run to 2010 at a tenth of a second, left to speak: its end is heard
# within seconds of its last tick.
step range-to-2010 '^2010$' 30 -- Page_Downx5 Leftx35
step long-run 'heard:^Lauf beendet' 90 -- Return
# The run was started after a reset while paused: its end left it paused,
# Weiter. Enter resumes it for one tick that finds nothing: its end comes
# while the answer is spoken, and is heard after it. Then the run has ended
# with STOP, where Enter clicks nothing.
step resume-after-end 'fortgesetzt' -- Return
step enter-after-end 'Wiederholen' -- Return
step reset-for-fast-run '^2410$' -- alt+w Page_Down
# Escape while the start is spoken, Enter 0.3 s after: each answered at once.
mark fast-run
heard_lines=$(wc -l < "$spoken")
key_time fast-run#1
press Return
sleep 0.6
key_time fast-run-escape
press Escape
sleep 0.3
key_time fast-run-enter
press Return
wait_heard '^Lauf beendet' 30 || echo "orca session, fast-run: waited 30 s to hear the end" >&2
wait_quiet 3
# The list, line by line.
step list-by-lines quiet 10 -- Tab Down Down Down
# Word by word across the end of a shown line: each step speaks its word.
step list-by-words quiet 10 -- ctrl+Rightx14
step alt-c quiet 5 -- alt+c
mark end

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
# The utterances heard from the start of step NAME on (a line each: when it
# began and ended, in seconds since 1970, and its text).
heard_since() {  # NAME
    local from
    from=$(date -d "$(awk -v n="$1" '$2 == n { print $1 }' "$steps")" +%s.%N)
    awk -v from="$from" '$1 >= from' "$spoken"
}
heard_text() { sed 's/^[^ ]* [^ ]* //'; }
# The characters Orca said in step NAME before what matches REGEX.
said_before() {  # NAME REGEX
    said "$1" | awk -v pattern="$2" '$0 ~ pattern { exit } { n += length($0) } END { print n + 0 }'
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

fail() {
    echo "orca session, $1" >&2
    failures=$((failures + 1))
}
expect() {  # STEP REGEX [WHY]
    if ! said "$1" | grep -Eq -- "$2"; then
        fail "$1: Orca did not say /$2/${3:+ ($3)}; it said:"
        said "$1" | cut -c1-160 | sed 's/^/    /' >&2
    fi
}
refuse() {  # STEP REGEX WHY
    if said "$1" | grep -Eq -- "$2"; then
        fail "$1: Orca said /$2/ ($3):"
        said "$1" | cut -c1-160 | sed 's/^/    /' >&2
    fi
}
at_most() {  # STEP REGEX CHARACTERS: spoken before the control
    local before
    before=$(said_before "$1" "$2")
    echo "orca session, $1: $before characters ($(awk -v n="$before" 'BEGIN { printf "%.1f", n / 15 }') s) before /$2/"
    [ "$before" -le "$3" ] || fail "$1: more than $3 characters before the control"
}
# Orca 43 and 48 differ in a few words: "push button" and "button", a
# slider's percentage, the full stop at the end.
button='(push )?button'
dot='\.?$'
expect start "^Primzahlsuche nach dem Sieb des Eratosthenes frame$dot" "the window as a frame"
expect start "^aktuelle Anzeige scroll bar 400( [0-9]+ percent)?$dot"
at_most start '^aktuelle Anzeige scroll bar' 100
expect tab-ok "^Steuer-Elemente panel$dot" "the group's caption on entering it"
expect tab-ok "^OK $button$dot"
expect tab-ok 'Strg\+Plus und Strg\+Minus ändern das Intervall, F6 führt ins Zahlenfeld, F1 sagt den Stand, Strg\+T schaltet die Töne' "OK tells the keys"
expect tab-wiederholen "^Wiederholen $button$dot"
expect tab-schliessen "^Schließen $button$dot"
expect tab-range "^Untersuchungsbereich scroll bar 10( [0-9]+ percent)?$dot"
expect tab-list "^das Sieb des Eratosthenes panel$dot" "the group's caption on entering it"
expect tab-list "^bisher erkannte Primzahlen text$dot"
at_most tab-list '^bisher erkannte Primzahlen text' 60
# Orca 48 leaves out the role of a group it has entered before.
expect tab-window "^das Management( panel)?$dot"
for stop in tab-ok tab-list tab-window; do
    refuse "$stop" 'dot dot|^\.\.\.|sicher erkannte|augenblicklich untersuchte' "a group's texts on entering it"
done
expect interval-limit '^0,1 Sekunden, kürzestes Intervall\.?$' "the limit still answers"
expect window-limit '^Anzeige 1 bis 400, Anfang\.?$' "the window slider at its end"
expect escape-idle '^nicht gestartet\. Starten mit Enter\.?$' "Escape before any run"
expect summary '^nicht gestartet, Bereich bis 10, letzte Primzahl 2, 1 gefunden, Anzeige 1 bis 400, 0,1 Sekunden\.?$' \
    "F1: where the sieve stands"
expect keys-list '^Tasten: Enter startet und setzt fort, .*F1 sagt den Stand, Strg\+T schaltet die Töne\.?$' \
    "F1 twice: the keys"
expect flat-review '^381 außerhalb, 382 außerhalb, .*400 außerhalb( |$)' "a row of cells"
expect slider-step '^401'
expect review-again '^382 außerhalb, .* 401 außerhalb( |$)' "the row as it now is"
expect where-am-i '^aktuelle Anzeige scroll bar 401'
expect mouse-on-cell '^388, außerhalb der zu untersuchenden Menge( label)?\.?$' "the cell under the mouse"
expect mouse-on-next-row '^368, außerhalb der zu untersuchenden Menge( label)?\.?$' "the cell under the mouse"
refuse mouse-on-cell '(369|389), ' "a cell under the mouse read with its row"
expect mouse-on-status '^zuletzterkannte Primzahl:? 2( label)?\.?$' "the field with its caption"
expect title '^Primzahlsuche nach dem Sieb des Eratosthenes$'
expect status-bar '^Status: Inaktiv zuletzterkannte Primzahl: 2 Untersuchungstiefe: 10 Intervallzeit: 100 Millisekunden\.$'
# Orca 48 tells a default button only inside a dialog, which this window is not.
[ "$orca_major" -ge 48 ] || expect status-bar '^Default button is OK$'
expect range-to-30 '30'
expect leave-review '^Untersuchungsbereich scroll bar 30' "review keys left the range as it was"
# What a run says is heard as it is, without a role word, with the way on.
expect run '^Lauf gestartet bis 30\. Anhalten mit Escape\.?$'
expect run '^Lauf beendet\. Wiederholen mit Alt\+W\.?$'
expect escape '^angehalten\. Weiter mit Enter\.?$'
expect alt-w '^zurückgesetzt\. Starten mit Enter\.?$'
expect grid-enter '^2, sicher erkannte Primzahl( label)?\.?$' "F6 on the first cell shown, in the legend's words"
times=$(said grid-enter | grep -cE '^2, sicher erkannte Primzahl' || true)
[ "$times" -eq 1 ] || fail "grid-enter: the first cell heard $times times"
cells=$(said grid-row | grep -oE '^[0-9]+, ' | tr -d ', ' | paste -sd' ' || true)
if [ "$cells" != "$(seq -s' ' 3 21)" ]; then
    fail "grid-row: a row of cells by Right is not each cell in turn: $cells"
    said grid-row | cut -c1-120 | sed 's/^/    /' >&2
fi
expect grid-row '^3, außerhalb der zu untersuchenden Menge( label)?\.?$' "a cell alone"
refuse grid-row '^[0-9]+, .*, [0-9]+, ' "a cell heard with others"
expect grid-down '^41, '
expect grid-row-start '^22, Anfang der Zeile\.?$' "Home at the start of a row"
expect grid-top '^2, erste Zeile\.?$' "Up on the top row"
expect grid-first-cell '^2, erste Zelle\.?$' "Left on the first cell"
expect grid-page-down '^Anzeige 402 bis 801\.?$' "Page Down in the grid: the next 400 numbers"
expect grid-page-up '^Anzeige 2 bis 401\.?$' "Page Up in the grid: the 400 before"
expect grid-leave '^Untersuchungsbereich scroll bar 30' "Escape back to where the pupil was"
expect interval-up '^0,3 Sekunden\.?$' "the interval stepped by Ctrl+Plus"
expect interval-down '^0,1 Sekunden\.?$' "the interval stepped by Ctrl+Minus"
for prime in 31 37 41 43; do
    times=$(heard_since slow-run | heard_text | grep -cE "^Primzahl $prime\.?\$" || true)
    [ "$times" -eq 1 ] || fail "slow-run: Primzahl $prime heard $times times at 2 s a step"
done
# STOP still reads Weiter after the reset made while paused: Enter, not
# Escape, is what the button takes, and the start names no key.
expect slow-run '^Lauf gestartet bis 45\.?$'
expect long-run '^Lauf gestartet bis 2010\.?$'
expect long-run '^Primzahl [0-9]+\.?$' "a prime now and then"
expect long-run '^Lauf beendet\. Wiederholen mit Alt\+W\.?$'
expect slow-run '^Lauf läuft, Bereich bis 45, letzte Primzahl 43, 14 gefunden, Anzeige 2 bis 401, 2 Sekunden\.?$' \
    "F1 0.2 s before the run's end"
expect resume-after-end '^fortgesetzt\. Anhalten mit Escape\.?$'
expect enter-after-end '^Lauf beendet\. Wiederholen mit Alt\+W\.?$' "Enter after the run's end"
expect fast-run '^angehalten\. Weiter mit Enter\.?$' "Escape while the start is spoken"
expect fast-run '^fortgesetzt\. Anhalten mit Escape\.?$' "Enter 0.3 s after Escape"
# The end of a run is heard, also when it comes while an answer is spoken:
# after the summary F1 asked for, after the answer that resumed the run.
heard_after() {  # STEP FIRST THEN: THEN heard to its end after FIRST began
    heard_since "$1" | heard_text_with_times | awk -v first="$2" -v then="$3" '
        first_at == "" && $0 ~ first { first_at = $1 }
        first_at != "" && $0 ~ then { found = 1 }
        END { exit !found }'
}
heard_text_with_times() { sed 's/^\([^ ]*\) [^ ]* /\1 /'; }
heard_after slow-run 'Lauf läuft, Bereich' 'Lauf beendet' ||
    fail "slow-run: the end was not heard after the summary"
heard_after resume-after-end 'fortgesetzt' 'Lauf beendet' ||
    fail "resume-after-end: the end was not heard after the answer"
heard_after fast-run 'fortgesetzt' 'Lauf beendet' ||
    fail "fast-run: the end was not heard after the answer"
# When the first of Orca's lines of a kind (speech_lines, braille_lines) at
# or after FROM matched REGEX; nothing where none did.
first_after() {  # LINES FROM REGEX
    # Read to its end: a reader that stops early breaks the pipe.
    "$1" "$orca_log" | awk -v from="$2" -v pattern="$3" '
        !found && $1 >= from { at = $1; sub(/^[^ ]* /, ""); if ($0 ~ pattern) { print at; found = 1 } }'
}
# From a key to its answer, less the time Orca spent stopping its own speech.
seconds_between() {  # KEY ANSWER
    awk -v a="$(seconds "$1")" -v b="$(seconds "$2")" -v stop="$(orca_interrupting "$1" "$2")" \
        'BEGIN { printf "%.2f", b - a - stop }'
}
# Every answer to a key is said within half a second of the key, by Orca's
# record; being said at all, none was replaced. And it is shown in braille
# with the same words, as a flash, as soon.
answered() {  # KEY REGEX: the key as the key times name it, what answers it
    local pressed said_at shown_at late
    pressed=$(awk -v k="$1" '$2 == k { print $1; exit }' "$keys")
    [ -n "$pressed" ] || { fail "$1: no such key was pressed"; return; }
    said_at=$(first_after speech_lines "$pressed" "$2")
    if [ -z "$said_at" ]; then
        fail "$1: no answer /$2/ after the key"
        return
    fi
    late=$(seconds_between "$pressed" "$said_at")
    answers+=("$late")
    awk -v l="$late" 'BEGIN { exit !(l <= 0.5) }' || fail "$1: /$2/ said $late s after the key"
    shown_at=$(first_after braille_lines "$pressed" "$2")
    if [ -z "$shown_at" ]; then
        fail "$1: /$2/ was not shown in braille"
        return
    fi
    late=$(seconds_between "$pressed" "$shown_at")
    awk -v l="$late" 'BEGIN { exit !(l <= 0.5) }' || fail "$1: /$2/ shown in braille $late s after the key"
}
# The braille view during step NAME, a line each.
shown() {
    local from to
    from=$(awk -v n="$1" '$2 == n { print $1 }' "$steps")
    to=$(awk -v n="$1" 'found { print $1; exit } $2 == n { found = 1 }' "$steps")
    braille_visible "$orca_log" | awk -v from="$from" -v to="$to" '$1 >= from && $1 < to' | cut -d' ' -f2-
}
# A flash ends with the focused control on the braille line again.
[ -n "$(shown summary-flash-ends | grep -E '^aktuelle Anzeige 400 scroll bar$' || true)" ] ||
    fail "summary-flash-ends: the braille line did not come back to the focused slider"
# Each cell the arrows reach is shown in braille from its number on, whatever
# its colour, within the view.
cells_shown=$(shown grid-row | grep -cE '^[0-9]+, (sicher|außerhalb|Element)' || true)
[ "$cells_shown" -ge 19 ] || {
    fail "grid-row: $cells_shown of 19 cells shown in braille from their number on:"
    shown grid-row | sed 's/^/    /' >&2
}
shown grid-enter | grep -E '^2, sicher erkannte Primzahl' > /dev/null ||
    fail "grid-enter: the first cell is not shown in braille from its number on"
# What a run says in the long run, shown in braille as it is said.
for words in '^Lauf gestartet bis 2010' '^Primzahl [0-9]+$' '^Lauf beendet[.] Wiederholen mit Alt[+]W$'; do
    braille_lines "$orca_log" | awk -v from="$(awk '$2 == "long-run" { print $1 }' "$steps")" '$1 >= from' |
        cut -d' ' -f2- | grep -E -- "$words" > /dev/null || fail "long-run: /$words/ not shown in braille"
done
answers=()
answered interval-limit#1 '^0,1 Sekunden, kürzestes Intervall'
answered window-limit#1 '^Anzeige 1 bis 400, Anfang'
answered escape-idle#1 '^nicht gestartet'
answered summary#1 '^nicht gestartet, Bereich'
answered keys-list#2 '^Tasten'
answered run#1 '^Lauf gestartet bis 30'
answered escape#1 '^angehalten'
answered alt-w#1 '^zurückgesetzt'
answered grid-top#2 '^2, erste Zeile'
answered grid-first-cell#1 '^2, erste Zelle'
answered grid-page-down#1 '^Anzeige 402'
answered interval-up#1 '^0,2 Sekunden'
answered interval-up#2 '^0,3 Sekunden'
answered slow-run#1 '^Lauf gestartet bis 45'
answered slow-run-f1 '^Lauf läuft, Bereich bis 45'
answered resume-after-end#1 '^fortgesetzt'
answered enter-after-end#1 '^Lauf beendet'
answered fast-run#1 '^Lauf gestartet bis 2410'
answered fast-run-escape '^angehalten[.] Weiter mit Enter'
answered fast-run-enter '^fortgesetzt[.] Anhalten mit Escape'
echo "orca session: ${#answers[@]} answers to keys said after $(printf '%s\n' "${answers[@]}" | spread) s"
# Nothing heard out of its turn: the run's start first, then primes that
# only grow, then the end, and nothing of an earlier run.
order=$(heard_since long-run | heard_text | awk '
    /^Lauf gestartet bis 2010/ { started = 1; next }
    /^Primzahl [0-9]+\.?$/ { p = $2 + 0; if (!started || p <= last || p > 2010) { print "out of turn: " $0; exit } last = p; next }
    /^Lauf beendet/ { if (!started) print "the end before the start"; exit }')
[ -z "$order" ] || fail "long-run: $order"
expect list-by-lines "^bisher erkannte Primzahlen text$dot"
words=$(said list-by-words | grep -cE '^[0-9]+$' || true)
distinct=$({ said list-by-words | grep -E '^[0-9]+$' || true; } | sort -u | wc -l)
if [ "$words" -lt 14 ] || [ "$distinct" -ne "$words" ]; then
    fail "list-by-words: 14 word steps spoke $words words, $distinct of them distinct:"
    said list-by-words | sed 's/^/    /' >&2
fi
if said list-by-lines | awk '/^[0-9 ]+$/ && length($0) > 80 { found = 1 } END { exit !found }'; then
    fail "list-by-lines: a line of the list was read as more than one line:"
    said list-by-lines | cut -c1-120 | sed 's/^/    /' >&2
fi
refuse alt-c '^(notification)?\.?$' "an empty announcement after the window closed"
# The end of the long run is heard within 5 s of its last tick (the last
# change of the list it told of), though speech takes its time.
ended=$(heard_since long-run | awk '/ Lauf beendet/ { print $1; exit }')
last_tick=$(awk -v end="$ended" '/^signal.*member=TextChanged/ {
        split($2, time, "=")
        if (end == "" || time[2] < end) t = time[2]
    } END { print t }' "$work/events")
if [ -z "$ended" ] || [ -z "$last_tick" ]; then
    fail "long-run: the run's end was not heard (last tick at ${last_tick:-?})"
else
    gap=$(awk -v a="$last_tick" -v b="$ended" 'BEGIN { printf "%.1f", b - a }')
    echo "orca session: the end heard $gap s after the last tick"
    awk -v g="$gap" 'BEGIN { exit !(g <= 5) }' || fail "long-run: the end heard $gap s after the last tick"
fi
# Nothing may stand on stderr: neither Qt's word that it stopped waiting for
# Orca's answer for a key (keyEventError), nor one of a late answer
# ("no queued key"), nor a warning of Qt's bridge.
if [ -n "$(program_errors "$work/program.err")" ]; then
    program_errors "$work/program.err" | sort | uniq -c | sort -rn | head -20 >&2
    fail "the program wrote to stderr"
fi
[ "$failures" -eq 0 ] || exit 1
echo "orca session: passed"
