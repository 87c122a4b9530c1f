# SPDX-License-Identifier: MIT
"""Reads the uncompressed Windows bitmaps the calculator ships, to compare the screen with them."""

import struct


def read_bitmap(path):
    """Rows of (red, green, blue), top row first, of a 4-, 8- or 24-bit uncompressed bitmap."""
    with open(path, "rb") as source:
        data = source.read()
    offset, = struct.unpack_from("<I", data, 10)
    header_size, width, height, _, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if compression != 0 or bits not in (4, 8, 24):
        raise ValueError(f"{path}: not a bitmap this reader knows")
    palette = [(data[i + 2], data[i + 1], data[i]) for i in range(14 + header_size, offset, 4)]
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for row in range(abs(height)):
        start = offset + (abs(height) - 1 - row if height > 0 else row) * stride
        line = data[start:start + stride]
        if bits == 24:
            rows.append([(line[3 * x + 2], line[3 * x + 1], line[3 * x]) for x in range(width)])
        elif bits == 8:
            rows.append([palette[line[x]] for x in range(width)])
        else:
            rows.append([palette[(line[x // 2] >> (0 if x % 2 else 4)) & 0x0F] for x in range(width)])
    return rows
