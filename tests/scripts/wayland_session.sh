#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the platform session test on Wayland: a headless Weston of its own,
# and the window on Qt's wayland platform.
#
#   wayland_session.sh TEST_PROGRAM
set -euo pipefail
program=$(realpath "$1")
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
socket=wayland-primzahlsuche
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    > "$XDG_RUNTIME_DIR/weston.log" 2>&1 &
weston=$!
trap 'kill $weston 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 1 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { cat "$XDG_RUNTIME_DIR/weston.log" >&2; exit 1; }
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$program"
