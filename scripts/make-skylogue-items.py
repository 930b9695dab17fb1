#!/usr/bin/env python3
"""Draws the weather plug-in's item icons into plugins/Skylogue/res/Items.bmp (run from anywhere;
the output is deterministic): a 16-colour bitmap 5 pixels wide and 59 high, one 5 x 8 icon per
item from the top (temperature, wind speed, precipitation, wind direction, sunshine, humidity,
air pressure), rows 56-58 black. The icons are drawn on the black of the button's value area.
"""
import os
import struct

PALETTE = [(0,0,0),(128,0,0),(0,128,0),(128,128,0),(0,0,128),(128,0,128),(0,128,128),(192,192,192),
           (128,128,128),(255,0,0),(0,255,0),(255,255,0),(0,0,255),(255,0,255),(0,255,255),(255,255,255)]
_ = 0
R, G, Y, B, C, W, S = 9, 10, 11, 12, 14, 15, 7

ICONS = [
    # temperature: a thermometer with a red bulb
    ["..W..", "..W..", "..R..", "..R..", "..R..", ".RRR.", ".RRR.", "....."],
    # wind speed: three streaks
    ["WWW..", ".....", "WWWW.", ".....", "WWWWW", ".....", ".WWW.", "....."],
    # precipitation: falling drops
    [".B...", ".B..B", "BBB.B", ".B.BB", "...B.", ".B...", "BBB..", "....."],
    # wind direction: an arrow pointing up
    ["..C..", ".CCC.", "C.C.C", "..C..", "..C..", "..C..", "..C..", "....."],
    # sunshine: a sun
    ["Y.Y.Y", ".YYY.", "YYYYY", ".YYY.", "Y.Y.Y", ".....", ".....", "....."],
    # humidity: a drop
    ["..C..", "..C..", ".CCC.", ".CCC.", "CCWCC", "CCCCC", ".CCC.", "....."],
    # air pressure: a gauge with its needle
    [".SSS.", "S...S", "S.R.S", "S..RS", "S...S", ".SSS.", ".....", "....."],
]
COLOURS = {".": _, "W": W, "R": R, "G": G, "Y": Y, "B": B, "C": C, "S": S}

def main():
    width, height = 5, 59
    rows = []
    for icon in ICONS:
        for line in icon:
            rows.append([COLOURS[c] for c in line])
    while len(rows) < height:
        rows.append([_] * width)
    stride = ((width * 4 + 31) // 32) * 4
    pixels = b""
    for row in reversed(rows):  # bottom-up
        data = bytearray(stride)
        for x, c in enumerate(row):
            data[x // 2] |= c << (4 if x % 2 == 0 else 0)
        pixels += bytes(data)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "plugins", "Skylogue",
                       "res", "Items.bmp")
    with open(out, "wb") as f:
        f.write(header + info + palette + pixels)

if __name__ == "__main__":
    main()
