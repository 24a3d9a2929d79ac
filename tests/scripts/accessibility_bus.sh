# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the session scripts: starts an accessibility bus of the
# session's own (at-spi-bus-launcher), with settings of the session's own,
# and sets `bus` to the launcher's id.
# record_accessibility_events listens to it.
# The bus's daemon is the launcher's child; stop_accessibility_bus ends both,
# or the daemon would hold on to the output of whoever ran the session.
# Where the distribution keeps at-spi-bus-launcher; false where it has none.
bus_launcher() {
    local candidate
    for candidate in /usr/libexec/at-spi-bus-launcher \
                     /usr/lib/at-spi2-core/at-spi-bus-launcher /usr/lib/at-spi-bus-launcher; do
        [ -x "$candidate" ] && echo "$candidate" && return 0
    done
    return 1
}

start_accessibility_bus() {
    local launcher
    launcher=$(bus_launcher) || { echo "$0: no at-spi-bus-launcher" >&2; return 1; }
    # The bus keeps the desktop's accessibility status in the user's settings
    # (screen-reader-enabled, toolkit-accessibility), which a reader or a
    # test sets: in memory, the session's own, they neither reach the user's
    # desktop nor another session starting meanwhile.
    export GSETTINGS_BACKEND=memory
    "$launcher" --launch-immediately > /dev/null &
    bus=$!
    sleep 1
}

stop_accessibility_bus() {
    [ -n "${bus:-}" ] || return 0
    local daemon
    daemon=$(pgrep -P "$bus" || true)
    kill "$bus" $daemon 2>/dev/null || true
}

# Records every event of the accessible objects on the bus in FILE, each with
# the time it passed (dbus-monitor's); sets `monitor` to the recorder's id.
record_accessibility_events() {
    local address
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress | tr -d ' ')
    dbus-monitor --address "$address" "type='signal',interface='org.a11y.atspi.Event.Object'" \
        > "$1" 2>&1 &
    monitor=$!
}

# What the program wrote to stderr (FILE), but for what Qt's side of the bus
# writes of its own accord, not for any request: Qt 6.8 warns of each event
# a screen reader registers for that it does not know ("Subscription string
# not handled", Orca 48's window:destroy among them), when the registry tells
# it, and no answer can keep it from doing so.
program_errors() {  # FILE
    grep -v 'qt\.accessibility\.atspi: Subscription string not handled' "$1" || true
}
