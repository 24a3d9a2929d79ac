#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a test program needs of a desktop, of its own for each run, so that a
# plain ctest runs the test wherever the programs are installed: CTest starts
# each test of the programs that need one through this script (their
# CROSSCOMPILING_EMULATOR). KIND is
#   x      a virtual X server (Xvfb), and the program on it;
#   bus    the same with a session bus and the desktop's accessibility bus on
#          it, which Qt's side of the bus joins as for a screen reader;
#   qt6ct  an X server with qt6ct as the platform theme and SCHEME (a qt6ct
#          colour scheme file) as its colours.
# Where a program of the kind is not installed, the test is skipped and says
# which. Listing the tests needs none of it.
#
#   test_session.sh x|bus PROGRAM [ARGUMENTS...]
#   test_session.sh qt6ct SCHEME PROGRAM [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/accessibility_bus.sh"
kind=$1
shift
scheme=
if [ "$kind" = qt6ct ]; then
    scheme=$1
    shift
fi
for argument in "$@"; do
    [ "$argument" != --gtest_list_tests ] || exec "$@"
done

skip() {
    echo "[  SKIPPED ] $1: a test of this program needs it"
    exit 0
}
command -v Xvfb > /dev/null || skip "Xvfb is not installed"
[ -x "$1" ] || command -v "$1" > /dev/null || skip "$1 is not installed"
if [ "$kind" = bus ]; then
    command -v dbus-run-session > /dev/null || skip "dbus-run-session is not installed"
    bus_launcher > /dev/null || skip "at-spi-bus-launcher is not installed"
fi
if [ "$kind" = qt6ct ]; then
    compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqt6ct.so" > /dev/null ||
        skip "qt6ct is not installed"
    [ -f "$scheme" ] || skip "qt6ct's scheme $scheme is not installed"
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
xvfb=
# The server is waited for as it ends: one still closing its sockets would
# take the next test's connection, to the same display number, and refuse it.
stop_xvfb() {
    [ -n "$xvfb" ] || return 0
    kill "$xvfb" 2> /dev/null || true
    wait "$xvfb" 2> /dev/null || true
    xvfb=
}
trap 'stop_xvfb; rm -rf "$runtime"' EXIT
# A server that answers: where one of another test is still going, its
# display is tried again with the next one. It must not reset when its last
# client leaves: the test's program, connecting just after the check's
# client left, would meet a server resetting and be refused (a test in
# twenty on 2 cores, Xvfb 21.1).
for _ in 1 2 3; do
    : > "$runtime/display"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -dpi 96 -nolisten tcp -noreset 3> "$runtime/display" \
        > "$runtime/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 1 100); do
        [ ! -s "$runtime/display" ] || break
        sleep 0.05
    done
    [ -s "$runtime/display" ] || { cat "$runtime/xvfb.log" >&2; exit 1; }
    display=:$(cat "$runtime/display")
    ! command -v xdpyinfo > /dev/null || xdpyinfo -display "$display" > /dev/null 2>&1 && break
    stop_xvfb
done
[ -n "$xvfb" ] || { echo "test_session.sh: no X server answered" >&2; exit 1; }
export DISPLAY=$display XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

case $kind in
    x)
        "$@"
        ;;
    bus)
        # The session bus starts the accessibility bus when it is first asked
        # for it; Qt's side joins only a bus that is there when it starts.
        # The bus keeps the accessibility status (which a test sets) in the
        # settings: the session's own, in memory, not the user's.
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 GSETTINGS_BACKEND=memory
        dbus-run-session -- bash -c '
            dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
                org.a11y.Bus.GetAddress > /dev/null
            exec "$@"' program "$@" \
            2> >(grep -v -e '^dbus-daemon' -e '^SpiRegistry daemon is running' >&2)
        ;;
    qt6ct)
        mkdir -p "$runtime/config/qt6ct"
        printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' \
            "$(realpath "$scheme")" > "$runtime/config/qt6ct/qt6ct.conf"
        XDG_CONFIG_HOME=$runtime/config QT_QPA_PLATFORMTHEME=qt6ct "$@"
        ;;
    *)
        echo "test_session.sh: no session of kind $kind" >&2
        exit 2
        ;;
esac
