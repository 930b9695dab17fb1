// Icon-to-bitmap conversion for the smoothed button icons: rendering, resampling, drawing.
#include "TransIconToBmp.h"

#include <cstring>
#include <new>

#include "IconResample.h"
#include "ModuleHelpers.h"
#include "ScopedGdi.h"

namespace {

void SetHeader(BITMAPINFO* info, int width, int height) {
  std::memset(info, 0, sizeof *info);
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = width;
  // Positive: the rows run bottom-up in memory, as both resamplers count them.
  info->bmiHeader.biHeight = height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = 24;
  info->bmiHeader.biCompression = BI_RGB;
  info->bmiHeader.biSizeImage =
      static_cast<DWORD>(launcherlogic::DibStride(width)) * static_cast<DWORD>(height);
}

// The icon drawn at width x height over the key colour, read back as 24-bit rows.
bool RenderIcon(HICON icon, int width, int height, launcherlogic::BgrBitmap* out) {
  if (!icon || !launcherlogic::MakeKeyBitmap(width, height, out)) return false;
  gdi::ScopedMemoryDC dc(nullptr);
  if (!dc) return false;
  BITMAPINFO info;
  SetHeader(&info, width, height);
  void* bits = nullptr;
  gdi::ScopedBitmap section(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!section || !bits) return false;
  std::memcpy(bits, out->pixels.data(), out->pixels.size());
  {
    gdi::ScopedSelect select(dc.Get(), section.Get());
    // At the requested size, not the system's icon size, so the source really is width x height.
    if (!DrawIconEx(dc.Get(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL)) return false;
    GdiFlush();
  }
  std::memcpy(out->pixels.data(), bits, out->pixels.size());
  return true;
}

}  // namespace

CTransIconToBmp::CTransIconToBmp() {
  SetHeader(&m_header, 0, 0);
}

CTransIconToBmp::~CTransIconToBmp() = default;

void CTransIconToBmp::Clear() {
  m_pixels.clear();
  m_pixels.shrink_to_fit();
  SetHeader(&m_header, 0, 0);
}

bool CTransIconToBmp::Shrink(int srcW, int srcH, int dstW, int dstH, HICON icon) {
  return Convert(Filter::Shrink, srcW, srcH, dstW, dstH, icon);
}

bool CTransIconToBmp::Enlarge(int srcW, int srcH, int dstW, int dstH, HICON icon) {
  return Convert(Filter::Enlarge, srcW, srcH, dstW, dstH, icon);
}

bool CTransIconToBmp::Convert(Filter filter, int srcW, int srcH, int dstW, int dstH, HICON icon) {
  Clear();
  try {
    launcherlogic::BgrBitmap source;
    if (!RenderIcon(icon, srcW, srcH, &source)) return false;
    launcherlogic::BgrBitmap target;
    const bool made = filter == Filter::Shrink
                          ? launcherlogic::ShrinkBitmap(source, dstW, dstH, &target)
                          : launcherlogic::EnlargeBitmap(source, dstW, dstH, &target);
    if (!made) return false;
    m_pixels = std::move(target.pixels);
    SetHeader(&m_header, dstW, dstH);
    return true;
  } catch (const std::bad_alloc&) {
    Clear();
    return false;
  }
}

void CTransIconToBmp::Draw(HDC dc, int x, int y) const {
  if (IsEmpty() || !dc) return;
  const int w = GetWidth();
  const int h = GetHeight();
  gdi::ScopedBitmap bitmap(CreateDIBitmap(dc, &m_header.bmiHeader, CBM_INIT, m_pixels.data(),
                                          &m_header, DIB_RGB_COLORS));
  if (!bitmap) return;
  gdi::ScopedMemoryDC memory(dc);
  if (!memory) return;
  gdi::ScopedSelect select(memory.Get(), bitmap.Get());
  if (IsNT()) {
    TransparentBlt(dc, x, y, w, h, memory.Get(), 0, 0, w, h, kKeyColor);
  } else {
    MaskBlit(dc, x, y, w, h, memory.Get(), 0, 0, kKeyColor);
  }
}

void CTransIconToBmp::MaskBlit(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy,
                               COLORREF key) {
  if (!dst || !src || w <= 0 || h <= 0) return;
  gdi::ScopedMemoryDC imageDc(dst);
  gdi::ScopedMemoryDC maskDc(dst);
  if (!imageDc || !maskDc) return;
  gdi::ScopedBitmap image(CreateCompatibleBitmap(dst, w, h));
  gdi::ScopedBitmap mask(CreateBitmap(w, h, 1, 1, nullptr));
  if (!image || !mask) return;
  gdi::ScopedSelect selectImage(imageDc.Get(), image.Get());
  gdi::ScopedSelect selectMask(maskDc.Get(), mask.Get());

  BitBlt(imageDc.Get(), 0, 0, w, h, src, sx, sy, SRCCOPY);
  // Colour to monochrome: pixels of the background colour become white, all others black.
  const COLORREF oldImageBack = SetBkColor(imageDc.Get(), key);
  BitBlt(maskDc.Get(), 0, 0, w, h, imageDc.Get(), 0, 0, SRCCOPY);
  // Monochrome to colour: white takes the background colour, black the text colour; so the key
  // pixels of the image turn black and the others stay.
  SetBkColor(imageDc.Get(), RGB(0, 0, 0));
  const COLORREF oldImageText = SetTextColor(imageDc.Get(), RGB(255, 255, 255));
  BitBlt(imageDc.Get(), 0, 0, w, h, maskDc.Get(), 0, 0, SRCAND);
  SetBkColor(imageDc.Get(), oldImageBack);
  SetTextColor(imageDc.Get(), oldImageText);

  // The mask keeps the destination where the key was and blackens the rest; the image then
  // fills the blackened part.
  const COLORREF oldBack = SetBkColor(dst, RGB(255, 255, 255));
  const COLORREF oldText = SetTextColor(dst, RGB(0, 0, 0));
  BitBlt(dst, x, y, w, h, maskDc.Get(), 0, 0, SRCAND);
  BitBlt(dst, x, y, w, h, imageDc.Get(), 0, 0, SRCPAINT);
  SetBkColor(dst, oldBack);
  SetTextColor(dst, oldText);
}
