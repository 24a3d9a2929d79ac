#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes ui/Unit1_icon.cpp: the window's 32 x 32 icon of a grey 2, a red 3 and a
green 5 overlapping on a transparent ground, as the bytes of an icon file."""
import struct
from pathlib import Path

SIZE = 32
# Seven segments: a top, b upper right, c lower right, d bottom, e lower left,
# f upper left, g middle.
DIGITS = {"2": "abged", "3": "abgcd", "5": "afgcd"}


def segment_pixels(segment, left, top, width=12, height=20, stroke=3):
    mid = top + (height - stroke) // 2
    bottom = top + height - stroke
    right = left + width - stroke
    boxes = {
        "a": (left, top, width, stroke),
        "g": (left, mid, width, stroke),
        "d": (left, bottom, width, stroke),
        "f": (left, top, stroke, mid - top + stroke),
        "b": (right, top, stroke, mid - top + stroke),
        "e": (left, mid, stroke, bottom - mid + stroke),
        "c": (right, mid, stroke, bottom - mid + stroke),
    }
    x0, y0, w, h = boxes[segment]
    return [(x, y) for x in range(x0, x0 + w) for y in range(y0, y0 + h)]


def picture():
    pixels = {}  # (x, y) from the top left -> (b, g, r)
    layers = [("2", 1, 2, (128, 128, 128)), ("3", 10, 6, (0, 0, 255)), ("5", 19, 10, (0, 160, 0))]
    for digit, left, top, colour in layers:
        for segment in DIGITS[digit]:
            for xy in segment_pixels(segment, left, top):
                pixels[xy] = colour
    return pixels


def icon_file(pixels):
    image = bytearray()
    mask = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up rows
        row_mask = 0
        for x in range(SIZE):
            if (x, y) in pixels:
                b, g, r = pixels[(x, y)]
                image += bytes((b, g, r, 255))
            else:
                image += bytes((0, 0, 0, 0))
                row_mask |= 1 << (SIZE - 1 - x)
        mask += row_mask.to_bytes(4, "big")
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, len(image) + len(mask), 0, 0, 0, 0)
    body = header + image + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(body), 22)
    return directory + body


def main():
    data = icon_file(picture())
    assert len(data) == 4286, len(data)
    rows = [", ".join(f"0x{b:02x}" for b in data[i:i + 16]) for i in range(0, len(data), 16)]
    # The generated file's licence header, not this file's: REUSE-IgnoreStart
    header = (
        "// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors\n"
        "//\n"
        "// SPDX-License-Identifier: GPL-3.0-or-later\n\n"
    )
    # REUSE-IgnoreEnd
    text = (
        header +
        "// The window's icon as an icon file; written by tools/make_icon.py.\n"
        '#include "ui/Unit1_icon.h"\n\n'
        "namespace ui {\n\n"
        f"const std::array<unsigned char, {len(data)}> Unit1Icon{{\n"
        + "".join(f"    {row},\n" for row in rows)
        + "};\n\n}  // namespace ui\n"
    )
    Path(__file__).resolve().parent.parent.joinpath("ui", "Unit1_icon.cpp").write_text(text)


if __name__ == "__main__":
    main()
