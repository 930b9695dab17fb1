// The two resamplers that smooth a button icon drawn at other than its own 32 pixels: an
// area-weighted reduction and a bilinear enlargement, on 24-bit pixel rows in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "Geometry.h"

namespace launcherlogic {

// The see-through colour: every pixel the icon does not cover keeps it, and drawing leaves those
// pixels out.
constexpr Colorref kIconKeyColor = 0xFEFEFE;
constexpr std::uint8_t kIconKeyByte = 0xFE;

// The largest side either resampler takes or makes; a button icon is at most 80 pixels.
constexpr int kMaxIconBitmapSide = 1024;

// A 24-bit picture as a DIB keeps it: `height` rows of `width` pixels, three bytes per pixel in
// the order blue, green, red, rows `stride` bytes apart (3 x width rounded up to a multiple of 4).
// Rows are in memory order (for a bottom-up DIB the bottom row first); both resamplers count rows
// in that order.
struct BgrBitmap {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<std::uint8_t> pixels;
};

// 3 x width rounded up to a multiple of 4, the row stride of a 24-bit DIB; 0 for a width outside
// 1..kMaxIconBitmapSide.
int DibStride(int width);

// A width x height picture of the key colour only (padding included), the canvas an icon is drawn
// on before it is resampled. False, and *out emptied, when a side lies outside
// 1..kMaxIconBitmapSide or the memory cannot be had.
bool MakeKeyBitmap(int width, int height, BgrBitmap* out);

// CTransIconToBmp::Shrink: the area-weighted reduction of `source` to width x height (neither
// larger than the source's side). Each target pixel is the average of the source pixels under it,
// weighted by how much of each lies under it; key-coloured source pixels take no part, and a
// target pixel under which no opaque source pixel lies keeps the key colour. Each channel is the
// weighted sum times the reciprocal of the weight sum, truncated.
// False, and *out emptied, for a source that is not a valid BgrBitmap, a target side outside
// 1..source side, or memory that cannot be had: the caller then draws the plain icon.
bool ShrinkBitmap(const BgrBitmap& source, int width, int height, BgrBitmap* out);

// CTransIconToBmp::Enlarge: the bilinear enlargement of `source` to width x height (neither
// smaller than the source's side, nor above kMaxIconBitmapSide). Each source pixel fills the block
// of target pixels it covers, blending from itself toward its right, lower and lower-right
// neighbours (the edge pixels repeat where a neighbour is missing); where two blocks share a
// target column or row the later one (rows outer, columns inner) wins. The key colour gets no
// special treatment. False, and *out emptied, as for ShrinkBitmap.
bool EnlargeBitmap(const BgrBitmap& source, int width, int height, BgrBitmap* out);

}  // namespace launcherlogic
