#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The fuzzing session's own faults, each tried on it with a program that
# brings it about:
#   - a program that ends well before its window is found (the client
#     pressed Schließen on a fresh window) is started again, no false alarm;
#   - a program that never shows a window fails the session with its reason,
#     the seed to replay it and what it printed, however the kills go;
#   - the session ends its client every time (a SIGTERM ends it at once,
#     though GLib swallows a SystemExit raised in a handler) and leaves no
#     process behind.
# Where the session cannot run (no Xvfb, bus launcher, xdotool or libatspi's
# bindings) it says so and passes.
#
#   fuzz_harness_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(realpath "$(dirname "$0")")
for tool in Xvfb xdotool dbus-run-session; do
    command -v "$tool" > /dev/null || { echo "[  SKIPPED ] $tool is not installed"; exit 0; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2> /dev/null ||
    { echo "[  SKIPPED ] libatspi's Python bindings are not installed"; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "fuzz harness: $1" >&2
    [ ! -f "$work/out" ] || sed 's/^/    /' "$work/out" >&2
    failures=$((failures + 1))
}
# The walkers of this test's sessions, by the seed only they use.
seed=$((900000 + RANDOM % 99999))
walkers() { pgrep -f "tree_walker.py $seed" || true; }
session() {  # PROGRAM SECONDS: the session's status; its output in $work/out
    local status=0
    FUZZ_SEED=$seed FUZZ_WINDOW_SECONDS=5 timeout 120 "$here/fuzz_session.sh" "$1" "$2" \
        > "$work/out" 2>&1 || status=$?
    echo "$status"
}

# A program that ends at once on its first start, then is the program.
cat > "$work/ends-first" <<END
#!/bin/bash
[ -e "$work/started" ] || { touch "$work/started"; exit 0; }
exec "$program"
END
chmod +x "$work/ends-first"
status=$(session "$work/ends-first" 3)
[ "$status" -eq 0 ] || fail "a program that ended before its window failed the session ($status)"
grep -Eq 'passed, .* ([2-9]|[1-9][0-9]+) program runs' "$work/out" ||
    fail "the program that ended first was not started again"
[ -z "$(walkers)" ] || fail "a walker was left running after a session that passed"

# A program that never shows a window.
printf '#!/bin/bash\nexit 0\n' > "$work/no-window"
chmod +x "$work/no-window"
status=$(session "$work/no-window" 3)
[ "$status" -eq 1 ] || fail "a program without a window ended the session with $status, not 1"
grep -q "fuzz session: no window appeared (seed $seed, " "$work/out" ||
    fail "the session did not say why it failed, with its seed"
[ -z "$(walkers)" ] || fail "a walker was left running after a session that failed"

# The walker alone, ended by SIGTERM: it reports and ends within a second.
"$here/accessibility_session.sh" bash -c '
    "$1/tree_walker.py" 7 nothing-of-that-name > "$2/walker.out" 2>&1 &
    walker=$!
    sleep 2
    kill -TERM "$walker"
    for _ in $(seq 1 10); do kill -0 "$walker" 2> /dev/null || exit 0; sleep 0.1; done
    kill -9 "$walker"; exit 1' walker "$here" "$work" > /dev/null 2>&1 ||
    fail "the walker did not end within a second of SIGTERM"
grep -q '^tree walker: ' "$work/walker.out" || fail "the walker ended without its report"

[ "$failures" -eq 0 ] || exit 1
echo "fuzz harness: passed"
