// Test helpers for the caption clock's face: the face the clock must show, painted independently
// with plain GDI calls, and pixel counts that compare it with what was drawn.
#pragma once

#include <windows.h>

#include "Canvas.h"

namespace clockface {

// The picture the faces are drawn on or captured into.
using Canvas = harness::Canvas;

// What the caption clock paints for `hour`:`minute` on `face`: the plate bitmap 101 of `module`
// (the loaded Titlechime.tvx) stretched over the face, then "HH:MM" centred on one line in the
// font it names, light grey moved by (+1, -2) and black moved by (+1, -1).
void PaintExpectedFace(HDC dc, HMODULE module, const RECT& face, int hour, int minute);

// Pixels inside `area` of `a` at (ax, ay) and of `b` at (bx, by) that differ.
int CountDifferences(const Canvas& a, int ax, int ay, const Canvas& b, int bx, int by, int width,
                     int height);
// Pixels of `area` on the canvas equal to `colour`.
int CountColour(const Canvas& canvas, const RECT& area, COLORREF colour);

}  // namespace clockface
