#!/usr/bin/env python3
"""Draws the pictures of the set-up wizard into Seting/res/ (run from anywhere; output is
deterministic, so the committed files change only when this script does).

  watermark.bmp   160 x 300  picture of the welcome page (resource 138)
  header.bmp       31 x 36   picture in the header of the inner pages (resource 136)
  sample4.bmp                caption strip bitmap the blue preset names; installed beside
                             Seting.exe
  Seting.ico       16, 32    the program's icon

Everything is drawn here from rectangles and lines; nothing is taken from elsewhere.
"""
import os
import struct
import sys


class Canvas:
    def __init__(self, width, height, colour=(255, 255, 255)):
        self.width = width
        self.height = height
        self.pixels = [[colour] * width for _ in range(height)]
        self.alpha = [[255] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, colour)

    def frame(self, x, y, w, h, top_left, bottom_right):
        for xx in range(x, x + w):
            self.put(xx, y, top_left)
            self.put(xx, y + h - 1, bottom_right)
        for yy in range(y, y + h):
            self.put(x, yy, top_left)
            self.put(x + w - 1, yy, bottom_right)

    def gradient(self, x, y, w, h, top, bottom):
        for yy in range(h):
            t = yy / max(1, h - 1)
            colour = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
            self.fill(x, y + yy, w, 1, colour)

    def clear_alpha(self, x, y, w, h):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                if 0 <= xx < self.width and 0 <= yy < self.height:
                    self.alpha[yy][xx] = 0


def colorref(value):
    """A COLORREF (0x00BBGGRR) as an (r, g, b) tuple."""
    return (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


def bmp_bytes(canvas):
    row_size = (canvas.width * 3 + 3) & ~3
    image = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for r, g, b in canvas.pixels[y]:
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        image += row
    header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0,
                         len(image), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(image), 0, 0,
                              14 + len(header))
    return file_header + header + bytes(image)


def icon_image_bytes(canvas):
    """One icon image: 32-bit BGRA DIB (height doubled) followed by the AND mask."""
    xor = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        for x in range(canvas.width):
            r, g, b = canvas.pixels[y][x]
            xor += bytes((b, g, r, canvas.alpha[y][x]))
    mask_row = ((canvas.width + 31) // 32) * 4
    mask = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray(mask_row)
        for x in range(canvas.width):
            if canvas.alpha[y][x] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height * 2, 1, 32, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    return header + bytes(xor) + bytes(mask)


def ico_bytes(canvases):
    images = [icon_image_bytes(c) for c in canvases]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for canvas, image in zip(canvases, images):
        out += struct.pack("<BBBBHHII", canvas.width % 256, canvas.height % 256, 0, 0, 1, 32,
                           len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    return out


# --- button faces: three small pictures drawn into a square of side s ---------------------

def draw_folder(c, x, y, s):
    body = (240, 200, 80)
    c.fill(x + s // 8, y + s // 4, s * 3 // 8, s // 8 + 1, body)
    c.fill(x + s // 8, y + s // 3, s * 3 // 4, s // 2, body)
    c.frame(x + s // 8, y + s // 3, s * 3 // 4, s // 2, (255, 236, 160), (160, 120, 40))


def draw_page(c, x, y, s):
    left, top, w, h = x + s // 4, y + s // 8, s // 2, s * 3 // 4
    c.fill(left, top, w, h, (255, 255, 255))
    c.frame(left, top, w, h, (120, 120, 120), (60, 60, 60))
    for line in range(3):
        c.fill(left + 2, top + 3 + line * max(2, h // 5), max(1, w - 4), 1, (90, 110, 200))


def draw_screen(c, x, y, s):
    left, top, w, h = x + s // 8, y + s // 6, s * 3 // 4, s // 2
    c.fill(left, top, w, h, (40, 60, 90))
    c.fill(left + 2, top + 2, w - 4, h - 4, (90, 170, 230))
    c.fill(x + s * 3 // 8, top + h, s // 4, max(1, s // 10), (80, 80, 80))
    c.fill(x + s // 4, top + h + max(1, s // 10), s // 2, max(1, s // 12), (80, 80, 80))


FACES = (draw_folder, draw_page, draw_screen)


def draw_button(c, x, y, size, background, edges):
    """A button face: background, a 2-pixel frame in the preset's four edge colours, a picture."""
    c.fill(x, y, size, size, background)
    e1, e2, e3, e4 = edges
    c.frame(x, y, size, size, e1, e4)
    c.frame(x + 1, y + 1, size - 2, size - 2, e2, e3)


def draw_panel(c, x, y, preset):
    """A root panel with its caption strip on top and three buttons in a column."""
    size = preset["root"]
    space_w, space_h = preset["space_w"], preset["space_h"]
    caption = preset["caption_size"]
    edge = 2 if preset["panel_edge"] else 1
    width = size + 2 * space_w + 2 * edge
    height = caption + 3 * size + 4 * space_h + 2 * edge
    panel = colorref(preset["panel"])
    c.fill(x, y, width, height, panel)
    light = tuple(min(255, v + 80) for v in panel)
    dark = tuple(max(0, v - 80) for v in panel)
    c.frame(x, y, width, height, light, dark)
    if edge == 2:
        c.frame(x + 1, y + 1, width - 2, height - 2, light, dark)
    c.fill(x + edge, y + edge, width - 2 * edge, caption, colorref(preset["caption"]))
    button_x = x + edge + space_w
    button_y = y + edge + caption + space_h
    edges = tuple(colorref(preset[k]) for k in ("edge1", "edge2", "edge3", "edge4"))
    for i, face in enumerate(FACES):
        by = button_y + i * (size + space_h)
        draw_button(c, button_x, by, size, colorref(preset["button"]), edges)
        face(c, button_x + 2, by + 2, size - 4)
    return width, height


# Values of the four presets, as the wizard writes them into Tavrin.INI: the looks the pictures
# below are drawn in. (The design page paints its own pictures of the presets when it opens.)
PRESETS = {
    "blue": dict(root=26, space_w=1, space_h=1, caption_size=12, panel_edge=2,
                 button=0xFF0000, panel=0xFF0000, caption=0x808040,
                 edge1=0xFF5555, edge2=0xFFAAAA, edge3=0xC02F2F, edge4=0x413030),
    "silver": dict(root=34, space_w=2, space_h=2, caption_size=10, panel_edge=1,
                   button=0xC0C0C0, panel=0xC0C0C0, caption=0xFF0000,
                   edge1=0xDFDFDF, edge2=0xEEEEEE, edge3=0x606060, edge4=0x303030),
    "green": dict(root=34, space_w=2, space_h=2, caption_size=5, panel_edge=2,
                  button=0x408000, panel=0x004000, caption=0x00FF00,
                  edge1=0x71AA38, edge2=0xB1D48D, edge3=0x3B6017, edge4=0x1B2017),
    "violet": dict(root=34, space_w=1, space_h=1, caption_size=7, panel_edge=0,
                   button=0xFF8080, panel=0xFF8080, caption=0x0000FF,
                   edge1=0xFFAAAA, edge2=0xFFD4D4, edge3=0xC07777, edge4=0x413838),
}

def watermark():
    c = Canvas(160, 300)
    c.gradient(0, 0, 160, 300, (24, 52, 120), (120, 170, 230))
    # A tree of panels unfolding from a root panel, as the launcher shows it.
    draw_panel(c, 24, 40, PRESETS["blue"])
    sub = dict(PRESETS["silver"], caption_size=0, root=22)
    draw_panel(c, 58, 70, sub)
    sub2 = dict(PRESETS["violet"], caption_size=0, root=18)
    draw_panel(c, 86, 132, sub2)
    # A band at the bottom, like the sheet's own lower edge.
    c.fill(0, 262, 160, 2, (255, 255, 255))
    for i in range(5):
        c.fill(16 + i * 28, 276, 20, 8, (200, 220, 250))
    return c


def header():
    c = Canvas(31, 36, (255, 255, 255))
    p = dict(PRESETS["blue"], root=9, caption_size=4, space_w=1, space_h=1)
    draw_panel(c, 8, 2, p)
    return c


def caption_strip():
    c = Canvas(64, 12)
    c.gradient(0, 0, 64, 12, (110, 150, 230), (30, 60, 150))
    for x in range(0, 64, 8):
        c.fill(x + 3, 5, 2, 2, (220, 230, 255))
    return c


def program_icon(size):
    c = Canvas(size, size, (0, 0, 0))
    c.clear_alpha(0, 0, size, size)
    unit = size // 16
    p = dict(PRESETS["blue"], root=4 * unit, caption_size=2 * unit, space_w=unit, space_h=unit)
    w, h = draw_panel(c, 0, 0, p)
    x = (size - w) // 2
    c = Canvas(size, size, (0, 0, 0))
    c.clear_alpha(0, 0, size, size)
    draw_panel(c, x, 0, p)
    for yy in range(min(h, size)):
        for xx in range(x, x + w):
            if 0 <= xx < size:
                c.alpha[yy][xx] = 255
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "Seting", "res")
    os.makedirs(out, exist_ok=True)
    files = {
        "watermark.bmp": bmp_bytes(watermark()),
        "header.bmp": bmp_bytes(header()),
        "sample4.bmp": bmp_bytes(caption_strip()),
        "Seting.ico": ico_bytes([program_icon(32), program_icon(16)]),
    }
    for name, data in sorted(files.items()):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
