// A button icon rendered once into a 24-bit picture, resampled to the button's icon size with
// smoothing filters, and drawn with the key colour 0xFEFEFE left out.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// Lifetime: made by CButtonBase::SetIcon, filled by exactly one Shrink or Enlarge, owned by the
// button and deleted with it (or when its icon is replaced). The icon stays the caller's: the
// object keeps no reference to it.
//
// Both conversions answer false, and leave the object empty, for a size outside what the
// resamplers take, a missing icon or a platform call or allocation that failed; the button then
// draws its plain icon instead.
class CTransIconToBmp {
 public:
  // The see-through colour (bytes 0xFE, 0xFE, 0xFE).
  static constexpr COLORREF kKeyColor = 0xFEFEFE;

  CTransIconToBmp();
  virtual ~CTransIconToBmp();
  CTransIconToBmp(const CTransIconToBmp&) = delete;
  CTransIconToBmp& operator=(const CTransIconToBmp&) = delete;

  // The icon drawn at srcW x srcH over the key colour, reduced to dstW x dstH by area weights
  // (dst no larger than src). The buttons pass 32, 32, size - 4, size - 4.
  bool Shrink(int srcW, int srcH, int dstW, int dstH, HICON icon);
  // The same, enlarged bilinearly (dst no smaller than src).
  bool Enlarge(int srcW, int srcH, int dstW, int dstH, HICON icon);

  // Draws the result at (x, y) at its own size without the key-coloured pixels; nothing when the
  // object is empty.
  void Draw(HDC dc, int x, int y) const;

  // The transparent copy used where TransparentBlt is missing (Windows 9x): the w x h area at
  // (sx, sy) of src goes to (x, y) of dst except the pixels of colour `key`.
  static void MaskBlit(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, COLORREF key);

  bool IsEmpty() const { return m_pixels.empty(); }
  int GetWidth() const { return m_header.bmiHeader.biWidth; }
  int GetHeight() const { return m_header.bmiHeader.biHeight; }
  // The result's rows in memory order (bottom row first), blue-green-red, rows padded to 4 bytes.
  const std::vector<std::uint8_t>& GetPixels() const { return m_pixels; }

 private:
  enum class Filter { Shrink, Enlarge };
  bool Convert(Filter filter, int srcW, int srcH, int dstW, int dstH, HICON icon);
  void Clear();

  BITMAPINFO m_header;
  std::vector<std::uint8_t> m_pixels;
};
