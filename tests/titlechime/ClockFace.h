// Test helpers for the caption clock's face: a pixel canvas to draw on or to capture the screen
// into, and the face the clock must show, painted independently with plain GDI calls.
#pragma once

#include <windows.h>

#include <string>

namespace clockface {

// A top-down 32-bit picture with a device context selected into it.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool Valid() const { return m_bits != nullptr; }
  HDC Dc() const { return m_dc; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void Fill(COLORREF colour);
  // COLORREF (0x00bbggrr) of a pixel; CLR_INVALID outside.
  COLORREF Pixel(int x, int y) const;
  // Copies the screen rectangle whose top-left corner is (x, y) into the canvas.
  bool CaptureScreen(int x, int y);
  // Saves the canvas as a PNG in the artefact folder.
  bool SavePng(const std::string& name) const;

 private:
  int m_width;
  int m_height;
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old;
  unsigned* m_bits;
};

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
