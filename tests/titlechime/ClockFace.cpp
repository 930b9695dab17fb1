// Test helpers for the caption clock's face (see ClockFace.h).
#include "ClockFace.h"

#include <cstdio>

namespace clockface {

void PaintExpectedFace(HDC dc, HMODULE module, const RECT& face, int hour, int minute) {
  // When the module has no such bitmap the background stays as it was and only the text is
  // painted.
  HBITMAP plate = LoadBitmapA(module, MAKEINTRESOURCEA(101));
  if (plate) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, plate);
    StretchBlt(dc, face.left, face.top, face.right - face.left, face.bottom - face.top, memory, 0,
               0, 30, 17, SRCCOPY);
    // The plate must leave the memory DC first, since a bitmap still selected cannot be deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(plate);
  }
  HFONT font =
      CreateFontA(10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0x20, "ＭＳ明朝");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  // For a face of {2, 2, 36, 20} grey gets {3, 0, 37, 18} and black {3, 1, 37, 19}. Black comes
  // second and covers all but the grey edge showing one pixel above it, so the order matters.
  RECT grey = {face.left + 1, face.top - 2, face.right + 1, face.bottom - 2};
  SetTextColor(dc, RGB(0xC8, 0xC8, 0xC8));
  DrawTextA(dc, text, -1, &grey, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  RECT black = {face.left + 1, face.top - 1, face.right + 1, face.bottom - 1};
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextA(dc, text, -1, &black, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  // GDI may batch calls; flushing completes them before the picture's pixels are read.
  GdiFlush();
}

// Both areas share one size but have their own origins; nothing is clipped here, so both must lie
// within their canvases.
int CountDifferences(const Canvas& a, int ax, int ay, const Canvas& b, int bx, int by, int width,
                     int height) {
  int differences = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (a.Pixel(ax + x, ay + y) != b.Pixel(bx + x, by + y)) ++differences;
    }
  }
  return differences;
}

// Right and bottom are exclusive: {37, 0, 140, 60} covers 103 * 60 = 6180 pixels.
int CountColour(const Canvas& canvas, const RECT& area, COLORREF colour) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (canvas.Pixel(x, y) == colour) ++count;
    }
  }
  return count;
}

}  // namespace clockface
