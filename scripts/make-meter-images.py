#!/usr/bin/env python3
"""Draws the pictures of the meter and clock plug-ins (run from anywhere; the output is
deterministic). All are 256-colour bottom-up bitmaps:

  plugins/Digichime/res/Digits.bmp     77 x 27  bitmap 102: the digital clock's digits
      rows 0-10   large digits 0-9 in 7 x 11 cells (digit d at x = 7d), a 2-pixel colon at x 72
      rows 11-15  the seconds bar, from x 0
      rows 16-26  small digits 0-9 in 4 x 11 cells (digit d at x = 4d), a 3-pixel colon at x 40
  plugins/Gaugelet/res/FireStyle.bmp  36 x 36  bitmap 104: the fire style in the settings dialog
  plugins/Gaugelet/res/BarStyle.bmp   36 x 36  bitmap 105: the bar style in the settings dialog
"""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# Segments of a seven-segment digit: a top, b top right, c bottom right, d bottom, e bottom left,
# f top left, g middle.
SEGMENTS = {
    0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg",
    5: "acdfg", 6: "acdefg", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


class Canvas:
    def __init__(self, width, height, fill=0):
        self.width, self.height = width, height
        self.px = [[fill] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = c

    def fill(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, c)


def digit(c, x0, y0, d, glyph_width, colour):
    """A seven-segment digit glyph_width wide and 11 high at (x0, y0)."""
    right = x0 + glyph_width - 1
    on = SEGMENTS[d]
    if "a" in on: c.fill(x0, y0, glyph_width, 1, colour)
    if "g" in on: c.fill(x0, y0 + 5, glyph_width, 1, colour)
    if "d" in on: c.fill(x0, y0 + 10, glyph_width, 1, colour)
    if "f" in on: c.fill(x0, y0, 1, 6, colour)
    if "b" in on: c.fill(right, y0, 1, 6, colour)
    if "e" in on: c.fill(x0, y0 + 5, 1, 6, colour)
    if "c" in on: c.fill(right, y0 + 5, 1, 6, colour)


def write_bmp(path, canvas, palette):
    row_bytes = (canvas.width + 3) // 4 * 4
    pixels = b""
    for y in range(canvas.height - 1, -1, -1):
        row = bytes(canvas.px[y])
        pixels += row + b"\0" * (row_bytes - canvas.width)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    table += b"\0" * (4 * (256 - len(palette)))
    header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 8, 0, len(pixels),
                         2835, 2835, 256, 0)
    offset = 14 + len(header) + len(table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(file_header + header + table + pixels)


def digits():
    NEAR_BLACK, YELLOW_GREEN, GREEN, BAR, BAR_EDGE = 0, 1, 2, 3, 4
    palette = [(8, 8, 8), (190, 255, 40), (40, 220, 60), (0, 200, 0), (0, 120, 0)]
    c = Canvas(77, 27, NEAR_BLACK)
    for d in range(10):
        digit(c, 7 * d, 0, d, 6, YELLOW_GREEN)
        digit(c, 4 * d, 16, d, 3, GREEN)
    # Large colon: two 2 x 2 dots in its 2-pixel column; small colon: 1-pixel dots in the middle
    # of its 3-pixel column.
    c.fill(72, 2, 2, 2, YELLOW_GREEN)
    c.fill(72, 7, 2, 2, YELLOW_GREEN)
    c.fill(41, 16 + 3, 1, 1, GREEN)
    c.fill(41, 16 + 7, 1, 1, GREEN)
    c.fill(0, 11, 77, 5, BAR)
    c.fill(0, 11, 77, 1, BAR_EDGE)
    c.fill(0, 15, 77, 1, BAR_EDGE)
    write_bmp(os.path.join(ROOT, "plugins/Digichime/res/Digits.bmp"), c, palette)


def styles():
    BLACK, DIM, LIT, GAP = 0, 1, 2, 3
    palette = [(0, 0, 0), (0, 128, 5), (0, 255, 10), (0, 0, 0)]
    bar = Canvas(36, 36, BLACK)
    level = 22
    for row in range(0, 32, 2):
        colour = LIT if row < level else DIM
        y = 33 - row
        for x in range(2, 34):
            bar.put(x, y, GAP if (x - 2) % 6 == 0 else colour)
    write_bmp(os.path.join(ROOT, "plugins/Gaugelet/res/BarStyle.bmp"), bar, palette)

    # The fire: a flame shape from the foreground green towards white in its core.
    fire_palette = [(0, 0, 0)] + [(0, int(255 * i / 15), int(10 * i / 15)) for i in range(1, 16)]
    fire_palette += [(int(255 * i / 8), 255, int(10 + 245 * i / 8)) for i in range(1, 9)]
    fire = Canvas(36, 36, 0)
    for y in range(36):
        height = 35 - y
        for x in range(36):
            centre = abs(x - 17.5)
            reach = 30 - centre * 1.6 - (3 if (x // 3) % 2 else 0)
            if height < reach:
                heat = min(23, int((reach - height) * 1.2))
                fire.put(x, y, max(1, heat))
    write_bmp(os.path.join(ROOT, "plugins/Gaugelet/res/FireStyle.bmp"), fire, fire_palette)


if __name__ == "__main__":
    digits()
    styles()
