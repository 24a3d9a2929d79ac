#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the digit picture, a grey 2, a red 3 and a green 5 overlapping on a
transparent ground: ui/Unit1_icon.cpp, the window's 32 x 32 icon as the bytes
of an icon file; and the application's icon for menus and software centres,
packaging/icons/hicolor/, scalable (SVG) and as PNGs from 16 to 256 pixels."""
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
APP_ID = "de.primzahlsuche.Primzahlsuche"
PNG_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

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


# The digits from back to front: digit, left, top, colour (b, g, r).
LAYERS = [("2", 1, 2, (128, 128, 128)), ("3", 10, 6, (0, 0, 255)), ("5", 19, 10, (0, 160, 0))]


def layer_cells(digit, left, top):
    return {xy for segment in DIGITS[digit] for xy in segment_pixels(segment, left, top)}


def picture():
    pixels = {}  # (x, y) from the top left -> (b, g, r)
    for digit, left, top, colour in LAYERS:
        for xy in layer_cells(digit, left, top):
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


def svg():
    """The picture as squares of the 32 x 32 grid, so that it scales without
    losing a stroke: each digit one path of its cells' rows."""
    paths = []
    for digit, left, top, (b, g, r) in LAYERS:
        cells = layer_cells(digit, left, top)
        runs = []
        for y in sorted({y for _, y in cells}):
            xs = sorted(x for x, row in cells if row == y)
            start = xs[0]
            for a, b_ in zip(xs, xs[1:] + [None]):
                if b_ != a + 1:
                    runs.append(f"M{start} {y}h{a + 1 - start}v1h-{a + 1 - start}z")
                    if b_ is not None:
                        start = b_
        paths.append(f'  <path fill="#{r:02x}{g:02x}{b:02x}" d="{"".join(runs)}"/>\n')
    # The image's licence header, not this file's: REUSE-IgnoreStart
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        "<!--\nSPDX-FileCopyrightText: 2026 Primzahlsuche contributors\n\n"
        "SPDX-License-Identifier: GPL-3.0-or-later\n-->\n"
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
        + "".join(paths)
        + "</svg>\n"
    )
    # REUSE-IgnoreEnd


def rendered(size):
    """The picture at `size` pixels, each pixel covered by the grid's cells in
    proportion to their overlap, the digits laid over each other in order:
    rows of (r, g, b, a)."""
    scale = 32 / size
    premultiplied = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    for digit, left, top, (b, g, r) in LAYERS:
        cells = layer_cells(digit, left, top)
        for py in range(size):
            y0, y1 = py * scale, (py + 1) * scale
            for px in range(size):
                x0, x1 = px * scale, (px + 1) * scale
                covered = 0.0
                for cy in range(int(y0), min(32, int(y1 - 1e-9) + 1)):
                    for cx in range(int(x0), min(32, int(x1 - 1e-9) + 1)):
                        if (cx, cy) in cells:
                            covered += (min(x1, cx + 1) - max(x0, cx)) * (min(y1, cy + 1) - max(y0, cy))
                alpha = covered / (scale * scale)
                if alpha <= 0:
                    continue
                dr, dg, db, da = premultiplied[py][px]
                keep = 1 - alpha
                premultiplied[py][px] = (r * alpha + dr * keep, g * alpha + dg * keep,
                                         b * alpha + db * keep, alpha + da * keep)
    rows = []
    for row in premultiplied:
        out = []
        for pr, pg, pb, pa in row:
            if pa <= 0:
                out.append((0, 0, 0, 0))
            else:
                out.append(tuple(round(min(255, c / pa)) for c in (pr, pg, pb)) + (round(pa * 255),))
        rows.append(out)
    return rows


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    size = len(rows)
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def write_application_icons():
    icons = ROOT / "packaging" / "icons" / "hicolor"
    scalable = icons / "scalable" / "apps"
    scalable.mkdir(parents=True, exist_ok=True)
    (scalable / f"{APP_ID}.svg").write_text(svg())
    for size in PNG_SIZES:
        folder = icons / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / f"{APP_ID}.png").write_bytes(png(rendered(size)))


def main():
    write_application_icons()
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
    ROOT.joinpath("ui", "Unit1_icon.cpp").write_text(text)


if __name__ == "__main__":
    main()
