#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws Mirebolt's pictures: the built-in background, the background file delivered beside the program, and
the icon (as a bitmap built into the program, PNGs with transparency in the sizes desktops ask for, an ICO for Windows
and a scalable SVG, all from one drawing). Deterministic (its own random generator, no outside input), standard library only.

    python3 resources/draw_pictures.py    # rewrites the pictures in resources/
"""
import math
import struct
import zlib
from pathlib import Path

WIDTH, HEIGHT = 500, 250
ICON_THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
WINDOWS_ICON_SIZES = (16, 24, 32, 48, 256)

# Sixteen colours: the backgrounds are 4-bit bitmaps.
PALETTE = [
    (0, 0, 0),        # 0 space
    (8, 10, 34),      # 1 deep navy
    (18, 26, 70),     # 2 night blue
    (96, 98, 124),    # 3 dim star
    (255, 255, 255),  # 4 bright star
    (255, 236, 170),  # 5 warm star
    (52, 30, 20),     # 6 ground shadow
    (104, 64, 36),    # 7 ground
    (156, 108, 60),   # 8 ground light
    (58, 112, 176),   # 9 atmosphere
    (160, 164, 176),  # 10 hull
    (72, 74, 88),     # 11 hull shadow
    (255, 128, 24),   # 12 engine
    (255, 216, 72),   # 13 flame
    (196, 44, 32),    # 14 marking
    (132, 220, 255),  # 15 canopy
]


class Random:
    """A small linear congruential generator, so the pictures never depend on Python's own."""

    def __init__(self, seed):
        self.state = seed

    def next(self, limit):
        self.state = (self.state * 1103515245 + 12345) % 2**31
        return self.state % limit


class Canvas:
    def __init__(self, width, height, colour=0):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def polygon(self, points, colour):
        """Fills a polygon by scanlines, sampling pixel centres."""
        top = max(0, math.floor(min(y for _, y in points)))
        bottom = min(self.height - 1, math.ceil(max(y for _, y in points)))
        for y in range(top, bottom + 1):
            centre = y + 0.5
            crossings = []
            for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
                if (y1 <= centre < y2) or (y2 <= centre < y1):
                    crossings.append(x1 + (centre - y1) * (x2 - x1) / (y2 - y1))
            crossings.sort()
            for left, right in zip(crossings[::2], crossings[1::2]):
                for x in range(math.ceil(left - 0.5), math.floor(right - 0.5) + 1):
                    self.put(x, y, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(math.floor(cy - radius), math.ceil(cy + radius) + 1):
            for x in range(math.floor(cx - radius), math.ceil(cx + radius) + 1):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius**2:
                    self.put(x, y, colour)


def sky(canvas, random, stars):
    # Night-blue haze thickening towards the horizon, dithered in bands.
    for y in range(canvas.height):
        for x in range(canvas.width):
            depth = y / canvas.height
            if depth > 0.55 and (x + y) % 2 == 0:
                canvas.put(x, y, 2 if depth > 0.72 else 1)
            elif depth > 0.35 and (x * 3 + y) % 5 == 0:
                canvas.put(x, y, 1)
    for _ in range(stars):
        x, y = random.next(canvas.width), random.next(canvas.height)
        kind = random.next(20)
        canvas.put(x, y, 4 if kind < 3 else 5 if kind < 6 else 3)
        if kind == 0:  # a few bright stars with rays
            for step in (1, 2):
                for dx, dy in ((step, 0), (-step, 0), (0, step), (0, -step)):
                    canvas.put(x + dx, y + dy, 3 if step == 2 else 4)


def ground(canvas, random, horizon, craters):
    """A planet's surface along the bottom edge: the top of a circle far larger than the picture."""
    radius = 1400
    cx, cy = canvas.width * 0.5, horizon + radius
    for y in range(horizon - 3, canvas.height):
        for x in range(canvas.width):
            distance = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if distance <= radius:
                depth = radius - distance
                colour = 8 if depth < 3 else 7 if depth < 14 else 6 if (x // 3 + y) % 4 == 0 else 7
                canvas.put(x, y, colour)
            elif distance <= radius + 2:
                canvas.put(x, y, 9)
    for _ in range(craters):
        x = random.next(canvas.width)
        y = horizon + 8 + random.next(canvas.height - horizon - 6)
        size = 2 + random.next(5)
        for dx in range(-size * 2, size * 2 + 1):
            for dy in range(-size, size + 1):
                if (dx / 2) ** 2 + dy**2 <= size**2:
                    canvas.put(x + dx, y + dy, 6)
        for dx in range(-size * 2, size * 2 + 1):
            canvas.put(x + dx, y - size, 8)


def ship(canvas, x, y, scale):
    """A landing ship heading down and to the right, its engine flaring behind it."""
    def at(points):
        return [(x + px * scale, y + py * scale) for px, py in points]

    canvas.polygon(at([(-9, -6), (-4, -2), (-12, 0)]), 13)  # flame
    canvas.polygon(at([(-7, -4), (-3, -1), (-9, 0)]), 12)
    canvas.polygon(at([(-3, -3), (6, 2), (9, 5), (4, 4), (-4, 1)]), 10)  # hull
    canvas.polygon(at([(-4, 1), (4, 4), (9, 5), (0, 5)]), 11)
    canvas.polygon(at([(-1, -1), (2, -6), (4, -5), (3, 0)]), 11)  # upper wing
    canvas.polygon(at([(0, 2), (1, 8), (3, 8), (4, 3)]), 10)  # lower wing
    canvas.polygon(at([(4, 1), (6, 2), (5, 3)]), 15)  # canopy
    canvas.put(round(x), round(y), 14)


def background(seed, ships, horizon):
    canvas = Canvas(WIDTH, HEIGHT)
    random = Random(seed)
    sky(canvas, random, stars=420)
    ground(canvas, random, horizon, craters=26)
    for x, y, scale in ships:
        ship(canvas, x, y, scale)
    return canvas


# The icon's one drawing, in the units of the 32-pixel window icon: shapes painted in order, each a palette colour,
# inside a round tile (transparent around it where the format has transparency). Every icon file is made from it:
# the window's bitmap, the PNGs of every size, the Windows icon and the scalable SVG.
ICON_UNITS = 32
ICON_TILE = (16, 16, 15.5)  # centre and radius


def icon_drawing():
    shapes = [("rect", (0, 0, ICON_UNITS, ICON_UNITS), 0)]
    random = Random(7)
    for _ in range(14):
        x, y, colour = random.next(32), random.next(20), 4 if random.next(3) == 0 else 3
        shapes.append(("rect", (x, y, 1, 1), colour))
    shapes += [("circle", (16, 62, 41.5), 9), ("circle", (16, 62, 40), 8), ("circle", (16, 62, 38.5), 7)]
    x, y, scale = 15, 12, 1.35

    def at(points):
        return [(x + px * scale, y + py * scale) for px, py in points]

    shapes += [("polygon", at([(-9, -6), (-4, -2), (-12, 0)]), 13),  # flame
               ("polygon", at([(-7, -4), (-3, -1), (-9, 0)]), 12),
               ("polygon", at([(-3, -3), (6, 2), (9, 5), (4, 4), (-4, 1)]), 10),  # hull
               ("polygon", at([(-4, 1), (4, 4), (9, 5), (0, 5)]), 11),
               ("polygon", at([(-1, -1), (2, -6), (4, -5), (3, 0)]), 11),  # upper wing
               ("polygon", at([(0, 2), (1, 8), (3, 8), (4, 3)]), 10),  # lower wing
               ("polygon", at([(4, 1), (6, 2), (5, 3)]), 15),  # canopy
               ("rect", (round(x), round(y), 1, 1), 14)]  # marking
    return shapes


def inside(shape, px, py):
    kind, geometry, _ = shape
    if kind == "rect":
        x, y, w, h = geometry
        return x <= px < x + w and y <= py < y + h
    if kind == "circle":
        cx, cy, r = geometry
        return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
    crossings = 0
    for (x1, y1), (x2, y2) in zip(geometry, geometry[1:] + geometry[:1]):
        if (y1 <= py < y2) or (y2 <= py < y1):
            crossings += px < x1 + (py - y1) * (x2 - x1) / (y2 - y1)
    return crossings % 2 == 1


def bounds(shape):
    kind, geometry, _ = shape
    if kind == "rect":
        x, y, w, h = geometry
        return x, y, x + w, y + h
    if kind == "circle":
        cx, cy, r = geometry
        return cx - r, cy - r, cx + r, cy + r
    xs, ys = [x for x, _ in geometry], [y for _, y in geometry]
    return min(xs), min(ys), max(xs), max(ys)


def icon_samples(size, samples):
    """The drawing's colour at samples × samples points in each pixel (their centres), painted shape by shape."""
    grid = size * samples
    step = ICON_UNITS / grid
    colours = [[0] * grid for _ in range(grid)]
    for shape in icon_drawing():
        left, top, right, bottom = bounds(shape)
        for j in range(max(0, math.floor(top / step - 0.5)), min(grid, math.ceil(bottom / step + 0.5))):
            py = (j + 0.5) * step
            row = colours[j]
            for i in range(max(0, math.floor(left / step - 0.5)), min(grid, math.ceil(right / step + 0.5))):
                if inside(shape, (i + 0.5) * step, py):
                    row[i] = shape[2]
    return colours


def icon(size=32):
    """The icon as a palette picture: each pixel the colour at its centre, the tile's corners space-black."""
    canvas = Canvas(size, size)
    canvas.pixels = icon_samples(size, 1)
    return canvas


def icon_rgba(size, samples=4):
    """The icon smoothed for a display: each pixel the mean colour of its samples inside the tile, as opaque as
    the share of them that lie inside it."""
    colours = icon_samples(size, samples)
    cx, cy, r = ICON_TILE
    step = ICON_UNITS / (size * samples)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            total, count = [0, 0, 0], 0
            for j in range(y * samples, (y + 1) * samples):
                for i in range(x * samples, (x + 1) * samples):
                    if ((i + 0.5) * step - cx) ** 2 + ((j + 0.5) * step - cy) ** 2 <= r * r:
                        for channel, value in enumerate(PALETTE[colours[j][i]]):
                            total[channel] += value
                        count += 1
            rgb = [round(value / count) for value in total] if count else [0, 0, 0]
            row.append((*rgb, round(255 * count / samples**2)))
        rows.append(row)
    return rows


def icon_svg():
    """The drawing as a scalable icon, the tile a clip path."""
    def colour(index):
        return "#%02x%02x%02x" % PALETTE[index]

    def number(value):
        return f"{value:.4f}".rstrip("0").rstrip(".")

    elements = []
    for kind, geometry, index in icon_drawing():
        if kind == "rect":
            x, y, w, h = map(number, geometry)
            elements.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{colour(index)}"/>')
        elif kind == "circle":
            cx, cy, r = map(number, geometry)
            elements.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{colour(index)}"/>')
        else:
            points = " ".join(f"{number(x)},{number(y)}" for x, y in geometry)
            elements.append(f'<polygon points="{points}" fill="{colour(index)}"/>')
    cx, cy, r = map(number, ICON_TILE)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{ICON_UNITS}" height="{ICON_UNITS}" '
            f'viewBox="0 0 {ICON_UNITS} {ICON_UNITS}">\n'
            f'<title>Mirebolt</title>\n'
            f'<defs><clipPath id="tile"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath></defs>\n'
            '<g clip-path="url(#tile)">\n' + "\n".join(elements) + "\n</g>\n</svg>\n")


def bmp4(canvas):
    """A Windows bitmap, 4 bits a pixel, bottom-up rows padded to four bytes."""
    row_bytes = (canvas.width * 4 + 31) // 32 * 4
    rows = bytearray()
    for y in reversed(range(canvas.height)):
        row = canvas.pixels[y] + [0]
        packed = bytes((row[x] << 4) | row[x + 1] for x in range(0, canvas.width, 2))
        rows += packed + bytes(row_bytes - len(packed))
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 4, 0, len(rows), 3780, 3780, 16, 16)
    return header + info + palette + bytes(rows)


def png(rows):
    """A PNG of 8-bit red, green, blue and alpha, from rows of (r, g, b, a)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ico(images):
    """A Windows icon holding a PNG image for each size, as {size: PNG}. (A size of 256 is written as 0.)"""
    directory, data = b"", b""
    offset = 6 + 16 * len(images)
    for size, png_data in sorted(images.items()):
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png_data), offset + len(data))
        data += png_data
    return struct.pack("<HHH", 0, 1, len(images)) + directory + data


def main():
    here = Path(__file__).resolve().parent
    # The built-in picture: the line of ships still high above the surface.
    built_in = background(seed=2026, horizon=212,
                          ships=[(60, 30, 1.0), (122, 62, 1.15), (188, 96, 1.3), (258, 132, 1.5), (332, 168, 1.7)])
    # The file beside the program: a later moment of the same landing, the leading ships nearly down.
    delivered = background(seed=1202, horizon=206,
                           ships=[(150, 40, 1.0), (214, 74, 1.15), (282, 110, 1.3), (352, 148, 1.5), (424, 186, 1.7)])
    (here / "background.bmp").write_bytes(bmp4(built_in))
    (here / "MRB_Bck1.bmp").write_bytes(bmp4(delivered))
    (here / "icon.bmp").write_bytes(bmp4(icon()))
    # The sizes that Explorer, the task bar and the list of installed apps ask for.
    images = {size: png(icon_rgba(size)) for size in sorted(set(WINDOWS_ICON_SIZES + ICON_THEME_SIZES))}
    (here / "mirebolt.ico").write_bytes(ico({size: images[size] for size in WINDOWS_ICON_SIZES}))
    # The sizes that desktops ask for, for the icon theme, and the scalable icon for any other.
    for size in ICON_THEME_SIZES:
        (here / "icons" / f"mirebolt-{size}.png").write_bytes(images[size])
    (here / "icons" / "mirebolt.svg").write_text(icon_svg(), encoding="utf-8")


if __name__ == "__main__":
    main()
