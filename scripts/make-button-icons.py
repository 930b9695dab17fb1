#!/usr/bin/env python3
"""Draws the two fallback button icons into launcher/panels/res/ (run from anywhere; the output is
deterministic). Both are 16-colour icons, as the platforms the launcher was made for draw them
best at every colour depth:

  CmdButton.ico  32        icon 150: a command button whose file gives no icon
  DirButton.ico  32, 16    icon 151: a panel button without an icon file of its own
"""
import os
import struct

PALETTE = [(0,0,0),(128,0,0),(0,128,0),(128,128,0),(0,0,128),(128,0,128),(0,128,128),(192,192,192),
           (128,128,128),(255,0,0),(0,255,0),(255,255,0),(0,0,255),(255,0,255),(0,255,255),(255,255,255)]
BLACK, DGRAY, LGRAY, WHITE, NAVY, YELLOW, OLIVE, BLUE, TEAL = 0, 8, 7, 15, 4, 11, 3, 12, 6
T = None  # transparent

def image(n, draw):
    px = [[T]*n for _ in range(n)]
    draw(px, n)
    return px

def rect(px, x0, y0, x1, y1, c):
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][x] = c

def frame(px, x0, y0, x1, y1, c):
    for x in range(x0, x1):
        px[y0][x] = c; px[y1-1][x] = c
    for y in range(y0, y1):
        px[y][x0] = c; px[y][x1-1] = c

def program(px, n):
    # A program window: grey frame, blue title bar with a close box, white page with text lines.
    rect(px, 2, 4, 30, 28, LGRAY)
    frame(px, 2, 4, 30, 28, BLACK)
    rect(px, 3, 5, 29, 10, NAVY)
    rect(px, 25, 6, 28, 9, LGRAY)
    rect(px, 4, 11, 28, 26, WHITE)
    frame(px, 4, 11, 28, 26, DGRAY)
    for y in (14, 17, 20, 23):
        rect(px, 6, y, 22 if y != 23 else 15, y + 1, TEAL)
    rect(px, 3, 28, 31, 29, DGRAY)
    rect(px, 30, 5, 31, 29, DGRAY)

def folder(px, n):
    s = n / 32.0
    def r(a, b, c, d, col): rect(px, int(a*s), int(b*s), int(c*s), int(d*s), col)
    def f(a, b, c, d, col): frame(px, int(a*s), int(b*s), int(c*s), int(d*s), col)
    r(2, 6, 14, 10, YELLOW); f(2, 6, 14, 11, OLIVE)       # tab
    r(2, 9, 30, 27, YELLOW); f(2, 9, 30, 27, OLIVE)       # back
    r(4, 13, 30, 27, YELLOW); f(4, 13, 30, 27, OLIVE)     # front flap
    r(3, 27, 31, 28, DGRAY); r(30, 10, 31, 28, DGRAY)     # shadow

def entry(px):
    n = len(px)
    xor_row = ((n * 4 + 31) // 32) * 4
    and_row = ((n + 31) // 32) * 4
    xor = b''
    andm = b''
    for y in range(n - 1, -1, -1):
        row = bytearray(xor_row)
        mrow = bytearray(and_row)
        for x in range(n):
            c = px[y][x]
            idx = 0 if c is None else c
            if x % 2 == 0: row[x // 2] |= idx << 4
            else: row[x // 2] |= idx
            if c is None: mrow[x // 8] |= 0x80 >> (x % 8)
        xor += bytes(row); andm += bytes(mrow)
    header = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 4, 0, len(xor) + len(andm), 0, 0, 16, 0)
    pal = b''.join(struct.pack('BBBB', b, g, r_, 0) for (r_, g, b) in PALETTE)
    return header + pal + xor + andm

def write(path, images):
    data = [entry(px) for px in images]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for px, d in zip(images, data):
        n = len(px)
        out += struct.pack('<BBBBHHII', n, n, 16, 0, 1, 4, len(d), offset)
        offset += len(d)
    out += b''.join(data)
    open(path, 'wb').write(out)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'launcher', 'panels', 'res')
write(os.path.join(OUT, 'CmdButton.ico'), [image(32, program)])
write(os.path.join(OUT, 'DirButton.ico'), [image(32, folder), image(16, folder)])
