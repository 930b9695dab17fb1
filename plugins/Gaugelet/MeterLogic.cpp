// The CPU meter's window-free parts (see MeterLogic.h).
#include "MeterLogic.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "RectSize.h"

namespace gaugelet {

namespace {

// Reads and writes the settings text, sizes the picture, computes the bar and fire pixels and
// turns two processor samples into a percentage, all without a window. The drawing functions write
// into buffers their caller owns, and what lasts from step to step lives in the caller's BarPeak,
// FireRandom and CpuLoadTracker. Row 0 is the bottom of the picture in both meters, as in a
// bottom-up bitmap. RenderBar draws and raises the peak, and FallPeak then lowers it for the next
// step; FireStep does its whole step in one call.
int Clamp(int value, int low, int high) {
  return value < low ? low : (value > high ? high : value);
}

// atoi's reading of a token, held to int instead of overflowing.
int NumberOf(const char* token) {
  errno = 0;
  // Gives 0 where no number stands and stops at the ends of long long, so the two tests below
  // cover every excess: 3000000000 becomes 2147483647.
  const long long value = std::strtoll(token, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// A Colorref keeps red in the lowest byte: 0x00FF8000 is red 0, green 128, blue 255.
int Red(Colorref c) {
  return static_cast<int>(c & 0xFF);
}
int Green(Colorref c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
int Blue(Colorref c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

}  // namespace

// ---- Settings text ------------------------------------------------------------------------------

GaugeSetting::GaugeSetting(const std::string& text) {
  if (text.empty() || text.size() > kMaxSettingText) return;
  // Missing numbers read as 0: "255 16711680" gives 255, 16711680, 0, 0.
  for (int& value : m_values) value = 0;
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    at = text.find_first_not_of(" \t\r\n\v\f", at);
    if (at == std::string::npos) break;
    const std::size_t end = text.find_first_of(" \t\r\n\v\f", at);
    const std::string token =
        text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    m_values[i] = NumberOf(token.c_str());
    if (end == std::string::npos) break;
    at = end;
  }
}

int GaugeSetting::Get(int id) const {
  return id >= kIdForeground && id <= kIdFrame ? m_values[id - kIdForeground] : 0;
}

void GaugeSetting::Set(int id, int value) {
  if (id >= kIdForeground && id <= kIdFrame) m_values[id - kIdForeground] = value;
}

std::string GaugeSetting::Format() const {
  char text[64];
  std::snprintf(text, sizeof text, "%d %d %d %d", m_values[0], m_values[1], m_values[2],
                m_values[3]);
  return text;
}

// ---- Geometry -----------------------------------------------------------------------------------

MeterGeometry ComputeGeometry(const Rect& face) {
  MeterGeometry geometry;
  geometry.inner = Rect{face.left + 2, face.top + 2, face.right - 2, face.bottom - 2};
  // A face smaller than its frame leaves no picture (a turned-round rectangle would read as a
  // positive size).
  if (face.right - face.left <= 4 || face.bottom - face.top <= 4) return geometry;
  const int w = RectWidth(geometry.inner), h = RectHeight(geometry.inner);
  // The width is cut to a multiple of four, and a cut of two or three pixels is shared out by
  // moving the rectangle: an inner width of 22 gives a picture of 20, one pixel in from the left.
  const int remainder = w % 4;
  geometry.width = w - remainder;
  geometry.height = h;
  if (remainder >= 2) {
    geometry.inner.left += 1;
    geometry.inner.top += 1;
    geometry.inner.right += 1;
    geometry.inner.bottom += 1;
  }
  return geometry;
}

// ---- Bar meter ----------------------------------------------------------------------------------

std::uint16_t Pixel555(Colorref colour) {
  // Drops the low three bits of each channel: 255, 128, 0 becomes 31, 16, 0, or 0x7E00.
  return static_cast<std::uint16_t>((Red(colour) >> 3) << 10 | (Green(colour) >> 3) << 5 |
                                    (Blue(colour) >> 3));
}

std::uint16_t DimPixel555(Colorref colour) {
  // One more bit dropped halves the brightness: 255 becomes 15 instead of 31.
  return static_cast<std::uint16_t>((Red(colour) >> 4) << 10 | (Green(colour) >> 4) << 5 |
                                    (Blue(colour) >> 4));
}

BarRows MakeBarRows(int width, Colorref foreground, Colorref background) {
  BarRows rows;
  rows.background = Pixel555(background);
  const int count = width > 0 ? width + 1 : 1;
  rows.lit.assign(static_cast<std::size_t>(count), rows.background);
  rows.dim.assign(static_cast<std::size_t>(count), rows.background);
  const std::uint16_t lit = Pixel555(foreground), dim = DimPixel555(foreground);
  for (int x = 0; x < width; ++x) {
    // Leaves a gap at columns 0, 6, 12 and so on, so full segments are five pixels wide.
    if (x % 6 == 0) continue;
    rows.lit[static_cast<std::size_t>(x)] = lit;
    rows.dim[static_cast<std::size_t>(x)] = dim;
  }
  return rows;
}

void RenderBar(std::uint16_t* pixels, int width, int height, int load, const BarRows& rows,
               BarPeak& peak) {
  if (!pixels || width <= 0 || height <= 0) return;
  if (rows.lit.size() < static_cast<std::size_t>(width) ||
      rows.dim.size() < static_cast<std::size_t>(width)) {
    return;
  }
  load = Clamp(load, 0, 100);
  // In integers: the product in floating point can land just below a whole row.
  const int level = static_cast<int>(static_cast<long long>(height) * load / 100);
  // Even rows below level are lit: height 20 at load 55 gives level 11, so rows 0 to 10.
  for (int y = 0; y < height; ++y) {
    std::uint16_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    if (y % 2 != 0) {
      for (int x = 0; x < width; ++x) row[x] = rows.background;
      continue;
    }
    const bool lit = y < level || y == peak.row;
    std::memcpy(row, lit ? rows.lit.data() : rows.dim.data(),
                static_cast<std::size_t>(width) * sizeof(std::uint16_t));
  }
  if (level > peak.row) {
    // Odd rows hold only background, so the mark is put on an even row, 11 becoming 10; the fall
    // steps from here are even too.
    peak.row = level - level % 2;
    peak.fallStep = 2;
  }
}

void FallPeak(BarPeak& peak) {
  // The fall speeds up: from row 10 with step 2 the peak goes to 8, 4 and then 0.
  peak.row -= peak.fallStep;
  if (peak.row < 0) peak.row = 0;
  // The step is held far below overflow: a peak that fell to the bottom stays there anyway.
  if (peak.fallStep < (1 << 20)) peak.fallStep += 2;
}

// ---- Fire meter ---------------------------------------------------------------------------------

std::array<Rgb, 256> FirePalette(Colorref foreground, Colorref background) {
  std::array<Rgb, 256> palette{};
  const int fg[3] = {Red(foreground), Green(foreground), Blue(foreground)};
  const int bg[3] = {Red(background), Green(background), Blue(background)};
  auto entry = [](int r, int g, int b) {
    return Rgb{static_cast<std::uint8_t>(Clamp(r, 0, 255)),
               static_cast<std::uint8_t>(Clamp(g, 0, 255)),
               static_cast<std::uint8_t>(Clamp(b, 0, 255))};
  };
  for (int i = 0; i < 80; ++i) {
    int c[3];
    for (int k = 0; k < 3; ++k) c[k] = (80 - i) * bg[k] / 80 + i * fg[k] / 80;
    palette[static_cast<std::size_t>(i)] = entry(c[0], c[1], c[2]);
  }
  for (int i = 0; i < 120; ++i) {
    int c[3];
    // Goes from the foreground towards white; i stays below 120, so 256 is never reached.
    for (int k = 0; k < 3; ++k) c[k] = fg[k] + (256 - fg[k]) * i / 120;
    palette[static_cast<std::size_t>(80 + i)] = entry(c[0], c[1], c[2]);
  }
  // 200..255 stay black.
  return palette;
}

int FireRandom::Next() {
  m_state = m_state * 214013u + 2531011u;
  return static_cast<int>((m_state >> 16) & 0x7FFF);
}

bool FireFits(int width, int height) {
  return width >= 3 && height >= 3;
}

void FireStep(std::uint8_t* picture, std::uint8_t* work, int width, int height, int load,
              FireRandom& random) {
  if (!picture || !work || !FireFits(width, height)) return;
  load = Clamp(load, 0, 100);
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t size = w * static_cast<std::size_t>(height);
  std::memset(work, 0, size);
  auto at = [w](std::uint8_t* p, int x, int y) -> std::uint8_t& {
    return p[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
  };
  for (int y = 1; y <= height - 2; ++y) {
    for (int x = 1; x <= width - 2; ++x) {
      const int sum = at(picture, x, y - 1) + at(picture, x, y + 1) + at(picture, x - 1, y) +
                      at(picture, x + 1, y);
      // The mean of the four neighbours lands one row higher, so heat rises; reading picture and
      // writing work keeps new values out of later sums. Four times 255 is 1020, so the mean fits
      // a byte.
      at(work, x, y + 1) = static_cast<std::uint8_t>(sum / 4);
    }
  }
  for (int x = 0; x < width; ++x) {
    // Of the 128 possible values, as many pass as the load says: at 50 those from 78 to 127, at 0
    // none.
    at(work, x, 1) = (random.Next() & 0x7F) > 127 - load ? 255 : 0;
  }
  std::memcpy(picture, work, size);
}

// ---- Processor load -----------------------------------------------------------------------------

int CpuLoadTracker::Next(bool sampled, const CpuSample& now, int processors) {
  // A failed sample leaves m_previous alone, so the next good one covers the longer interval.
  if (!sampled || processors <= 0) return 0;
  if (!m_hasPrevious) {
    m_previous = now;
    m_hasPrevious = true;
    return 0;
  }
  const double elapsed = static_cast<double>(now.time) - static_cast<double>(m_previous.time);
  if (elapsed <= 0) return 0;
  const double idle = static_cast<double>(now.idle) - static_cast<double>(m_previous.idle);
  m_previous = now;
  // Idle time adds up over the processors, hence the division: 10 units elapsed with 15 idle on
  // two processors is 75 percent idle, and 25.5 is cut to 25.
  const double load = 100.0 - idle / elapsed * 100.0 / processors + 0.5;
  if (load <= 0) return 0;
  if (load >= 100) return 100;
  return static_cast<int>(load);
}

}  // namespace gaugelet
