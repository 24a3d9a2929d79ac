#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Drives the program on a virtual X server with the xcb platform and real
# input: a run, Wiederholen, a range change, a second run, then Alt+C. Passes
# when the program ends by itself with status 0 and says nothing on stderr
# (a sanitizer build reports there and exits non-zero).
#
#   xcb_session.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
# The leaks of libraries that are not ours are known; see the file.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(realpath "$(dirname "$0")/../lsan.supp"):print_suppressions=0}

if [ -z "${XCB_SESSION_INSIDE:-}" ]; then
    export XCB_SESSION_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1600x1000x24 -dpi 96" "$0" "$program"
fi

export QT_QPA_PLATFORM=xcb
errors=$(mktemp)
XDG_RUNTIME_DIR=$(mktemp -d)  # Qt warns without one
export XDG_RUNTIME_DIR
trap 'rm -rf "$errors" "$XDG_RUNTIME_DIR"' EXIT
"$program" 2>"$errors" &
pid=$!

fail() {
    echo "xcb session: $1" >&2
    kill "$pid" 2>/dev/null || true
    cat "$errors" >&2
    exit 1
}

window=$(timeout 30 xdotool search --sync --onlyvisible --name "Primzahlsuche" | head -1) ||
    fail "no window appeared"
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y of the client area

key() { xdotool key --delay 50 "$@"; sleep 0.3; }
# A click into the range slider's trough right of its thumb: one page up.
range_page_up() { xdotool mousemove --sync $((X + 1092)) $((Y + 728)) click 1; sleep 0.3; }

key Return         # OK: a run to 10, a tick every 0.1 s
sleep 2
key alt+w          # Wiederholen
range_page_up
range_page_up      # range 810
xdotool windowfocus --sync "$window"
key Return         # a second run
sleep 2
key Escape         # pause it
key alt+c          # Schließen

for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end on Alt+C"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
[ -s "$errors" ] && fail "it wrote to stderr"
echo "xcb session: passed"
