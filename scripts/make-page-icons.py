#!/usr/bin/env python3
"""Draws the page icons of the design and behaviour windows into launcher/settings/res/ with the launcher
icons' renderer (deterministic, like the others), 32 x 32 only: the page lists show them at that
size.

  PageButton.ico    161  design: buttons
  PagePanel.ico     146  design: panels
  PageCaption.ico   163  design: caption strip
  PageTooltip.ico   164  design: tool tips
  PageSubPanel.ico  162  behaviour: sub-panels
  PageMouse.ico     172  behaviour: mouse at the screen edges
  PageKeyboard.ico  183  behaviour: keyboard
"""
import os
import runpy
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))
icons = types.SimpleNamespace(**runpy.run_path(os.path.join(HERE, 'make-launcher-icons.py'),
                                               run_name='icons'))

rect, circle, rounded = icons.rect, icons.circle, icons.rounded_rect
DARK = (40, 40, 50)
TIP = (255, 255, 200)
SCREEN = (60, 110, 170)


def button():
    return [(rect(0.14, 0.14, 0.90, 0.90), icons.BUTTON_SHADE),
            (rect(0.10, 0.10, 0.86, 0.86), icons.BUTTON),
            (circle(0.48, 0.48, 0.20), icons.MARKS[0])]


def panel():
    return icons.panel_shapes(3)


def caption():
    return [(rect(0.06, 0.20, 0.94, 0.80), icons.PANEL_EDGE),
            (rect(0.10, 0.30, 0.90, 0.70), icons.CAPTION),
            (rect(0.60, 0.38, 0.84, 0.62), TIP)]


def tooltip():
    return [(rounded(0.06, 0.24, 0.94, 0.70, 0.08), DARK),
            (rounded(0.09, 0.27, 0.91, 0.67, 0.06), TIP),
            (rect(0.20, 0.40, 0.78, 0.46), DARK),
            (rect(0.20, 0.52, 0.60, 0.56), DARK)]


def subpanel():
    return [(rect(0.04, 0.04, 0.40, 0.96), icons.PANEL_EDGE),
            (rect(0.07, 0.07, 0.37, 0.93), icons.PANEL),
            (rect(0.46, 0.30, 0.96, 0.62), icons.PANEL_EDGE),
            (rect(0.49, 0.33, 0.93, 0.59), icons.PANEL),
            (rect(0.12, 0.38, 0.32, 0.56), icons.BUTTON)]


def mouse():
    return [(rect(0.04, 0.10, 0.96, 0.80), DARK),
            (rect(0.08, 0.14, 0.92, 0.76), SCREEN),
            (rect(0.08, 0.14, 0.30, 0.24), icons.MARKS[2]),
            (rect(0.70, 0.66, 0.92, 0.76), icons.MARKS[2]),
            (rect(0.40, 0.80, 0.60, 0.94), DARK)]


def keyboard():
    shapes = [(rounded(0.04, 0.26, 0.96, 0.78, 0.06), DARK)]
    for row in range(3):
        for col in range(5):
            x0 = 0.10 + col * 0.165
            y0 = 0.32 + row * 0.15
            shapes.append((rect(x0, y0, x0 + 0.12, y0 + 0.10), icons.BUTTON))
    return shapes


def main():
    out_dir = os.path.join(os.path.dirname(HERE), 'launcher', 'settings', 'res')
    for name, shapes in [('PageButton', button), ('PagePanel', panel), ('PageCaption', caption),
                         ('PageTooltip', tooltip), ('PageSubPanel', subpanel),
                         ('PageMouse', mouse), ('PageKeyboard', keyboard)]:
        icons.write_ico(os.path.join(out_dir, name + '.ico'),
                        [(32, icons.icon_image(32, icons.render(32, shapes())))])
    return 0


if __name__ == '__main__':
    sys.exit(main())
