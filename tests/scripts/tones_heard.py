#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a recording of the program's sound holds: signed 16-bit samples, one
channel, at 44100 Hz (parec's s16le), as a sound server's monitor recorded
them.

    tones_heard.py RECORDING               a line for each chime: when it
                                           began (seconds into the
                                           recording) and its pitch (Hz)
    tones_heard.py RECORDING FROM TO       the loudest sample from FROM to TO
                                           seconds, a share of full scale

A chime rises within 3 ms to a fifth of full scale, louder than a hum ever
is (6 hundredths): it begins where a 5 ms frame first reaches a tenth. Its
pitch comes from its upward zero crossings in the 30 ms after the frame it
begins in (where a hum before it may end), where it is loudest.
"""
import array
import sys

RATE = 44100
FRAME = RATE // 200  # 5 ms
ONSET = int(0.1 * 32767)
PITCH_SPAN = RATE * 30 // 1000


def pitch(samples):
    """From the first to the last upward zero crossing, each placed between
    its two samples: to a fraction of a hertz over 30 ms."""
    crossings = [i + a / (a - b) for i, (a, b) in enumerate(zip(samples, samples[1:]))
                 if a < 0 <= b]
    if len(crossings) < 2:
        return 0.0
    return (len(crossings) - 1) * RATE / (crossings[-1] - crossings[0])


def chimes(samples):
    """(start, pitch) of each chime."""
    found = []
    loud_before = False
    for start in range(0, len(samples) - FRAME + 1, FRAME):
        loud = max(abs(s) for s in samples[start:start + FRAME]) >= ONSET
        if loud and not loud_before:
            # From the frame after: the one it begins in may end a hum.
            found.append((start, pitch(samples[start + FRAME:start + FRAME + PITCH_SPAN])))
        loud_before = loud
    return found


def main():
    samples = array.array("h")
    with open(sys.argv[1], "rb") as recording:
        samples.frombytes(recording.read())
    if len(sys.argv) == 4:
        part = samples[int(float(sys.argv[2]) * RATE):int(float(sys.argv[3]) * RATE)]
        print(f"{max((abs(s) for s in part), default=0) / 32767:.3f}")
        return
    for start, hertz in chimes(samples):
        print(f"{start / RATE:.3f} {hertz:.1f}")


if __name__ == "__main__":
    main()
