#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints what a screen reader reads of the running program: its tree of
accessible nodes on the desktop's accessibility bus (AT-SPI), one line each
with role, name, value or description, and the notable states.

    accessibility_tree.py [--program primzahlsuche] [--wait SECONDS]
"""
import argparse
import sys
import time

import pyatspi


def find_application(name, wait):
    deadline = time.monotonic() + wait
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is not None and application.name == name:
                return application
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def describe(node):
    parts = [node.getRoleName()]
    if node.name:
        parts.append(repr(node.name))
    try:
        parts.append("value " + str(node.queryValue().currentValue))
    except NotImplementedError:
        pass
    if node.description:
        parts.append("(" + node.description + ")")
    states = node.getState()
    for state, word in ((pyatspi.STATE_FOCUSED, "focused"),
                        (pyatspi.STATE_IS_DEFAULT, "default")):
        if states.contains(state):
            parts.append(word)
    # By the role itself: at-spi names it "push button" up to 2.46 and
    # "button" from 2.56 on.
    if not states.contains(pyatspi.STATE_ENABLED) and node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        parts.append("disabled")
    return " ".join(parts)


def show(node, depth, out):
    out.write("  " * depth + describe(node) + "\n")
    for child in node:
        if child is not None:
            show(child, depth + 1, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default="primzahlsuche")
    parser.add_argument("--wait", type=float, default=10)
    arguments = parser.parse_args()
    application = find_application(arguments.program, arguments.wait)
    if application is None:
        sys.exit(f"{arguments.program} is not on the accessibility bus")
    show(application, 0, sys.stdout)


if __name__ == "__main__":
    main()
