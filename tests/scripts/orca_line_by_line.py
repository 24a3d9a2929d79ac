#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs Orca with its debug record written a line at a time.

Orca (43 and 48 alike) opens the file of --debug-file block-buffered: what
it said reaches the file seconds later, and what it said last never when it
is killed. A session that waits for what Orca says, rather than for a fixed
time, needs each line at once. The record is the file that ORCA_RECORD
names; everything else Orca opens as it would.

    ORCA_RECORD=FILE orca_line_by_line.py --debug-file=FILE [ORCA_ARGS...]
"""
import builtins
import os
import runpy
import sys

record = os.environ["ORCA_RECORD"]
opened = builtins.open


def open_record_by_lines(file, mode="r", buffering=-1, *args, **kwargs):
    if file == record and "w" in mode and "b" not in mode:
        buffering = 1
    return opened(file, mode, buffering, *args, **kwargs)


builtins.open = open_record_by_lines
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
