#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A client of the accessibility bus that listens as a screen reader does:
registered for every object event (Qt's side sends events only to clients
registered for them), and for each that comes a line on stdout, at once:
when it came (seconds since 1970), its type, and for an announcement its
text. It reads nothing else of what it is told. Its first line, "listening",
says it has registered. Runs until it is ended.

    listening_client.py
"""
import sys
import time

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError):
    print("[  SKIPPED ] libatspi's Python bindings (python3-gi, gir1.2-atspi-2.0) are not installed")
    sys.exit(0)


def heard(event):
    words = event.any_data if isinstance(event.any_data, str) else ""
    print(f"{time.time():.6f} {event.type} {words}".rstrip(), flush=True)


def main():
    listener = Atspi.EventListener.new(heard)
    listener.register("object:")
    print("listening", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
