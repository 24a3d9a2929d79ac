#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays a seeded random sequence of real input at the program on a virtual X
# server for about a minute: clicks of every button in and around the window,
# drags, the keys that matter, typing, the clipboard keys, window resizes,
# and Alt+C, after which the program starts again. Nothing owns the
# clipboard or the selection when each run starts. Meanwhile a client on the
# accessibility bus walks the window's tree and sends it random requests,
# out-of-range ones among them (tree_walker.py). Fails on a crash, a
# sanitizer report, a hang (of the window, or of an answer to the client),
# an error box or any line on stderr, and says which seed replays it. The
# session runs at the scale QT_SCALE_FACTOR gives.
#
#   fuzz_session.sh PROGRAM [SECONDS]      FUZZ_SEED=N replays a session;
#                                          FUZZ_WINDOW_SECONDS=N waits N s
#                                          (30) for a window
set -euo pipefail
program=$(realpath "$1")
seconds=${2:-60}
seed=${FUZZ_SEED:-$(( $(date +%s) % 1000000 ))}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(realpath "$(dirname "$0")/../lsan.supp"):print_suppressions=0}

here=$(dirname "$0")
source "$here/accessibility_bus.sh"
if [ -z "${FUZZ_SESSION_INSIDE:-}" ]; then
    export FUZZ_SESSION_INSIDE=1 FUZZ_SEED=$seed
    # A virtual X server with an accessibility bus of the session's own.
    exec "$here/accessibility_session.sh" "$0" "$program" "$seconds"
fi

work=$(mktemp -d)
pid=
walker=
# Ends a process that may have ended already, and waits for it, at most 5 s
# before it is killed: under set -e a kill that fails must not end the
# session before it has said why.
finish() {  # PID
    [ -n "$1" ] || return 0
    kill "$1" 2> /dev/null || true
    for _ in $(seq 1 50); do
        kill -0 "$1" 2> /dev/null || break
        sleep 0.1
    done
    kill -9 "$1" 2> /dev/null || true
    wait "$1" 2> /dev/null || true
}
trap 'finish "$pid"; finish "$walker"; rm -rf "$work"' EXIT
RANDOM=$seed
actions=0
runs=0

fail() {
    echo "fuzz session: $1 (seed $seed, action $actions, run $runs; replay with FUZZ_SEED=$seed)" >&2
    finish "$pid"
    pid=
    tail -n 40 "$work/actions" >&2 2> /dev/null || true
    cat "$work/errors" "$work/walker.err" >&2 2>/dev/null || true
    exit 1
}

# The client stops only with its reason: an answer that did not come.
walker_stopped() {
    [ -n "$walker" ] && ! kill -0 "$walker" 2>/dev/null
}

# The program as a user starts it; the clipboard and the selection are
# owned by no one (the last run that owned them has ended). The client may
# press Schließen on a window before its first action: a program that ended
# well before its window was found is started again.
start() {
    local deadline=$((SECONDS + ${FUZZ_WINDOW_SECONDS:-30}))
    while :; do
        runs=$((runs + 1))
        "$program" 2>"$work/errors" &
        pid=$!
        window=
        until [ -n "$window" ] || ! kill -0 "$pid" 2> /dev/null; do
            [ "$SECONDS" -lt "$deadline" ] || fail "no window appeared"
            window=$(xdotool search --onlyvisible --pid "$pid" --name "Primzahlsuche" 2> /dev/null |
                head -1) || true
            [ -n "$window" ] || sleep 0.1
        done
        [ -z "$window" ] || break
        ended || true
        [ "$SECONDS" -lt "$deadline" ] || fail "no window appeared"
    done
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
}

# Whether the program ended; fails unless it ended well.
ended() {
    kill -0 "$pid" 2>/dev/null && return 1
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    [ -z "$(program_errors "$work/errors")" ] || fail "the program wrote to stderr"
    return 0
}

# An error box is a window of the program's own besides its main window.
check_no_error_box() {
    local other
    for other in $(xdotool search --onlyvisible --pid "$pid" --name "." 2>/dev/null); do
        [ "$other" = "$window" ] && continue
        [ "$(xdotool getwindowname "$other")" = "primzahlsuche" ] || continue
        xprop -id "$other" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || continue
        import -window "$other" "$work/box.png" 2>/dev/null && cp "$work/box.png" /tmp/fuzz-box.png
        fail "an error box showed"
    done
    return 0
}

pick() { echo $((RANDOM % $1)); }
keys=(Return Escape Tab shift+Tab alt+w Left Right Up Down Prior Next Home End
      ctrl+a ctrl+c ctrl+v ctrl+x ctrl+z shift+Insert space BackSpace Delete)

act() {
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || return 0
    # xdotool takes a negative coordinate for an option: the screen starts at 0.
    local x=$((X - 40 + $(pick $((WIDTH + 80))))) y=$((Y - 40 + $(pick $((HEIGHT + 80)))))
    x=$((x < 0 ? 0 : x)) y=$((y < 0 ? 0 : y))
    local x2=$((x + $(pick 300) - 150)) y2=$((y + $(pick 300) - 150))
    x2=$((x2 < 0 ? 0 : x2)) y2=$((y2 < 0 ? 0 : y2))
    local action
    case $(pick 60) in
        [0-9]) action="mousemove --sync $x $y click 1" ;;
        1[0-2]) action="mousemove --sync $x $y click 2" ;;
        1[3-4]) action="mousemove --sync $x $y click 3" ;;
        15) action="mousemove --sync $x $y click --repeat 2 1" ;;
        1[6-8]) action="mousemove --sync $x $y mousedown 1 mousemove --sync $x2 $y2 mouseup 1" ;;
        19) action="mousemove --sync $x $y mousedown 2 mousemove --sync $((x + $(pick 100))) $y mouseup 2" ;;
        2[0-1]) action="windowsize $window $((300 + $(pick 1300))) $((200 + $(pick 800)))" ;;
        2[2-4]) action="type --delay 20 $(pick 32768)\\ " ;;
        25) action="key --delay 20 alt+c" ;;
        *) action="key --delay 20 ${keys[$(pick ${#keys[@]})]}" ;;
    esac
    actions=$((actions + 1))
    echo "$actions: $action" >> "$work/actions"
    eval "xdotool $action" 2>/dev/null || true
    sleep 0.0$(pick 8)
}

echo "fuzz session: seed $seed, about $seconds s, scale ${QT_SCALE_FACTOR:-1}"
"$here/tree_walker.py" "$seed" > "$work/walker.out" 2> "$work/walker.err" &
walker=$!
start
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
    act
    walker_stopped && fail "the screen reader's client stopped"
    if ended; then
        start
        continue
    fi
    [ $((actions % 25)) -eq 0 ] && check_no_error_box
done

# The session ends as a user ends it: menus closed, then Alt+C. A window
# that the last action was closing is gone already; the program must then
# end by itself.
check_no_error_box
xdotool key Escape key Escape
if xdotool windowactivate --sync "$window" 2>/dev/null ||
    xdotool windowfocus --sync "$window" 2>/dev/null; then
    xdotool key alt+c
fi
for _ in $(seq 1 100); do
    ended && break
    sleep 0.1
done
[ -n "$pid" ] && fail "the program did not end on Alt+C: it hangs"
walker_stopped && fail "the screen reader's client stopped"
finish "$walker"
walker=
echo "fuzz session: passed, seed $seed, $actions actions, $runs program runs, $seconds s;" \
    "$(sed 's/^tree walker: //' "$work/walker.out")"
