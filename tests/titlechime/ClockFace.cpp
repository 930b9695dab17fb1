// Test helpers for the caption clock's face (see ClockFace.h).
#include "ClockFace.h"

#include <cstdio>
#include <vector>

#include "Harness.h"
#include "PngWriter.h"

namespace clockface {

Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_dc(nullptr),
      m_bitmap(nullptr),
      m_old(nullptr),
      m_bits(nullptr) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  void* bits = nullptr;
  m_bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  m_dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  if (!m_bitmap || !m_dc) return;
  m_old = SelectObject(m_dc, m_bitmap);
  m_bits = static_cast<unsigned*>(bits);
}

Canvas::~Canvas() {
  if (m_dc && m_old) SelectObject(m_dc, m_old);
  if (m_dc) DeleteDC(m_dc);
  if (m_bitmap) DeleteObject(m_bitmap);
}

void Canvas::Fill(COLORREF colour) {
  if (!Valid()) return;
  HBRUSH brush = CreateSolidBrush(colour);
  RECT all = {0, 0, m_width, m_height};
  FillRect(m_dc, &all, brush);
  DeleteObject(brush);
  GdiFlush();
}

COLORREF Canvas::Pixel(int x, int y) const {
  if (!Valid() || x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
  GdiFlush();
  const unsigned value = m_bits[static_cast<std::size_t>(y) * m_width + x];
  // The DIB holds 0x00rrggbb.
  return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

bool Canvas::CaptureScreen(int x, int y) {
  if (!Valid()) return false;
  HDC screen = GetDC(nullptr);
  const bool ok = BitBlt(m_dc, 0, 0, m_width, m_height, screen, x, y, SRCCOPY) != FALSE;
  ReleaseDC(nullptr, screen);
  GdiFlush();
  return ok;
}

bool Canvas::SavePng(const std::string& name) const {
  if (!Valid()) return false;
  std::vector<unsigned char> bgr;
  bgr.reserve(static_cast<std::size_t>(m_width) * m_height * 3);
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      const COLORREF c = Pixel(x, y);
      bgr.push_back(GetBValue(c));
      bgr.push_back(GetGValue(c));
      bgr.push_back(GetRValue(c));
    }
  }
  CreateDirectoryA(harness::ArtifactDir().c_str(), nullptr);
  return harness::WriteFileBytes(harness::ArtifactDir() + name,
                                 harness::EncodePng(m_width, m_height, bgr));
}

void PaintExpectedFace(HDC dc, HMODULE module, const RECT& face, int hour, int minute) {
  HBITMAP plate = LoadBitmapA(module, MAKEINTRESOURCEA(101));
  if (plate) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, plate);
    StretchBlt(dc, face.left, face.top, face.right - face.left, face.bottom - face.top, memory, 0,
               0, 30, 17, SRCCOPY);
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
  RECT grey = {face.left + 1, face.top - 2, face.right + 1, face.bottom - 2};
  SetTextColor(dc, RGB(0xC8, 0xC8, 0xC8));
  DrawTextA(dc, text, -1, &grey, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  RECT black = {face.left + 1, face.top - 1, face.right + 1, face.bottom - 1};
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextA(dc, text, -1, &black, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  GdiFlush();
}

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
