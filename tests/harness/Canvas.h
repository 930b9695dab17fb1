// A memory picture for tests that draw with GDI or capture the screen and read the pixels back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace harness {

// A top-down 32-bit picture with a memory device context selected into it. Pixels are read from
// the picture's own bits, so what is read is exactly what was drawn.
class Canvas {
 public:
  // All pixels black.
  Canvas(int width, int height);
  // All pixels `fill`.
  Canvas(int width, int height, COLORREF fill);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Whether the picture and its device context were made.
  bool Valid() const;
  HDC Dc() const { return m_dc; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  void Fill(COLORREF colour);
  // The COLORREF (0x00bbggrr) of a pixel; CLR_INVALID outside the picture.
  COLORREF Pixel(int x, int y) const;
  // Whether every pixel of `area` is `colour`.
  bool All(const RECT& area, COLORREF colour) const;

  // Copies the screen rectangle whose top-left corner is (x, y) into the canvas.
  bool CaptureScreen(int x, int y);
  // Saves the canvas as a PNG in the artefact folder.
  bool SavePng(const std::string& name) const;

 private:
  int m_width;
  int m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  std::uint32_t* m_bits = nullptr;  // 0x00rrggbb a pixel, rows top first
};

// The colour at the centre of `icon`'s own picture (its colour bitmap), as 0xRRGGBB, whatever
// its mask says; 0xFFFFFFFF when it cannot be read.
std::uint32_t PictureCentreColour(HICON icon);

}  // namespace harness
