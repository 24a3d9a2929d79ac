#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A screen reader's client gone wild: walks the program's whole tree on the
accessibility bus, again and again as the window changes, and sends every
node seeded random requests straight over D-Bus, past any cache: children
at any index, text items, characters, carets and selections at any offset,
values beyond the limits or no number at all, actions that are not there.
A request that gets no answer within 5 s while the program is on the bus is
a hang: it says so and ends with status 1. Runs until it is ended (SIGTERM),
then prints what it sent. With TREE_WALKER_LOG=FILE it writes each request
to FILE before sending it.

    tree_walker.py SEED [PROGRAM_NAME]
"""
import math
import os
import random
import signal
import sys
import time

from gi.repository import Gio, GLib

TIMEOUT_MS = 5000
ACCESSIBLE = "org.a11y.atspi.Accessible"
NUMBERS = (-2**31, -2**31 + 1, -2, -1, 0, 1, 2, 3, 4, 2**31 - 1)
VALUES = (1e12, -1e12, math.nan, math.inf, -math.inf, 0.0, 5e-324, 2**31, -2**31 - 1)
BOUNDARIES = (*range(0, 9), 2**32 - 1)  # the text boundary types run from 0 to 6


class Hang(Exception):
    pass


class Walker:
    def __init__(self, seed, name):
        self.random = random.Random(seed)
        self.name = name
        self.sent = 0
        self.answered = 0
        self.walks = 0
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                    "GetAddress", None, GLib.VariantType("(s)"),
                                    Gio.DBusCallFlags.NONE, TIMEOUT_MS, None).unpack()[0]
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        self.owner = None
        self.nodes = []
        log = os.environ.get("TREE_WALKER_LOG")
        self.log = open(log, "w", buffering=1) if log else None

    def call(self, owner, path, interface, method, args=None, timeout=TIMEOUT_MS):
        self.sent += 1
        if self.log:
            self.log.write("%s %s.%s %s\n" % (path, interface, method, args))
        try:
            reply = self.bus.call_sync(owner, path, interface, method, args, None,
                                       Gio.DBusCallFlags.NONE, timeout, None)
        except GLib.Error as error:
            if "Timeout" in error.message or "NoReply" in error.message \
                    or error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                if self.alive(owner):
                    raise Hang("%s.%s%s on %s: no answer within %d s"
                               % (interface, method, args, path, timeout // 1000))
            return None
        self.answered += 1
        return reply.unpack()

    def alive(self, owner):
        try:
            reply = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", "NameHasOwner",
                                       GLib.Variant("(s)", (owner,)), None,
                                       Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)
            return reply.unpack()[0]
        except GLib.Error:
            return False

    def find_program(self):
        children = self.call("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                             ACCESSIBLE, "GetChildren")
        for owner, path in (children or ((),))[0]:
            name = self.call(owner, path, "org.freedesktop.DBus.Properties", "Get",
                             GLib.Variant("(ss)", (ACCESSIBLE, "Name")))
            if name and name[0] == self.name:
                return owner, path
        return None

    def walk(self):
        """Every node of the program, found from its application's node."""
        self.walks += 1
        found = self.find_program()
        self.nodes = []
        if not found:
            return
        self.owner, root = found
        pending = [root]
        seen = set()
        while pending and len(seen) < 2000:
            path = pending.pop()
            if path in seen:
                continue
            seen.add(path)
            interfaces = self.call(self.owner, path, ACCESSIBLE, "GetInterfaces")
            self.nodes.append((path, set(interfaces[0]) if interfaces else set()))
            children = self.call(self.owner, path, ACCESSIBLE, "GetChildren")
            for _, child in (children or ((),))[0]:
                pending.append(child)

    def number(self):
        return self.random.choice(NUMBERS) if self.random.random() < 0.6 \
            else self.random.randint(-50, 25000)

    def request(self):
        path, interfaces = self.random.choice(self.nodes)
        i = lambda: GLib.Variant("(i)", (self.number(),))
        ii = lambda: GLib.Variant("(ii)", (self.number(), self.number()))
        iu = lambda: GLib.Variant("(iu)", (self.number(), self.random.choice(BOUNDARIES)))
        requests = [
            (ACCESSIBLE, "GetChildAtIndex", i), (ACCESSIBLE, "GetChildren", None),
            (ACCESSIBLE, "GetState", None), (ACCESSIBLE, "GetRole", None),
            (ACCESSIBLE, "GetIndexInParent", None), (ACCESSIBLE, "GetAttributes", None),
            (ACCESSIBLE, "GetRelationSet", None),
            ("org.freedesktop.DBus.Properties", "GetAll", lambda: GLib.Variant("(s)", (ACCESSIBLE,))),
        ]
        if "org.a11y.atspi.Component" in interfaces:
            c = "org.a11y.atspi.Component"
            requests += [(c, "GetExtents", lambda: GLib.Variant("(u)", (self.random.choice((0, 1, 2, 3, 2**32 - 1)),))),
                         (c, "GetAccessibleAtPoint",
                          lambda: GLib.Variant("(iiu)", (self.number(), self.number(), 0))),
                         (c, "Contains", lambda: GLib.Variant("(iiu)", (self.number(), self.number(), 0)))]
        if "org.a11y.atspi.Text" in interfaces:
            t = "org.a11y.atspi.Text"
            requests += [(t, "GetTextAtOffset", iu), (t, "GetTextBeforeOffset", iu),
                         (t, "GetTextAfterOffset", iu), (t, "GetStringAtOffset", iu),
                         (t, "GetText", ii), (t, "GetCharacterAtOffset", i),
                         (t, "GetCharacterExtents",
                          lambda: GLib.Variant("(iu)", (self.number(), 0))),
                         (t, "GetRangeExtents",
                          lambda: GLib.Variant("(iiu)", (self.number(), self.number(), 0))),
                         (t, "GetOffsetAtPoint",
                          lambda: GLib.Variant("(iiu)", (self.number(), self.number(), 0))),
                         (t, "SetCaretOffset", i), (t, "GetSelection", i),
                         (t, "SetSelection",
                          lambda: GLib.Variant("(iii)", (self.number(), self.number(), self.number()))),
                         (t, "AddSelection", ii), (t, "RemoveSelection", i),
                         (t, "GetAttributeRun",
                          lambda: GLib.Variant("(ib)", (self.number(), self.random.random() < 0.5))),
                         (t, "ScrollSubstringTo",
                          lambda: GLib.Variant("(iiu)", (self.number(), self.number(), 0)))]
        if "org.a11y.atspi.EditableText" in interfaces:
            e = "org.a11y.atspi.EditableText"
            requests += [(e, "InsertText",
                          lambda: GLib.Variant("(isi)", (self.number(), "17 ", self.number()))),
                         (e, "DeleteText", ii)]
        if "org.a11y.atspi.Value" in interfaces:
            requests += [("org.freedesktop.DBus.Properties", "Set",
                          lambda: GLib.Variant("(ssv)", ("org.a11y.atspi.Value", "CurrentValue",
                                                         GLib.Variant("d", self.random.choice(VALUES))))),
                         ("org.freedesktop.DBus.Properties", "GetAll",
                          lambda: GLib.Variant("(s)", ("org.a11y.atspi.Value",)))]
        if "org.a11y.atspi.Action" in interfaces:
            a = "org.a11y.atspi.Action"
            requests += [(a, "GetName", i), (a, "GetDescription", i), (a, "GetKeyBinding", i),
                         (a, "GetActions", None)]
            # Pressing buttons now and then: a run starts, the window closes.
            if self.random.random() < 0.05:
                requests.append((a, "DoAction", i))
        if "org.a11y.atspi.Table" in interfaces:
            t = "org.a11y.atspi.Table"
            requests += [(t, "GetAccessibleAt", ii), (t, "GetIndexAt", ii), (t, "GetRowAtIndex", i),
                         (t, "GetColumnAtIndex", i), (t, "GetRowDescription", i),
                         (t, "GetColumnHeader", i), (t, "GetRowColumnExtentsAtIndex", i)]
        interface, method, arguments = self.random.choice(requests)
        self.call(self.owner, path, interface, method, arguments() if arguments else None)

    def run(self):
        while True:
            if not self.nodes or self.random.random() < 0.002 or not self.alive(self.owner):
                self.walk()
                if not self.nodes:
                    time.sleep(0.2)
                    continue
            self.request()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    walker = Walker(int(sys.argv[1]), sys.argv[2] if len(sys.argv) == 3 else "primzahlsuche")

    def report(*_):
        print("tree walker: %d requests, %d answered, %d walks of the tree"
              % (walker.sent, walker.answered, walker.walks))
        sys.exit(0)

    signal.signal(signal.SIGTERM, report)
    try:
        walker.run()
    except Hang as hang:
        print("tree walker: a hang: %s" % hang, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
