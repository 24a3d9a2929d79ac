#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a test program on a virtual X server with an accessibility bus of its
# own, where Qt's bridge is active: the events a screen reader hears flow.
# The session scripts that listen to Orca run inside it too.
#
#   [SESSION_SCREEN=WIDTHxHEIGHT] accessibility_session.sh PROGRAM [ARGS...]
set -euo pipefail
if [ -z "${ACCESSIBILITY_SESSION_INSIDE:-}" ]; then
    export ACCESSIBILITY_SESSION_INSIDE=1
    # Qt 6.8 warns on stderr where the locale is not UTF-8, as a fresh
    # Debian 13 login's "C" is not: the session runs in C.UTF-8 then, as
    # Qt would.
    [ "$(locale charmap 2> /dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    # The session's bus daemons say how they started; what the program says
    # passes, all of it before the session ends (a filter in a process
    # substitution could still be writing when the caller reads).
    set +e
    { xvfb-run -a -s "-screen 0 ${SESSION_SCREEN:-1600x1000}x24 -dpi 96 -noreset" \
          dbus-run-session -- "$0" "$@" 2>&1 1>&3 3>&- |
          grep -v -e '^dbus-daemon' -e '^SpiRegistry daemon is running' >&2; } 3>&1
    statuses=("${PIPESTATUS[@]}")
    exit "${statuses[0]}"
fi
source "$(dirname "$0")/accessibility_bus.sh"
trap stop_accessibility_bus EXIT
start_accessibility_bus
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$@"
