#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a run sounds like, as heard: a PulseAudio server of the session's own
# with a null sink, whose monitor is recorded (parec) while the program, on
# an X server and an accessibility bus of its own where the desktop says a
# screen reader runs (as Orca says it), plays a run to 100 at a tenth of a
# second a step, driven by real keys. Then checks the recording
# (tones_heard.py):
#   - one chime for each prime the run recorded, 24, each higher than the
#     last, the steps' chimes a tenth of a second or so apart;
#   - in a second run, nothing after Escape paused it, nor after Ctrl+T
#     turned the tones off and Enter resumed it;
#   - the answers to those keys told a screen reader within 0.3 s, as
#     without sound: the tones hold nothing up.
# Where PulseAudio or its tools are not installed it says so and passes.
#
#   sound_session.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(realpath "$(dirname "$0")")
for tool in pulseaudio parec xdotool; do
    command -v "$tool" > /dev/null || { echo "[  SKIPPED ] $tool is not installed"; exit 0; }
done
if [ -z "${SOUND_SESSION_INSIDE:-}" ]; then
    export SOUND_SESSION_INSIDE=1
    exec "$here/accessibility_session.sh" "$0" "$@"
fi

work=$(mktemp -d)
pids=()
trap '{ kill "${pids[@]}"; wait; } 2> /dev/null; [ -n "${SOUND_SESSION_KEEP:-}" ] || rm -rf "$work"' EXIT
fail() {
    echo "sound session: $1" >&2
    [ ! -s "$work/program.err" ] || { echo "the program wrote:" >&2; cat "$work/program.err" >&2; }
    exit 1
}
now() { date +%s.%N; }
# Waits until COMMAND succeeds, at most SECONDS.
wait_for() {  # SECONDS COMMAND...
    local deadline
    deadline=$(awk -v s="$1" -v n="$(now)" 'BEGIN { printf "%.3f", n + s }')
    shift
    until "$@"; do
        awk -v d="$deadline" -v n="$(now)" 'BEGIN { exit !(n < d) }' || return 1
        sleep 0.05
    done
}

# The session's sound server (accessibility_session.sh gave it a runtime
# folder of its own), its null sink recorded from its monitor.
pulseaudio --daemonize=no --exit-idle-time=-1 -n --disable-shm \
    --load="module-null-sink sink_name=null rate=44100" --load=module-native-protocol-unix \
    > "$work/pulseaudio.log" 2>&1 &
pids+=($!)
wait_for 10 pactl info > /dev/null 2>&1 || fail "the sound server did not start"
parec --device=null.monitor --format=s16le --rate=44100 --channels=1 --latency-msec=10 \
    > "$work/recording.raw" &
pids+=($!)
# How far the recording has come, in seconds: where something happens now.
# (The recording begins a while after parec starts, and goes on at the
# sink's pace from then on.)
at() { awk -v b="$(stat -c %s "$work/recording.raw")" 'BEGIN { printf "%.3f", b / 88200 }'; }
recording() { [ "$(stat -c %s "$work/recording.raw")" -gt 8820 ]; }
wait_for 10 recording || fail "the sink's monitor was not recorded"

# The desktop says a screen reader runs: the tones are on by default.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true > /dev/null
# A client listens as a screen reader does: Qt's side tells only those.
/usr/bin/python3 "$here/listening_client.py" > "$work/events" &
pids+=($!)
listening() { grep -q '^listening$' "$work/events"; }
wait_for 10 listening || fail "the listening client did not register"

"$program" 2> "$work/program.err" &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Primzahlsuche' | head -1) ||
    fail "no window appeared"
xdotool windowfocus --sync "$window"
# The range slider is the fourth tab stop; 90 steps right give 100.
xdotool key --delay 50 Tab Tab Tab Tab
xdotool key --repeat 90 --delay 5 Right
chimes() { /usr/bin/python3 "$here/tones_heard.py" "$work/recording.raw"; }
chimes_since() { chimes | awk -v from="$1" '$1 >= from'; }
loudest() { /usr/bin/python3 "$here/tones_heard.py" "$work/recording.raw" "$1" "$2"; }

# The first run: 24 primes from 3 to 97, the end a tenth of a second after.
started=$(at)
xdotool key Return
heard_all() { [ "$(chimes_since "$started" | wc -l)" -ge 24 ]; }
wait_for 15 heard_all || fail "24 chimes were not heard in 15 s: $(chimes_since "$started" | wc -l)"
sleep 0.5  # the end's tick, which finds no prime: no chime
run=$(chimes_since "$started")
count=$(wc -l <<< "$run")
[ "$count" -eq 24 ] || fail "a run of 24 primes chimed $count times"
rising=$(awk 'NR > 1 && $2 <= pitch { print "chime " NR " at " $2 " Hz after " pitch " Hz" } { pitch = $2 }' <<< "$run")
[ -z "$rising" ] || fail "the chimes do not rise: $rising"
spacing=$(awk 'NR > 1 { print $1 - last } { last = $1 }' <<< "$run" | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
awk -v s="$spacing" 'BEGIN { exit !(s >= 0.09 && s <= 0.15) }' ||
    fail "the chimes were $spacing s apart (median), not a step's tenth of a second"
echo "sound session: a run of 24 primes, 24 chimes from $(head -1 <<< "$run" | cut -d' ' -f2) Hz" \
    "to $(tail -1 <<< "$run" | cut -d' ' -f2) Hz, $spacing s apart (median)"

# An answer told a screen reader within SECONDS of the key: Qt 6.8's
# announcement event, or on Qt 6.4 a notification added to the status bar.
told_after() {  # TIME (seconds since 1970) SECONDS
    awk -v from="$1" -v within="$2" '
        ($2 ~ /^object:announcement/ || $2 == "object:children-changed:add") &&
            $1 >= from && $1 <= from + within { found = 1 }
        END { exit !found }' "$work/events"
}

# The second run, to 300: Escape pauses it, and then nothing plays.
xdotool key alt+w Page_Down
xdotool key --repeat 200 --delay 5 Left
started=$(at)
xdotool key Return
more() { [ "$(chimes_since "$started" | wc -l)" -ge 5 ]; }
wait_for 10 more || fail "the second run chimed no more than $(chimes_since "$started" | wc -l) times"
pressed=$(now)
paused=$(at)
xdotool key Escape
wait_for 1 told_after "$pressed" 0.3 || fail "Escape was not answered within 0.3 s with the tones on"
sleep 1.5
quiet_from=$(awk -v p="$paused" 'BEGIN { printf "%.3f", p + 0.15 }')
quiet=$(loudest "$quiet_from" "$(at)")
awk -v q="$quiet" 'BEGIN { exit !(q < 0.01) }' ||
    fail "something played while paused (loudest $quiet of full scale)"
# Ctrl+T turns the tones off; Enter resumes the run, which plays nothing.
pressed=$(now)
xdotool key ctrl+t
wait_for 1 told_after "$pressed" 0.3 || fail "Ctrl+T was not answered within 0.3 s"
off=$(at)
xdotool key Return
sleep 2
quiet=$(loudest "$off" "$(at)")
awk -v q="$quiet" 'BEGIN { exit !(q < 0.01) }' ||
    fail "something played with the tones off (loudest $quiet of full scale)"
echo "sound session: nothing played while paused nor with the tones off"
[ ! -s "$work/program.err" ] || fail "the program wrote to stderr"
echo "sound session: passed"
