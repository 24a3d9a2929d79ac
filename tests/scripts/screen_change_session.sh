#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Changes the screen under the open window, as a projector plugged in or a
# panel started does: a nested X server (Xephyr) of 1600 x 1000 with a window
# manager (openbox) shrinks to 1024 x 768 and grows back (RandR, as xrandr
# does it), then shrinks again and a panel (tint2) takes a strip of it. After each change the window's frame, as the
# window manager drew it, lies inside the work area with the client area as
# large as the frame leaves, and back on the large screen it is placed as at
# opening (its frame at 254, 62 around a 1226 x 898 client area).
#
#   screen_change_session.sh PROGRAM [SCREENSHOT_DIRECTORY]
set -euo pipefail
program=$(realpath "$1")
shots=${2:-}

if [ -z "${SCREEN_CHANGE_INSIDE:-}" ]; then
    export SCREEN_CHANGE_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1700x1100x24 -dpi 96" "$0" "$@"
fi

here=$(dirname "$0")
source "$here/window_geometry.sh"
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "screen change session: $1" >&2
    [ -s "$work/errors" ] && cat "$work/errors" >&2
    exit 1
}

# A nested server, whose screen RandR can resize, on a virtual one. Each wait
# below allows 30 s: on two busy cores X servers and window managers start
# slowly.
Xephyr -screen 1600x1000 -resizeable -noreset -dpi 96 -displayfd 3 3> "$work/display" \
    > "$work/xephyr.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xephyr did not start"
export DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb

openbox > "$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 300); do [ -n "$(work_area)" ] && break; sleep 0.1; done

"$program" 2> "$work/errors" &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name "Primzahlsuche" | head -1) ||
    fail "no window appeared"

# Waits until the window's frame lies inside the work area of WIDTHxHEIGHT
# (and, with "designed", as at opening), then says where it is.
settled() {
    local width=${1%x*} height=${1#*x} mode=$2 left right top bottom
    local area_x area_y area_width area_height x y w h
    for _ in $(seq 1 300); do
        sleep 0.1
        read -r area_x area_y area_width area_height < <(work_area) || continue
        [ "$((area_x + area_width))" -le "$width" ] && [ "$((area_y + area_height))" -le "$height" ] ||
            continue
        read -r x y w h < <(client_area "$window") || continue
        read -r left right top bottom < <(frame_extents "$window") || continue
        frame="$((x - left)),$((y - top)) to $((x + w + right)),$((y + h + bottom)); client ${w}x$h"
        if [ "$mode" = designed ]; then
            [ "$((x - left)),$((y - top))" = 254,62 ] && [ "${w}x$h" = 1226x898 ] && return 0
        elif [ "$((x - left))" -ge "$area_x" ] && [ "$((y - top))" -ge "$area_y" ] &&
             [ "$((x + w + right))" -le "$((area_x + area_width))" ] &&
             [ "$((y + h + bottom))" -le "$((area_y + area_height))" ] &&
             { [ "$w" -ge 1226 ] || [ "$((w + left + right))" -eq "$area_width" ]; } &&
             { [ "$h" -ge 898 ] || [ "$((h + top + bottom))" -eq "$area_height" ]; }; then
            return 0
        fi
    done
    fail "on $1 the window did not settle ($mode): frame $frame; work area $area_x,$area_y ${area_width}x$area_height"
}
shot() {
    [ -n "$shots" ] || return 0
    xwd -root -silent -out "$work/shot.xwd"
    "$here/../../tools/xwd_to_png.py" "$work/shot.xwd" "$shots/$1.png" > /dev/null
}

settled 1600x1000 designed
echo "screen change session: 1600x1000: frame $frame"
xrandr -s 1024x768
settled 1024x768 fitted
echo "screen change session: 1024x768: frame $frame"
shot shrunk-1024x768
xrandr -s 1600x1000
settled 1600x1000 designed
echo "screen change session: back to 1600x1000: frame $frame"
xrandr -s 1024x768
settled 1024x768 fitted
tint2 > "$work/tint2.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 300); do
    read -r _ _ _ area_height < <(work_area) && [ "$area_height" -lt 768 ] && break
    sleep 0.1
done
settled 1024x768 fitted
echo "screen change session: 1024x768 with a panel: frame $frame"
shot panel-1024x768
[ -s "$work/errors" ] && fail "the program wrote to stderr"
echo "screen change session: passed"
