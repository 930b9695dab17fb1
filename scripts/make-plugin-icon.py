#!/usr/bin/env python3
"""Draws the plug-in chooser's icon into launcher/settings/res/PluginSelect.ico (icon 160), with the
launcher icons' renderer; deterministic, like the others.

The picture is a mains plug in front of a button: a plug-in is what a button plugs into.
"""
import os
import runpy
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))
icons = types.SimpleNamespace(**runpy.run_path(os.path.join(HERE, 'make-launcher-icons.py'),
                                               run_name='icons'))

PRONG = (200, 200, 200)
BODY = (60, 60, 70)
CABLE = (40, 40, 50)


def plug_shapes():
    return [
        (icons.rect(0.06, 0.10, 0.70, 0.66), icons.BUTTON_SHADE),
        (icons.rect(0.04, 0.08, 0.66, 0.62), icons.BUTTON),
        (icons.circle(0.35, 0.35, 0.14), icons.MARKS[1]),
        (icons.rect(0.50, 0.40, 0.58, 0.56), PRONG),
        (icons.rect(0.72, 0.40, 0.80, 0.56), PRONG),
        (icons.rounded_rect(0.44, 0.54, 0.86, 0.82, 0.06), BODY),
        (icons.rect(0.60, 0.80, 0.70, 0.98), CABLE),
    ]


def main():
    out_dir = os.path.join(os.path.dirname(HERE), 'launcher', 'settings', 'res')
    icons.write_ico(os.path.join(out_dir, 'PluginSelect.ico'),
                    [(s, icons.icon_image(s, icons.render(s, plug_shapes()))) for s in (16, 32)])
    return 0


if __name__ == '__main__':
    sys.exit(main())
