# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that listen to Orca: starts it with a record of what
# it said (its debug file), in a home of the session's own, and a speech
# module that takes a person's time for each utterance and notes when it
# spoke what. Needs an accessibility bus (accessibility_bus.sh).
#
#   start_orca WORK   sets orca (its process id), orca_log (the record) and
#                     spoken (a line per utterance heard to its end: when it
#                     began and ended, in seconds since 1970, and its text)
#   quit_orca         ends it by its process id: Orca ignores SIGTERM while
#                     idle, and its --quit would start another Orca
#   orca_said FROM TO what Orca said between two times (HH:MM:SS.ffffff), a line each
#   braille_lines, braille_visible RECORD
#                     the lines Orca showed in braille, whole and in the view
#   wait_said LINE REGEX SECONDS
#                     until Orca said REGEX after line LINE of its record
#   wait_quiet SECONDS until Orca has said nothing new for half a second and
#                     nothing is being spoken
#   orca_interrupting FROM TO
#                     the seconds Orca spent between two times stopping its
#                     own speech, before it went on with a key
#   now               the time of day in the record's form
#   seconds TIME      such a time in seconds since midnight
#   spread            min, median and max of a column of numbers on stdin
start_orca() {
    local work=$1
    export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data HOME=$work
    speech_that_takes_time "$work"
    # Mouse review on, as a pupil with low vision who points has it.
    mkdir -p "$XDG_DATA_HOME/orca"
    cat > "$XDG_DATA_HOME/orca/user-settings.conf" <<'END'
{"general": {"enableMouseReview": true, "startingProfile": ["Default", "default"], "firstStart": false},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {},
                          "enableMouseReview": true}},
 "pronunciations": {}, "keybindings": {}}
END
    orca_log=$work/orca.debug
    # In a process namespace of its own Orca sees no other: it neither ends a
    # user's own screen reader (as --replace would) nor refuses to start
    # beside it. Its namespace ends with it. A user who is not root needs a
    # user namespace for it, where they stay who they are: the accessibility
    # bus lets in only the user whose id the client names.
    local namespace=(unshare --pid --fork --kill-child --mount-proc)
    [ "$(id -u)" -eq 0 ] ||
        namespace=(unshare --user --map-current-user --pid --fork --kill-child --mount-proc)
    ORCA_RECORD=$orca_log "${namespace[@]}" /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/orca_line_by_line.py" \
        --debug-file="$orca_log" > "$work/orca.log" 2>&1 &
    orca=$!
    for _ in $(seq 1 100); do
        grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$orca_log" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "$0: Orca did not start" >&2
    tail -n 20 "$work/orca.log" >&2
    return 1
}

quit_orca() {
    { kill -9 "$orca" && wait "$orca"; } 2>/dev/null || true
}

# speech-dispatcher with a generic module over a script that sleeps for each
# character, as a synthesizer at its default rate would speak (15 characters
# a second). Speech that is cancelled ends the script, as it ends a voice.
speech_that_takes_time() {
    local work=$1 config=$XDG_CONFIG_HOME/speech-dispatcher
    mkdir -p "$config/modules"
    spoken=$work/spoken.log
    synth=$work/synth.sh
    : > "$spoken"
    cat > "$synth" <<END
#!/bin/sh
start=\$(date +%s.%N)
# The generic module of speech-dispatcher 0.12 (Debian 13) hands the text
# over in Latin-1, that of 0.11 in UTF-8: the record is UTF-8 either way.
text=\$1
printf '%s' "\$text" | iconv -f UTF-8 -t UTF-8 > /dev/null 2>&1 ||
    text=\$(printf '%s' "\$text" | iconv -f ISO-8859-1 -t UTF-8)
sleep \$(awk -v n="\${#text}" 'BEGIN { printf "%.3f", n / 15 }') &&
    echo "\$start \$(date +%s.%N) \$text" >> "$spoken"
END
    chmod +x "$work/synth.sh"
    cat > "$config/speechd.conf" <<'END'
AddModule "sim" "sd_generic" "sim.conf"
DefaultModule sim
LanguageDefaultModule "de" "sim"
LanguageDefaultModule "en" "sim"
AudioOutputMethod "alsa"
AudioALSADevice "null"
END
    cat > "$config/modules/sim.conf" <<END
GenericExecuteSynth "$work/synth.sh \\'\$DATA\\'"
GenericCmdDependency "sleep"
AddVoice "de" "MALE1" "de"
AddVoice "en" "MALE1" "en"
GenericLanguage "de" "de" "utf-8"
GenericLanguage "en" "en" "utf-8"
END
}

# Orca 43 writes "SPEECH OUTPUT: 'text'{'established'…" (or "'[{…"), Orca 48
# "SPEECH OUTPUT: 'text' {'established'…".
speech_lines() {
    sed -n "s/^\([0-9:.]*\) - SPEECH OUTPUT: '\(.*\)' \?\[\?{'established.*/\1 \2/p" "$@"
}
# What Orca showed on the braille display (it writes each line to its record
# with no display attached): the whole line, and the part of it the display's
# view shows ("VISIBLE"), each "TIME TEXT".
braille_lines() {
    sed -n "s/^\([0-9:.]*\) - BRAILLE LINE:  '\(.*\)'\$/\1 \2/p" "$@"
}
braille_visible() {
    sed -n "s/^\([0-9:.]*\) -      VISIBLE:  '\(.*\)', cursor=.*/\1 \2/p" "$@"
}
orca_said() {
    speech_lines "$orca_log" | awk -v from="$1" -v to="$2" '$1 >= from && $1 < to'
}
# Waits until Orca, since line LINE of its record, has said something that
# matches REGEX; at most SECONDS. The record is written a line at a time.
wait_said() {  # LINE REGEX SECONDS
    local deadline=$((SECONDS + $3))
    until tail -n +"$(($1 + 1))" "$orca_log" | speech_lines | cut -d' ' -f2- | grep -Eq -- "$2"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
# Waits until Orca has said nothing new for half a second and nothing is
# being spoken, as a pupil listens to the end; at most SECONDS.
wait_quiet() {  # SECONDS
    local deadline=$((SECONDS + $1)) lines before
    lines=$(grep -c 'SPEECH OUTPUT' "$orca_log" || true)
    while :; do
        sleep 0.5
        before=$lines
        lines=$(grep -c 'SPEECH OUTPUT' "$orca_log" || true)
        [ "$lines" != "$before" ] || pgrep -f "$synth" > /dev/null || return 0
        [ "$SECONDS" -lt "$deadline" ] || return 0
    done
}

# A key stops what Orca is saying before Orca goes on with it, and the
# speech module of these sessions (a script under speech-dispatcher's generic
# module) can take most of a second to stop an utterance it has just begun:
# Orca waits, and neither hears nor passes on the key meanwhile. That is the
# speech module's time, not the program's.
orca_interrupting() {  # FROM TO
    awk -v from="$1" -v to="$2" '
        function s(t, p) { split(t, p, ":"); return p[1] * 3600 + p[2] * 60 + p[3] }
        !/^[0-9][0-9]:[0-9][0-9]:/ { next }
        since != "" { total += s($1) - s(since); since = "" }
        / - DEFAULT: Interrupting presentation$/ && $1 >= from && $1 < to { since = $1 }
        END { printf "%.2f", total }' "$orca_log"
}
now() { date +%H:%M:%S.%N | cut -c1-15; }
seconds() { awk -F: '{ printf "%.6f", $1 * 3600 + $2 * 60 + $3 }' <<< "$1"; }
spread() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "none"; exit }
        printf "min %s, median %s, max %s (%d)", v[1], v[int((NR + 1) / 2)], v[NR], NR }'
}
