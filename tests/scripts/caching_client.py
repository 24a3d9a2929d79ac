#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A client that keeps what it read, as a magnifier, a braille reader or Orca
48 does: it reads every node of PROGRAM's window once and from then on
learns of a change only from the events it registered for (a name, a
description, a state, a value, a text), as such a client keeps its own
record. After each of a run's start, a range change, a pause, a reset, a
step of the window slider, a step of the interval, the grid entered, walked
and left, and another run and reset (real keys, through xdotool) it waits a
second and holds what it keeps of every node against a fresh read. A node that is gone
counts as told: its path answers no more; one that is new is read fresh.
Prints each fact found stale and fails on any.

    caching_client.py PROGRAM
"""
import shutil
import subprocess
import sys
import time
import warnings

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError):
    print("[  SKIPPED ] libatspi's Python bindings (python3-gi, gir1.2-atspi-2.0) are not installed")
    sys.exit(0)
if not shutil.which("xdotool"):
    print("[  SKIPPED ] xdotool is not installed")
    sys.exit(0)

# The interfaces are asked for as libatspi 2.46 and 2.56 both offer them.
warnings.simplefilter("ignore", DeprecationWarning)

EVENTS = ["object:state-changed", "object:property-change", "object:children-changed",
          "object:text-changed", "object:value-changed", "object:announcement", "focus:",
          "window:activate", "window:deactivate"]


def pump(seconds):
    """Runs the client's main loop, where libatspi hears the events."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def application(seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "primzahlsuche" and app.get_child_count():
                return app
        pump(0.2)
    return None


def nodes_of(node, found):
    found.append(node)
    try:
        children = node.get_child_count()
    except GLib.Error:
        return
    for i in range(children):
        try:
            child = node.get_child_at_index(i)
        except GLib.Error:
            continue
        if child is not None:
            nodes_of(child, found)


def facts(node):
    """What a client reads of a node; None where the node is gone."""
    try:
        read = {"name": node.get_name(), "description": node.get_description(),
                "states": sorted(s.value_nick for s in node.get_state_set().get_states())}
        value = node.get_value_iface()
        if value is not None:
            read["value"] = Atspi.Value.get_current_value(value)
        text = node.get_text_iface()
        if text is not None:
            read["text"] = Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text))
        # libatspi marks a node whose path answers no more defunct.
        return None if "defunct" in read["states"] else read
    except GLib.Error:
        return None


class Kept:
    """What the client keeps of each node, and the events that change it."""

    def __init__(self):
        self.facts = {}

    def read(self, nodes):
        for node in nodes:
            self.facts[node] = facts(node)

    def heard(self, event):
        kept = self.facts.get(event.source)
        if kept is None:
            return
        kind = event.type
        try:
            if kind.startswith("object:property-change:accessible-name"):
                kept["name"] = event.source.get_name()
            elif kind.startswith("object:property-change:accessible-description"):
                kept["description"] = event.source.get_description()
            elif kind.startswith("object:state-changed:"):
                state = kind.split(":")[2]
                states = set(kept.get("states", []))
                (states.add if event.detail1 else states.discard)(state)
                kept["states"] = sorted(states)
            elif (kind.startswith("object:value-changed") or kind.startswith("object:text-changed")
                  or kind.startswith("object:property-change:accessible-value")):
                fresh = facts(event.source) or {}
                for fact in ("value", "text"):
                    if fact in fresh:
                        kept[fact] = fresh[fact]
        except GLib.Error:
            pass

    def stale(self, nodes):
        found = []
        for node in nodes:
            kept = self.facts.get(node)
            fresh = facts(node)
            if kept is None or fresh is None or kept == fresh:
                continue
            found.append({k: (kept.get(k), fresh.get(k)) for k in set(kept) | set(fresh)
                          if kept.get(k) != fresh.get(k)} | {"node": fresh.get("name")})
        return found


def main():
    kept = Kept()
    listener = Atspi.EventListener.new(kept.heard)
    for event in EVENTS:
        listener.register(event)
    program = subprocess.Popen([sys.argv[1]])
    loop = GLib.MainLoop()
    outcome = {"failures": 0, "error": None}
    try:
        app = application()
        if app is None:
            sys.exit("caching client: the program is not on the accessibility bus")
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "^Primzahlsuche"], capture_output=True, text=True, timeout=30)
        window = window.stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        # The focus starts on the window slider; Tab leads to OK, Wiederholen,
        # Schließen, the range, the list and back.
        steps = [("a run starts", ["key", "Tab", "Return"]),
                 ("the range changes", ["key", "Tab", "Tab", "Tab", "Right"]),
                 ("the run pauses", ["key", "Escape"]),
                 ("the grid is reset", ["key", "alt+w"]),
                 ("the window slider steps", ["key", "Tab", "Tab", "Right"]),
                 ("the interval steps", ["key", "ctrl+plus"]),
                 ("the grid is entered", ["key", "F6"]),
                 ("a cell is left for the next", ["key", "Right"]),
                 ("the grid is left", ["key", "Escape"]),
                 ("a run starts again", ["key", "Return"]),
                 ("the grid is reset again", ["key", "alt+w"])]
        state = {"nodes": [], "before": []}

        # Reads and compares inside the client's main loop, as a reader does:
        # libatspi keeps what it reads only there.
        def read_then_press():
            if not steps:
                loop.quit()
                return False
            what, keys = steps[0]
            state["nodes"] = []
            nodes_of(app, state["nodes"])
            kept.read(state["nodes"])
            state["before"] = [dict(kept.facts[node]) for node in state["nodes"]]
            subprocess.run(["xdotool"] + keys, check=True)
            GLib.timeout_add(1000, compare)
            return False

        def compare():
            what, _ = steps.pop(0)
            nodes = state["nodes"]
            stale = kept.stale(nodes)
            changed = sum(1 for node, was in zip(nodes, state["before"]) if facts(node) != was)
            print(f"caching client: {what}: {changed} nodes changed, {len(stale)} of "
                  f"{len(nodes)} stale after 1 s")
            for fact in stale:
                print(f"    {fact}")
            outcome["failures"] += len(stale) + (0 if changed else 1)
            if not changed:
                print("    the keys changed nothing: the step did not act")
            GLib.timeout_add(200, read_then_press)
            return False

        GLib.timeout_add(1500, read_then_press)  # the readers' cache hears of the window
        GLib.timeout_add(60000, loop.quit)
        loop.run()
        sys.exit(1 if outcome["failures"] or steps else 0)
    finally:
        program.kill()
        program.wait()


if __name__ == "__main__":
    main()
