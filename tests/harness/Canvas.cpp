// A memory picture for tests that read pixels back (see Canvas.h).
#include "Canvas.h"

#include <vector>

#include "Harness.h"
#include "PngWriter.h"

namespace harness {

// Each early return leaves the later handles null, which is how Valid() learns of a failure. The
// negative height puts the top row first, and at 32 bits a pixel rows have no padding, so pixel
// (x, y) is simply m_bits[y * width + x].
Canvas::Canvas(int width, int height) : m_width(width), m_height(height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  m_dc = CreateCompatibleDC(nullptr);
  if (!m_dc) return;
  void* bits = nullptr;
  m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!m_bitmap) return;
  m_old = SelectObject(m_dc, m_bitmap);
  m_bits = static_cast<std::uint32_t*>(bits);
}

Canvas::Canvas(int width, int height, COLORREF fill) : Canvas(width, height) {
  Fill(fill);
}

Canvas::~Canvas() {
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  if (m_dc && m_old) SelectObject(m_dc, m_old);
  if (m_dc) DeleteDC(m_dc);
  if (m_bitmap) DeleteObject(m_bitmap);
}

bool Canvas::Valid() const {
  return m_dc && m_bitmap && m_old && m_bits;
}

void Canvas::Fill(COLORREF colour) {
  if (!Valid()) return;
  // GDI may still hold drawing calls in a batch; without the flush they could land on top of the
  // pixels written here.
  GdiFlush();
  // A COLORREF has red in its lowest byte, the picture has blue there: pure red, 0x000000FF, is
  // stored as 0x00FF0000.
  const std::uint32_t pixel =
      (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  for (int i = 0; i < m_width * m_height; ++i) m_bits[i] = pixel;
}

COLORREF Canvas::Pixel(int x, int y) const {
  if (!Valid() || x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
  // Completes pending drawing, so that the bits read are up to date.
  GdiFlush();
  const std::uint32_t value = m_bits[static_cast<std::size_t>(y) * m_width + x];
  return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// The right and bottom edges are exclusive, as usual for a RECT. An empty area gives true, and an
// area reaching outside the picture meets CLR_INVALID there, which matches no real colour.
bool Canvas::All(const RECT& area, COLORREF colour) const {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (Pixel(x, y) != colour) return false;
    }
  }
  return true;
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
  // Three bytes a pixel in the order blue, green, red, top row first and without row padding.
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
  CreateDirectoryA(ArtifactDir().c_str(), nullptr);
  return WriteFileBytes(ArtifactDir() + name, EncodePng(m_width, m_height, bgr));
}

// A colour that was read has a zero top byte, so it cannot be confused with the failure value
// 0xFFFFFFFF.
std::uint32_t PictureCentreColour(HICON icon) {
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return 0xFFFFFFFF;
  std::uint32_t colour = 0xFFFFFFFF;
  BITMAP bitmap = {};
  if (info.hbmColor && GetObjectA(info.hbmColor, sizeof bitmap, &bitmap) && bitmap.bmWidth > 0 &&
      bitmap.bmHeight > 0) {
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    // Negative for rows from the top, as in the canvas.
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bitmap.bmWidth) *
                                      static_cast<std::size_t>(bitmap.bmHeight));
    HDC dc = GetDC(nullptr);
    if (GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), pixels.data(), &format,
                  DIB_RGB_COLORS)) {
      // For a 32 by 32 icon this is index 16 * 32 + 16 = 528. The mask drops the top byte, where
      // an icon may carry alpha.
      colour = pixels[static_cast<std::size_t>(bitmap.bmHeight / 2 * bitmap.bmWidth +
                                               bitmap.bmWidth / 2)] &
               0x00FFFFFFu;
    }
    ReleaseDC(nullptr, dc);
  }
  // GetIconInfo makes new bitmaps for the caller, who has to delete them; the icon itself stays
  // untouched.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return colour;
}

}  // namespace harness
