#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A screen reader's client gone wild: walks the program's whole tree on the
accessibility bus, again and again as the window changes, and sends every
node seeded random requests straight over D-Bus, past any cache: children
at any index, text items, characters, carets and selections at any offset,
values beyond the limits or no number at all, actions that are not there.
Besides these, every method and property a node's introspection names, of
every interface, is sent once with arguments of its types and from then on
at random, and the count of those sent is printed at the end.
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
import xml.etree.ElementTree as ElementTree

from gi.repository import Gio, GLib

TIMEOUT_MS = 5000
ACCESSIBLE = "org.a11y.atspi.Accessible"
NUMBERS = (-2**31, -2**31 + 1, -2, -1, 0, 1, 2, 3, 4, 2**31 - 1)
VALUES = (1e12, -1e12, math.nan, math.inf, -math.inf, 0.0, 5e-324, 2**31, -2**31 - 1)
BOUNDARIES = (*range(0, 9), 2**32 - 1)  # the text boundary types run from 0 to 6
UNSIGNED = (0, 1, 2, 3, 7, 2**32 - 1)
EDGES = {"y": (0, 1, 2, 255), "n": (-1, 0, 1, 32767), "q": (0, 1, 65535), "u": UNSIGNED,
         "t": UNSIGNED}  # the values sent for the integer types other than i and x


class Hang(Exception):
    pass


def complete_types(signature):
    """The complete types a D-Bus signature is made of: "ia(so)" gives
    "i" and "a(so)"."""
    types, i = [], 0
    while i < len(signature):
        start = i
        while signature[i] == "a":
            i += 1
        if signature[i] in "({":
            depth = 0
            while True:
                depth += signature[i] in "({"
                depth -= signature[i] in ")}"
                i += 1
                if not depth:
                    break
        else:
            i += 1
        types.append(signature[start:i])
    return types


class Member:
    """A method or property a node's introspection names."""

    def __init__(self, interface, name, arguments, property_type=None, writable=False):
        self.interface, self.name, self.arguments = interface, name, arguments
        self.property_type, self.writable = property_type, writable

    def key(self):
        return (self.interface, self.name)


def members_of(xml):
    members = []
    for interface in ElementTree.fromstring(xml).iter("interface"):
        name = interface.get("name")
        for method in interface.iter("method"):
            arguments = "".join(arg.get("type") for arg in method.iter("arg")
                                if arg.get("direction", "in") == "in")
            members.append(Member(name, method.get("name"), arguments))
        for prop in interface.iter("property"):
            members.append(Member(name, prop.get("name"), "", prop.get("type"),
                                  "write" in prop.get("access", "")))
    return members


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
        self.members = {}       # a node's path: what its introspection names
        self.unsent = []        # (path, member) not yet sent once
        self.sent_members = set()
        self.named_members = set()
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
            self.introspect(path)
            children = self.call(self.owner, path, ACCESSIBLE, "GetChildren")
            for _, child in (children or ((),))[0]:
                pending.append(child)

    def introspect(self, path):
        xml = self.call(self.owner, path, "org.freedesktop.DBus.Introspectable", "Introspect")
        try:
            members = members_of(xml[0]) if xml else []
        except ElementTree.ParseError:
            members = []
        self.members[path] = members
        for member in members:
            if member.key() not in self.named_members:
                self.named_members.add(member.key())
                self.unsent.append((path, member))

    def value(self, kind):
        """A value of the D-Bus type `kind`, often one at an edge."""
        pick = self.random.choice
        if kind in ("i", "x"):
            return self.number()
        if kind in EDGES:
            return pick(EDGES[kind])
        if kind == "d":
            return pick(VALUES)
        if kind == "b":
            return self.random.random() < 0.5
        if kind == "s":
            return pick(("", "17 ", "ä" * 3, "x" * 10000, "Primzahl"))
        if kind == "o":
            return pick(self.nodes)[0] if self.nodes else "/"
        if kind == "v":
            return GLib.Variant("i", self.number())
        if kind.startswith("a{"):
            key, item = complete_types(kind[2:-1])
            return {} if self.random.random() < 0.5 else {self.value(key): self.value(item)}
        if kind.startswith("a"):
            return [] if self.random.random() < 0.5 else [self.value(kind[1:])]
        if kind.startswith("("):
            return tuple(self.value(part) for part in complete_types(kind[1:-1]))
        return 0

    def send_member(self, path, member):
        self.sent_members.add(member.key())
        if member.property_type is None:
            arguments = complete_types(member.arguments)
            variant = GLib.Variant("(%s)" % member.arguments,
                                   tuple(self.value(kind) for kind in arguments))
            return self.call(self.owner, path, member.interface, member.name, variant)
        properties = "org.freedesktop.DBus.Properties"
        if member.writable and self.random.random() < 0.5:
            written = GLib.Variant(member.property_type, self.value(member.property_type))
            return self.call(self.owner, path, properties, "Set",
                             GLib.Variant("(ssv)", (member.interface, member.name, written)))
        return self.call(self.owner, path, properties, "Get",
                         GLib.Variant("(ss)", (member.interface, member.name)))

    def introspected_request(self):
        """Each member once, first; then one at random."""
        if self.unsent:
            path, member = self.unsent.pop(0)
            if any(path == node for node, _ in self.nodes):
                return self.send_member(path, member)
        path, _ = self.random.choice(self.nodes)
        if self.members.get(path):
            self.send_member(path, self.random.choice(self.members[path]))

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
            if self.unsent or self.random.random() < 0.3:
                self.introspected_request()
            else:
                self.request()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    walker = Walker(int(sys.argv[1]), sys.argv[2] if len(sys.argv) == 3 else "primzahlsuche")

    # Ends at once: GLib swallows a SystemExit raised in a signal handler
    # while it dispatches ("Exception ignored in ... Variant.__del__"), and the
    # walker went on.
    def report(*_):
        print("tree walker: %d requests, %d answered, %d walks of the tree; "
              "%d of the %d methods and properties the nodes name sent"
              % (walker.sent, walker.answered, walker.walks, len(walker.sent_members),
                 len(walker.named_members)), flush=True)
        os._exit(0)

    signal.signal(signal.SIGTERM, report)
    try:
        walker.run()
    except Hang as hang:
        print("tree walker: a hang: %s" % hang, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
