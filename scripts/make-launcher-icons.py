#!/usr/bin/env python3
"""Draws the launcher's two icons into launcher/app/res/ (run from anywhere; the output is
deterministic, so the committed files change only when this script does).

  Tavrin.ico  16, 32, 48  icon 145: the program and every window class it registers
  Tray.ico    16, 32      icon 155: the notification-area icon

Both show a root panel: a caption strip over a column of buttons. The tray icon uses fewer,
larger buttons so that it stays readable at 16 pixels. Shapes are drawn with 4 x 4 samples per
pixel, so edges are smoothed into the alpha channel.
"""
import os
import struct
import sys

SAMPLES = 4

PANEL = (0, 128, 192)       # the default panel colour 0xC08000
PANEL_EDGE = (0, 64, 112)
CAPTION = (64, 128, 128)    # the default caption colour 0x808040
BUTTON = (224, 224, 224)
BUTTON_SHADE = (96, 96, 96)
MARKS = [(220, 60, 40), (60, 170, 70), (240, 190, 30), (110, 80, 200)]


def rounded_rect(x0, y0, x1, y1, radius):
    """A point test for a rectangle with rounded corners, in unit coordinates."""
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def panel_shapes(buttons):
    """Shapes from back to front: (point test, colour)."""
    shapes = [
        (rounded_rect(0.16, 0.02, 0.84, 0.98, 0.08), PANEL_EDGE),
        (rounded_rect(0.20, 0.05, 0.80, 0.95, 0.06), PANEL),
        (rect(0.20, 0.05, 0.80, 0.17), CAPTION),
    ]
    top, bottom = 0.21, 0.92
    step = (bottom - top) / buttons
    for i in range(buttons):
        y0 = top + i * step + 0.02
        y1 = top + (i + 1) * step - 0.02
        shapes.append((rect(0.27, y0 + 0.02, 0.75, y1 + 0.02), BUTTON_SHADE))
        shapes.append((rect(0.25, y0, 0.73, y1), BUTTON))
        r = (y1 - y0) * 0.28
        shapes.append((circle(0.49, (y0 + y1) / 2, r), MARKS[i % len(MARKS)]))
    return shapes


def render(size, shapes):
    """BGRA rows, top row first."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    colour = None
                    for test, c in shapes:
                        if test(x, y):
                            colour = c
                    if colour is not None:
                        covered += 1
                        for k in range(3):
                            acc[k] += colour[k]
            if covered:
                r, g, b = (int(round(a / covered)) for a in acc)
                alpha = int(round(255 * covered / (SAMPLES * SAMPLES)))
            else:
                r = g = b = alpha = 0
            row.append((b, g, r, alpha))
        rows.append(row)
    return rows


def icon_image(size, rows):
    """One icon image: BITMAPINFOHEADER, 32-bit XOR bitmap (bottom-up), 1-bit AND mask."""
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b''.join(bytes(p for pixel in row for p in pixel) for row in reversed(rows))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, pixel in enumerate(row):
            if pixel[3] < 128:  # transparent where older systems ignore alpha
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + xor + bytes(mask)


def write_ico(path, images):
    """images: list of (size, image bytes)."""
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b''
    for size, data in images:
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
        body += data
    with open(path, 'wb') as f:
        f.write(out + body)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, 'launcher', 'app', 'res')
    os.makedirs(out_dir, exist_ok=True)
    write_ico(os.path.join(out_dir, 'Tavrin.ico'),
              [(s, icon_image(s, render(s, panel_shapes(3)))) for s in (16, 32, 48)])
    write_ico(os.path.join(out_dir, 'Tray.ico'),
              [(s, icon_image(s, render(s, panel_shapes(2)))) for s in (16, 32)])
    return 0


if __name__ == '__main__':
    sys.exit(main())
