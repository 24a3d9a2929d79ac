# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the screen sessions: where the window manager put things, as it
# tells the X server. Each prints four numbers, or nothing while it is not
# known yet.

# The work area: x y width height.
work_area() {
    xprop -root _NET_WORKAREA 2>/dev/null |
        sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p'
}

# The frame around WINDOW: left right top bottom.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
        sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p'
}

# WINDOW's client area on the screen (xdotool's is off by the frame): x y width height.
client_area() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 0
    field() { sed -n "s/^ *$1: *\(-\?[0-9]*\)$/\1/p" <<< "$info"; }
    echo "$(field "Absolute upper-left X") $(field "Absolute upper-left Y") $(field Width) $(field Height)"
}
