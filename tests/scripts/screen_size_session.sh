#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Opens the program on a virtual X server of WIDTHxHEIGHT with a window
# manager (openbox) and a panel that reserves a strip at the bottom (tint2),
# and checks where its frame lies: inside the work area, and where it fits,
# exactly as described (its frame at 254, 62 around a 1226 × 898 client area).
#
#   screen_size_session.sh PROGRAM WIDTHxHEIGHT panel|no-panel [SCREENSHOT]
set -euo pipefail
program=$(realpath "$1")
size=$2
panel=$3
shot=${4:-}

if [ -z "${SCREEN_SESSION_INSIDE:-}" ]; then
    export SCREEN_SESSION_INSIDE=1
    exec xvfb-run -a -s "-screen 0 ${size}x24 -dpi 96" "$0" "$@"
fi

source "$(dirname "$0")/window_geometry.sh"
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "screen session $size: $1" >&2
    exit 1
}

openbox > "$work/openbox.log" 2>&1 &
pids+=($!)
if [ "$panel" = panel ]; then
    tint2 > "$work/tint2.log" 2>&1 &
    pids+=($!)
fi
# The work area shrinks once the window manager has heard of the panel; on
# two busy cores both may take many seconds to start.
screen_height=${size#*x}
for _ in $(seq 1 600); do
    read -r _ _ _ area_height < <(work_area) || true
    [ -n "${area_height:-}" ] && { [ "$panel" = no-panel ] || [ "$area_height" -lt "$screen_height" ]; } && break
    sleep 0.1
done
read -r area_x area_y area_width area_height < <(work_area) ||
    fail "the window manager set no work area within 60 s"
[ "$panel" = no-panel ] || [ "$area_height" -lt "$screen_height" ] || fail "the panel reserved no strip"

"$program" 2>"$work/errors" &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name "Primzahlsuche" | head -1) ||
    fail "no window appeared"
# The window manager frames the window, and the program places it anew in
# that frame.
for _ in $(seq 1 300); do [ -n "$(frame_extents "$window")" ] && break; sleep 0.1; done
read -r left right top bottom < <(frame_extents "$window") ||
    fail "the window manager did not frame the window"
sleep 1
read -r X Y WIDTH HEIGHT < <(client_area "$window") || fail "the window is gone"
frame_x=$((X - left)) frame_y=$((Y - top))
frame_right=$((X + WIDTH + right)) frame_bottom=$((Y + HEIGHT + bottom))
echo "screen session $size: work area $area_x,$area_y ${area_width}x$area_height;" \
    "frame $frame_x,$frame_y to $frame_right,$frame_bottom; client ${WIDTH}x$HEIGHT"
[ -n "$shot" ] && { sleep 1; import -window root "$shot"; }

if [ $((254 + 1242)) -le $((area_x + area_width)) ] && [ $((62 + 936)) -le $((area_y + area_height)) ]; then
    [ "$frame_x,$frame_y" = "254,62" ] || fail "the frame is at $frame_x,$frame_y, not at 254,62"
    [ "${WIDTH}x$HEIGHT" = "1226x898" ] || fail "the client area is ${WIDTH}x$HEIGHT, not 1226x898"
else
    [ "$frame_x" -ge "$area_x" ] && [ "$frame_y" -ge "$area_y" ] &&
        [ "$frame_right" -le $((area_x + area_width)) ] &&
        [ "$frame_bottom" -le $((area_y + area_height)) ] ||
        fail "the frame sticks out of the work area"
fi
[ -s "$work/errors" ] && { cat "$work/errors" >&2; fail "the program wrote to stderr"; }
echo "screen session $size: passed"
