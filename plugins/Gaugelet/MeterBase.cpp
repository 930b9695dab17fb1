// The CPU meter's pictures (see MeterBase.h).
#include "MeterBase.h"

#include <cstring>
#include <new>

namespace {

// Keeps an animated picture of the processor load in a DIB section, a bitmap whose pixels the
// program can write directly. The constructor works out the size and makes the load source; Create
// must then succeed before Update has anything to do. Each Update takes one sample and lets the
// gaugelet functions change the pixels through m_pixels, and Draw copies the finished picture to
// the panel. The picture width is a multiple of four, so rows have no padding at 8 or 16 bits a
// pixel.
gaugelet::Rect FaceOf(const RECT& rect) {
  return gaugelet::Rect{rect.left, rect.top, rect.right, rect.bottom};
}

// BITMAPINFO with room for a full 256-entry colour table.
struct PaletteInfo {
  // The colours must follow the header directly, as in BITMAPINFO, because CFireMeter::Create
  // passes this struct through a cast.
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

}  // namespace

CMeterBase::CMeterBase(HWND host, const RECT& face)
    : m_geometry(gaugelet::ComputeGeometry(FaceOf(face))),
      m_host(host),
      m_source(NewCpuSource()),
      m_lastLoad(0),
      m_picture(nullptr),
      m_pixels(nullptr) {}

CMeterBase::~CMeterBase() {
  delete m_source;
  // Frees the pixel memory too, which m_pixels only points into.
  if (m_picture) DeleteObject(m_picture);
}

int CMeterBase::Sample() {
  // The source measures since its previous call, so one call per step keeps the intervals even; a
  // source that could not be allocated reads 0.
  m_lastLoad = m_source ? m_source->GetUsage() : 0;
  return m_lastLoad;
}

void CMeterBase::Draw(HDC dc) {
  if (!m_picture || !dc) return;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return;
  HGDIOBJ old = SelectObject(memory, m_picture);
  if (old) {
    BitBlt(dc, m_geometry.inner.left, m_geometry.inner.top, m_geometry.width, m_geometry.height,
           memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
  }
  DeleteDC(memory);
}

// ---- Bar ----------------------------------------------------------------------------------------

CBarMeter::CBarMeter(HWND host, const RECT& face, COLORREF foreground, COLORREF background)
    : CMeterBase(host, face),
      m_rows(),
      m_peak(),
      m_foreground(foreground),
      m_background(background) {}

bool CBarMeter::Create() {
  if (!m_geometry.Drawable()) return false;
  try {
    m_rows = gaugelet::MakeBarRows(m_geometry.width, m_foreground, m_background);
  } catch (const std::bad_alloc&) {
    return false;
  }
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = m_geometry.width;
  info.bmiHeader.biHeight = m_geometry.height;  // bottom-up: row 0 at the bottom
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 16;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(m_host);
  if (!screen) return false;
  m_picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &m_pixels, nullptr, 0);
  ReleaseDC(m_host, screen);
  if (!m_picture || !m_pixels) return false;
  auto* pixels = static_cast<std::uint16_t*>(m_pixels);
  const std::size_t count =
      static_cast<std::size_t>(m_geometry.width) * static_cast<std::size_t>(m_geometry.height);
  // The face shows plain background until the first Update.
  for (std::size_t i = 0; i < count; ++i) pixels[i] = m_rows.background;
  return true;
}

void CBarMeter::Update() {
  if (!m_picture) return;
  // GDI may batch a BitBlt from this picture; it must finish before the pixels are written
  // directly.
  GdiFlush();
  gaugelet::RenderBar(static_cast<std::uint16_t*>(m_pixels), m_geometry.width, m_geometry.height,
                      Sample(), m_rows, m_peak);
  // Comes after drawing, so that a peak raised in this step shows one fall lower in the next.
  gaugelet::FallPeak(m_peak);
}

// ---- Fire ---------------------------------------------------------------------------------------

CFireMeter::CFireMeter(HWND host, const RECT& face, COLORREF foreground, COLORREF background)
    : CMeterBase(host, face),
      m_work(),
      m_foreground(foreground),
      m_background(background),
      m_random(100) {}

bool CFireMeter::Create() {
  if (!m_geometry.Drawable() || !gaugelet::FireFits(m_geometry.width, m_geometry.height)) {
    return false;
  }
  const std::size_t size =
      static_cast<std::size_t>(m_geometry.width) * static_cast<std::size_t>(m_geometry.height);
  try {
    // FireStep builds the next picture here, so it needs a byte for each pixel.
    m_work.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  PaletteInfo info = {};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = m_geometry.width;
  info.header.biHeight = m_geometry.height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 8;
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = 256;
  // The pixels hold heat, and this table alone gives it colour: 0 is the background, 80 the
  // foreground.
  const std::array<gaugelet::Rgb, 256> palette = gaugelet::FirePalette(m_foreground, m_background);
  for (int i = 0; i < 256; ++i) {
    info.colours[i].rgbRed = palette[static_cast<std::size_t>(i)].red;
    info.colours[i].rgbGreen = palette[static_cast<std::size_t>(i)].green;
    info.colours[i].rgbBlue = palette[static_cast<std::size_t>(i)].blue;
  }
  HDC memory = CreateCompatibleDC(nullptr);
  if (!memory) return false;
  m_picture = CreateDIBSection(memory, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                               &m_pixels, nullptr, 0);
  DeleteDC(memory);
  if (!m_picture || !m_pixels) return false;
  // Heat 0 everywhere: a cold fire in the background colour.
  std::memset(m_pixels, 0, size);
  return true;
}

void CFireMeter::Update() {
  if (!m_picture) return;
  GdiFlush();
  gaugelet::FireStep(static_cast<std::uint8_t*>(m_pixels), m_work.data(), m_geometry.width,
                     m_geometry.height, Sample(), m_random);
}
