#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Turns a screen dump of `xwd` (a true-colour screen of 24 or 32 bits per
pixel) into a PNG picture, and prints how many colours a part of it holds:
a window that is mapped but not yet painted shows one.

    xwd_to_png.py DUMP.xwd PICTURE.png [X Y WIDTH HEIGHT]
"""
import struct
import sys
import zlib

HEADER_FIELDS = 25


def read_dump(path):
    with open(path, "rb") as dump:
        data = dump.read()
    header = struct.unpack(">%dI" % HEADER_FIELDS, data[: 4 * HEADER_FIELDS])
    (header_size, _version, _format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual, red_mask,
     green_mask, blue_mask, _bits_per_rgb, _entries, colours) = header[:20]
    if bits_per_pixel not in (24, 32):
        sys.exit("xwd_to_png: %d bits per pixel, not a true-colour dump" % bits_per_pixel)
    start = header_size + 12 * colours
    pixel_bytes = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line: start + (y + 1) * bytes_per_line]
        row = bytearray()
        for x in range(width):
            value = int.from_bytes(line[x * pixel_bytes:(x + 1) * pixel_bytes], order)
            row += bytes((channel(value, red_mask), channel(value, green_mask),
                          channel(value, blue_mask)))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as picture:
        picture.write(b"\x89PNG\r\n\x1a\n")
        picture.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        picture.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        picture.write(chunk(b"IEND", b""))


def colours_in(rows, left, top, width, height):
    seen = set()
    for row in rows[top:top + height]:
        for x in range(left, left + width):
            seen.add(row[3 * x: 3 * x + 3])
    return len(seen)


def main():
    if len(sys.argv) not in (3, 7):
        sys.exit(__doc__)
    width, height, rows = read_dump(sys.argv[1])
    write_png(sys.argv[2], width, height, rows)
    left, top, part_width, part_height = (map(int, sys.argv[3:7]) if len(sys.argv) == 7
                                          else (0, 0, width, height))
    left, top = max(0, left), max(0, top)
    part_width, part_height = min(part_width, width - left), min(part_height, height - top)
    print(colours_in(rows, left, top, part_width, part_height))


if __name__ == "__main__":
    main()
