#!/usr/bin/env python3
"""Draws the button icons of the shutdown, CD-tray and special-folder plug-ins into their res/
folders (run from anywhere; the output is deterministic). 16-colour 32 x 32 icons, like the
launcher's own fallback icons:

  plugins/Dusklever/res/Shutdown.ico   icon 101: a grey monitor whose blue screen shows a red
                                       square button with a white cross
  plugins/Traydoor/res/TrayOpen.ico    icon 103: a grey CD drive, a disc on its right, a green
                                       arrow out of the drive, down and to the left
  plugins/Traydoor/res/TrayClose.ico   icon 104: the same drive, the green arrow into the drive,
                                       up and to the right
  plugins/Pathnook/res/Folder.ico      icon 101: an open yellow folder with a blue star
"""
import os
import struct

PALETTE = [(0,0,0),(128,0,0),(0,128,0),(128,128,0),(0,0,128),(128,0,128),(0,128,128),(192,192,192),
           (128,128,128),(255,0,0),(0,255,0),(255,255,0),(0,0,255),(255,0,255),(0,255,255),(255,255,255)]
BLACK, DRED, DGREEN, OLIVE, NAVY, TEAL, LGRAY, DGRAY = 0, 1, 2, 3, 4, 6, 7, 8
RED, GREEN, YELLOW, BLUE, CYAN, WHITE = 9, 10, 11, 12, 14, 15
T = None

def blank():
    return [[T] * 32 for _ in range(32)]

def rect(px, x0, y0, x1, y1, c):
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][x] = c

def frame(px, x0, y0, x1, y1, c):
    for x in range(x0, x1):
        px[y0][x] = c; px[y1 - 1][x] = c
    for y in range(y0, y1):
        px[y][x0] = c; px[y][x1 - 1] = c

def shutdown():
    px = blank()
    rect(px, 2, 3, 30, 23, LGRAY); frame(px, 2, 3, 30, 23, BLACK)       # monitor
    rect(px, 5, 6, 27, 20, BLUE); frame(px, 5, 6, 27, 20, NAVY)         # screen
    rect(px, 11, 8, 21, 18, RED); frame(px, 11, 8, 21, 18, DRED)        # the red button
    for i in range(6):                                                  # its white cross
        px[10 + i][13 + i] = WHITE; px[10 + i][14 + i] = WHITE
        px[10 + i][18 - i] = WHITE; px[10 + i][17 - i] = WHITE
    rect(px, 13, 23, 19, 26, DGRAY)                                     # neck
    rect(px, 8, 26, 24, 29, LGRAY); frame(px, 8, 26, 24, 29, BLACK)     # stand
    return px

def drive(px):
    rect(px, 1, 12, 31, 24, LGRAY); frame(px, 1, 12, 31, 24, BLACK)     # drive body
    rect(px, 3, 15, 20, 17, DGRAY)                                      # tray slot
    rect(px, 26, 19, 29, 21, GREEN)                                     # busy light
    # the disc on the right, above the drive
    for y in range(2, 12):
        for x in range(18, 31):
            if (x - 24) ** 2 + (y - 7) ** 2 <= 25:
                px[y][x] = CYAN if (x - 24) ** 2 + (y - 7) ** 2 > 2 else WHITE

def arrow(px, outward):
    # A diagonal shaft with a head: out of the drive goes down-left, into it up-right.
    for i in range(9):
        x, y = 12 - i, 19 + i // 2 + (i % 2)
        rect(px, x, min(y, 30), x + 3, min(y + 2, 31), GREEN)
    if outward:
        rect(px, 2, 25, 8, 28, DGREEN); rect(px, 2, 21, 5, 28, DGREEN)
    else:
        rect(px, 9, 17, 16, 20, DGREEN); rect(px, 13, 17, 16, 24, DGREEN)

def tray(outward):
    px = blank()
    drive(px)
    arrow(px, outward)
    return px

def folder():
    px = blank()
    rect(px, 2, 6, 14, 10, YELLOW); frame(px, 2, 6, 14, 11, OLIVE)
    rect(px, 2, 9, 30, 27, YELLOW); frame(px, 2, 9, 30, 27, OLIVE)
    rect(px, 4, 13, 30, 27, YELLOW); frame(px, 4, 13, 30, 27, OLIVE)
    for y, (a, b) in enumerate([(16, 17), (15, 18), (11, 22), (13, 20), (14, 19), (13, 20), (12, 21)]):
        rect(px, a, 15 + y, b, 16 + y, BLUE)
    rect(px, 3, 27, 31, 28, DGRAY); rect(px, 30, 10, 31, 28, DGRAY)
    return px

def entry(px):
    n = len(px)
    xor = b''; andm = b''
    for y in range(n - 1, -1, -1):
        row = bytearray(n // 2); mrow = bytearray(4)
        for x in range(n):
            c = px[y][x]
            idx = 0 if c is None else c
            row[x // 2] |= idx << 4 if x % 2 == 0 else idx
            if c is None: mrow[x // 8] |= 0x80 >> (x % 8)
        xor += bytes(row); andm += bytes(mrow)
    header = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 4, 0, len(xor) + len(andm), 0, 0, 16, 0)
    pal = b''.join(struct.pack('BBBB', b, g, r, 0) for (r, g, b) in PALETTE)
    return header + pal + xor + andm

def write(path, px):
    d = entry(px)
    out = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 32, 32, 16, 0, 1, 4, len(d), 22) + d
    open(path, 'wb').write(out)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'plugins')
write(os.path.join(ROOT, 'Dusklever', 'res', 'Shutdown.ico'), shutdown())
write(os.path.join(ROOT, 'Traydoor', 'res', 'TrayOpen.ico'), tray(True))
write(os.path.join(ROOT, 'Traydoor', 'res', 'TrayClose.ico'), tray(False))
write(os.path.join(ROOT, 'Pathnook', 'res', 'Folder.ico'), folder())
