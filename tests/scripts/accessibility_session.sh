#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a test program on a virtual X server with an accessibility bus of its
# own, where Qt's bridge is active: the events a screen reader hears flow.
#
#   accessibility_session.sh PROGRAM [ARGS...]
set -euo pipefail
if [ -z "${ACCESSIBILITY_SESSION_INSIDE:-}" ]; then
    export ACCESSIBILITY_SESSION_INSIDE=1
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    status=0
    xvfb-run -a -s "-screen 0 1600x1000x24 -dpi 96" dbus-run-session -- "$0" "$@" || status=$?
    exit $status
fi
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
                 /usr/lib/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "accessibility session: no at-spi-bus-launcher" >&2; exit 1; }
"$launcher" --launch-immediately &
bus=$!
# The bus's daemon is the launcher's child: it goes too, or it would hold on
# to the output of whoever ran this.
trap 'daemon=$(pgrep -P $bus); kill $bus $daemon 2>/dev/null || true' EXIT
sleep 1
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$@"
