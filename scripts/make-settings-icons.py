#!/usr/bin/env python3
"""Draws the icons of the button-settings window into launcher/settings/res/ (run from anywhere; the
output is deterministic). 16-colour icons, like the button fallbacks:

  ToolIcon.ico      16       icon 174: change the icon (a picture)
  ToolAddPanel.ico  16       icon 175: add a panel (a folder with a plus)
  ToolAddCmd.ico    16       icon 176: add a command (a page with a plus)
  ToolDelete.ico    16       icon 177: delete (a red cross)
  ToolCopy.ico      16       icon 178: copy a command (two pages)
  ToolAddPlugin.ico 16       icon 179: add a plug-in button (a piece with a plus)
  ToolPlugin.ico    16       icon 180: plug-in settings (a piece with a pencil)
  ToolOpen.ico      16       icon 181: choose a file, load a data file (an open folder)
"""
import os
import runpy
import types

HERE = os.path.dirname(os.path.abspath(__file__))
# The palette, drawing helpers and writer of the button icons (running that script also redraws
# those two, which is deterministic).
b = types.SimpleNamespace(**runpy.run_path(os.path.join(HERE, 'make-button-icons.py'),
                                           run_name='buttons'))
image, rect, frame, write = b.image, b.rect, b.frame, b.write
BLACK, DGRAY, LGRAY, WHITE, NAVY, YELLOW, OLIVE, BLUE, TEAL = 0, 8, 7, 15, 4, 11, 3, 12, 6
RED, GREEN, DGREEN, MAROON = 9, 10, 2, 1

def scaled(draw):
    def run(px, n):
        s = n / 16.0
        def r(a, b_, c, d, col): rect(px, int(a*s), int(b_*s), int(c*s), int(d*s), col)
        def f(a, b_, c, d, col): frame(px, int(a*s), int(b_*s), int(c*s), int(d*s), col)
        draw(r, f)
    return run

def piece(r, f):
    r(2, 5, 12, 15, GREEN); f(2, 5, 12, 15, DGREEN)
    r(5, 2, 9, 5, GREEN); f(5, 2, 9, 6, DGREEN); r(6, 5, 8, 6, GREEN)
    r(12, 8, 15, 12, GREEN); f(11, 8, 15, 12, DGREEN); r(11, 9, 12, 11, GREEN)

def plus(r, f):
    r(9, 11, 16, 14, WHITE); r(11, 9, 14, 16, WHITE)
    r(10, 12, 15, 13, BLUE); r(12, 10, 13, 15, BLUE)

def page(r, f, x=2, y=1):
    r(x, y, x + 10, y + 13, WHITE); f(x, y, x + 10, y + 13, BLACK)
    for yy in (y + 3, y + 6, y + 9):
        r(x + 2, yy, x + 8, yy + 1, TEAL)

def folder(r, f):
    r(1, 3, 7, 5, YELLOW); f(1, 3, 7, 6, OLIVE)
    r(1, 5, 14, 14, YELLOW); f(1, 5, 14, 14, OLIVE)

def tool_icon(r, f):
    r(1, 2, 15, 14, WHITE); f(1, 2, 15, 14, BLACK)
    r(2, 3, 14, 8, TEAL); r(3, 9, 7, 13, GREEN); r(8, 7, 13, 13, DGREEN); r(10, 4, 12, 6, YELLOW)

def tool_add_panel(r, f):
    folder(r, f); plus(r, f)

def tool_add_cmd(r, f):
    page(r, f); plus(r, f)

def tool_delete(r, f):
    for i in range(12):
        r(2 + i, 2 + i, 4 + i, 3 + i, RED)
        r(12 - i, 2 + i, 14 - i, 3 + i, RED)

def tool_copy(r, f):
    page(r, f, 1, 1); page(r, f, 5, 3)

def tool_add_plugin(r, f):
    piece(r, f); plus(r, f)

def tool_plugin(r, f):
    piece(r, f)
    for i in range(7):
        r(8 + i, 14 - i, 10 + i, 15 - i, YELLOW)
    r(14, 7, 16, 9, MAROON)

def tool_open(r, f):
    r(1, 3, 6, 5, YELLOW); f(1, 3, 6, 6, OLIVE)
    r(1, 5, 12, 14, YELLOW); f(1, 5, 12, 14, OLIVE)
    for i in range(6):
        r(3 + i, 13 - i, 15 - i // 2, 14 - i, OLIVE)

OUT = os.path.join(HERE, '..', 'launcher', 'settings', 'res')
for name, draw in [('ToolIcon', tool_icon), ('ToolAddPanel', tool_add_panel),
                   ('ToolAddCmd', tool_add_cmd), ('ToolDelete', tool_delete),
                   ('ToolCopy', tool_copy), ('ToolAddPlugin', tool_add_plugin),
                   ('ToolPlugin', tool_plugin), ('ToolOpen', tool_open)]:
    write(os.path.join(OUT, name + '.ico'), [image(16, scaled(draw))])
