#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Ends the desktop's accessibility registry under PROGRAM's running window,
twice, and looks for the program among the desktop's applications as a
screen reader started afterwards would: D-Bus starts a new registry at the
first question. The program must be listed again, once, within 2 s, with
every node of its tree and the desktop as its parent. Asks over plain D-Bus, so that no client library's
cache stands between.

    registry_restart.py PROGRAM
"""
import os
import signal
import subprocess
import sys
import time

try:
    import gi
    from gi.repository import Gio, GLib
except ImportError:
    print("[  SKIPPED ] the Python bindings of GLib (python3-gi) are not installed")
    sys.exit(0)

REGISTRY = "org.a11y.atspi.Registry"
ROOT = "/org/a11y/atspi/accessible/root"
WITHIN_S = 2.0


def call(bus, name, path, interface, method, arguments=None, reply="(a(so))"):
    return bus.call_sync(name, path, interface, method, arguments, GLib.VariantType(reply),
                         Gio.DBusCallFlags.NONE, 2000, None).unpack()


def accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    (address,) = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                      reply="(s)")
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def pid_of(bus, name):
    (pid,) = call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), "(u)")
    return pid


def listings_of(bus, pid):
    """The desktop's children that are the process `pid`."""
    (children,) = call(bus, REGISTRY, ROOT, "org.a11y.atspi.Accessible", "GetChildren")
    found = []
    for name, path in children:
        try:
            if pid_of(bus, name) == pid:
                found.append((name, path))
        except GLib.Error:
            pass
    return found


def tree_size(bus, name, path):
    (children,) = call(bus, name, path, "org.a11y.atspi.Accessible", "GetChildren")
    return 1 + sum(tree_size(bus, child, child_path) for child, child_path in children)


def parent_is_desktop(bus, name):
    """Whether a reader walking up from the program's node meets the registry's."""
    (parent,) = call(bus, name, ROOT, "org.freedesktop.DBus.Properties", "Get",
                     GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Parent")), "(v)")
    owner, path = parent
    (registry,) = call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                       "org.freedesktop.DBus", "GetNameOwner", GLib.Variant("(s)", (REGISTRY,)),
                       "(s)")
    return path == ROOT and owner in (REGISTRY, registry), owner


def listed(bus, pid, seconds):
    """The program's one listing and its tree's size, within `seconds`."""
    end = time.monotonic() + seconds
    last = None
    while time.monotonic() < end:
        try:
            last = listings_of(bus, pid)
            if len(last) == 1:
                return last[0], tree_size(bus, *last[0])
        except GLib.Error:
            pass
        time.sleep(0.05)
    return last, 0


def main():
    bus = accessibility_bus()
    program = subprocess.Popen([sys.argv[1]])
    failures = 0
    try:
        listing, size = listed(bus, program.pid, 20)
        while True:  # the tree is whole once two reads agree
            time.sleep(0.5)
            again = tree_size(bus, *listing)
            if again == size:
                break
            size = again
        print(f"registry restart: listed as {listing[0]} with {size} nodes")
        for restart in (1, 2):
            os.kill(pid_of(bus, REGISTRY), signal.SIGKILL)
            began = time.monotonic()
            while True:  # the name is free once the old registry is gone
                try:
                    pid_of(bus, REGISTRY)
                except GLib.Error:
                    break
                time.sleep(0.01)
            now, now_size = listed(bus, program.pid, WITHIN_S)
            took = time.monotonic() - began
            if not isinstance(now, tuple):
                print(f"registry restart {restart}: listed {len(now or [])} times "
                      f"{WITHIN_S} s after the registry ended")
                failures += 1
            elif now_size != size:
                print(f"registry restart {restart}: listed after {took:.2f} s, but with "
                      f"{now_size} of {size} nodes")
                failures += 1
            else:
                print(f"registry restart {restart}: listed again after {took:.2f} s, "
                      f"{now_size} nodes")
                desktop, parent = parent_is_desktop(bus, now[0])
                if not desktop:
                    print(f"registry restart {restart}: the program's parent is {parent}, "
                          "a registry that is gone")
                    failures += 1
        if program.poll() is not None:
            print(f"registry restart: the program ended with {program.returncode}")
            failures += 1
    finally:
        program.kill()
        program.wait()
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
