// The reduction and enlargement that smooth a button icon.
#include "IconResample.h"

#include <cmath>
#include <new>

namespace launcherlogic {

namespace {

bool ValidSide(int side) {
  return side >= 1 && side <= kMaxIconBitmapSide;
}

bool ValidBitmap(const BgrBitmap& b) {
  if (!ValidSide(b.width) || !ValidSide(b.height) || b.stride < 3 * b.width) return false;
  return b.pixels.size() >= static_cast<std::size_t>(b.stride) * static_cast<std::size_t>(b.height);
}

bool Allocate(int width, int height, BgrBitmap* out) {
  out->width = width;
  out->height = height;
  out->stride = DibStride(width);
  try {
    out->pixels.assign(static_cast<std::size_t>(out->stride) * static_cast<std::size_t>(height),
                       kIconKeyByte);
  } catch (const std::bad_alloc&) {
    *out = BgrBitmap{};
    return false;
  }
  return true;
}

// How much of target pixel `t` (covering [t, t + 1) in target units) the source pixel `s` covers,
// where source pixel s covers [scale x s, scale x (s + 1)). first and last are the first and last
// source pixels under t.
//
// For the first one the overlap is scale x (s + 1) - t. The formula this reduction was designed
// with subtracts floor(scale x s) instead of t, which is the same only when scale x s rounds down
// to t; where the scale does not divide evenly it is less (32 to 26, target 1: 0 instead of 1) and
// the first source pixel counted up to a whole pixel too much. Middle and last ones were right.
double Overlap(int s, int first, int last, int t, double scale) {
  if (s == first) {
    const double end = scale * (s + 1);
    return (end < t + 1 ? end : t + 1) - t;
  }
  if (s == last) return (t + 1) - scale * s;
  return scale;
}

// Below this a weight is the rounding noise of a bound that fell on a pixel edge, not coverage.
constexpr double kNoWeight = 1e-9;

int Truncated(double value) {
  if (!(value > 0)) return 0;
  return value >= 255 ? 255 : static_cast<int>(value);
}

}  // namespace

int DibStride(int width) {
  if (!ValidSide(width)) return 0;
  return (3 * width + 3) & ~3;
}

bool MakeKeyBitmap(int width, int height, BgrBitmap* out) {
  if (out == nullptr) return false;
  if (!ValidSide(width) || !ValidSide(height)) {
    *out = BgrBitmap{};
    return false;
  }
  return Allocate(width, height, out);
}

bool ShrinkBitmap(const BgrBitmap& src, int width, int height, BgrBitmap* out) {
  if (out == nullptr) return false;
  if (!ValidBitmap(src) || width < 1 || height < 1 || width > src.width || height > src.height ||
      !Allocate(width, height, out)) {
    *out = BgrBitmap{};
    return false;
  }
  const double sx = static_cast<double>(width) / src.width;
  const double sy = static_cast<double>(height) / src.height;
  for (int i = 0; i < height; ++i) {
    const int r0 = static_cast<int>(std::floor(i / sy));
    const int r1 = static_cast<int>(std::ceil((i + 1) / sy)) - 1;
    for (int j = 0; j < width; ++j) {
      const int c0 = static_cast<int>(std::floor(j / sx));
      const int c1 = static_cast<int>(std::ceil((j + 1) / sx)) - 1;
      double blue = 0, green = 0, red = 0, weights = 0;
      for (int r = r0; r <= r1 && r < src.height; ++r) {
        const double rowWeight = Overlap(r, r0, r1, i, sy);
        if (rowWeight <= kNoWeight) continue;
        const std::uint8_t* row = &src.pixels[static_cast<std::size_t>(r) * src.stride];
        for (int c = c0; c <= c1 && c < src.width; ++c) {
          const std::uint8_t* px = row + 3 * c;
          if (px[0] == kIconKeyByte && px[1] == kIconKeyByte && px[2] == kIconKeyByte) continue;
          const double weight = rowWeight * Overlap(c, c0, c1, j, sx);
          if (weight <= kNoWeight) continue;
          blue += px[0] * weight;
          green += px[1] * weight;
          red += px[2] * weight;
          weights += weight;
        }
      }
      if (weights > 0) {
        const double reciprocal = 1.0 / weights;
        std::uint8_t* px = &out->pixels[static_cast<std::size_t>(i) * out->stride + 3 * j];
        px[0] = static_cast<std::uint8_t>(Truncated(blue * reciprocal));
        px[1] = static_cast<std::uint8_t>(Truncated(green * reciprocal));
        px[2] = static_cast<std::uint8_t>(Truncated(red * reciprocal));
      }
    }
  }
  return true;
}

bool EnlargeBitmap(const BgrBitmap& src, int width, int height, BgrBitmap* out) {
  if (out == nullptr) return false;
  if (!ValidBitmap(src) || !ValidSide(width) || !ValidSide(height) || width < src.width ||
      height < src.height || !Allocate(width, height, out)) {
    *out = BgrBitmap{};
    return false;
  }
  const double sx = static_cast<double>(width) / src.width;
  const double sy = static_cast<double>(height) / src.height;
  auto at = [&src](int r, int c) {
    return &src.pixels[static_cast<std::size_t>(r) * src.stride + 3 * static_cast<std::size_t>(c)];
  };
  for (int r = 0; r < src.height; ++r) {
    const int y0 = static_cast<int>(std::floor(r * sy));
    const int y1 = static_cast<int>(std::ceil((r + 1) * sy)) - 1;
    const int nextRow = r + 1 < src.height ? r + 1 : r;
    for (int c = 0; c < src.width; ++c) {
      const int x0 = static_cast<int>(std::floor(c * sx));
      const int x1 = static_cast<int>(std::ceil((c + 1) * sx)) - 1;
      const int nextColumn = c + 1 < src.width ? c + 1 : c;
      const std::uint8_t* p00 = at(r, c);
      const std::uint8_t* p01 = at(r, nextColumn);
      const std::uint8_t* p10 = at(nextRow, c);
      const std::uint8_t* p11 = at(nextRow, nextColumn);
      // The block's size keeps its computed bounds; only the pixels written are held inside the
      // target, where a bound rounded up past its last row or column.
      const double blockWidth = x1 - x0 + 1;
      const double blockHeight = y1 - y0 + 1;
      for (int ty = y0; ty <= y1 && ty < height; ++ty) {
        const double fy = (ty - y0) / blockHeight;
        std::uint8_t* row = &out->pixels[static_cast<std::size_t>(ty) * out->stride];
        for (int tx = x0; tx <= x1 && tx < width; ++tx) {
          const double fx = (tx - x0) / blockWidth;
          for (int k = 0; k < 3; ++k) {
            const double value =
                p00[k] + fy * (p10[k] - p00[k]) +
                fx * ((p01[k] - p00[k]) + fy * (p00[k] - p01[k] - p10[k] + p11[k]));
            row[3 * tx + k] = static_cast<std::uint8_t>(Truncated(value));
          }
        }
      }
    }
  }
  return true;
}

}  // namespace launcherlogic
