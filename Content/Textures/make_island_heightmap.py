#!/usr/bin/env python3
"""Writes IslandHeightmap.png: a 16 x 16 landscape heightmap with an island in the middle.

The red channel holds the terrain height, sRGB-encoded, with linear 0.5 at the landscape's own height.
Only the standard library is used (zlib for the image data), so any machine can rebuild the file.
"""
import math
import os
import struct
import zlib

SIZE = 16


def linear_to_srgb_byte(linear):
    linear = min(max(linear, 0.0), 1.0)
    encoded = linear * 12.92 if linear <= 0.0031308 else 1.055 * linear ** (1.0 / 2.4) - 0.055
    return int(round(encoded * 255.0))


def height_at(column, row):
    # A round island: high ground (linear 0.65) in the middle, falling to deep sea bed (0.1) at the edges.
    centre = (SIZE - 1) / 2.0
    distance = math.hypot(column - centre, row - centre) / centre
    return 0.1 + 0.55 * max(0.0, 1.0 - distance) ** 1.5


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    rows = bytearray()
    for row in range(SIZE):
        rows.append(0)  # filter type: none
        for column in range(SIZE):
            red = linear_to_srgb_byte(height_at(column, row))
            rows += bytes((red, red, red, 255))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "IslandHeightmap.png")
    with open(path, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
