// The CPU meter's window-free parts: its settings text, the picture geometry, the bar's rows and
// falling peak, the fire's palette and heat step with the meter's own random source, and the
// load computed from two samples of the processor's idle time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gaugelet {

// A colour as a COLORREF holds it: 0x00BBGGRR.
using Colorref = std::uint32_t;

// ---- Settings text: "fg bg style frame" ---------------------------------------------------------

constexpr int kIdForeground = 103;
constexpr int kIdBackground = 104;
constexpr int kIdStyle = 105;
constexpr int kIdFrame = 106;
constexpr Colorref kDefaultForeground = 0x00FF0A;
constexpr Colorref kDefaultBackground = 0x000000;
// Texts longer than this keep the defaults, as an empty one does.
constexpr std::size_t kMaxSettingText = 260;

class GaugeSetting {
 public:
  GaugeSetting() = default;
  // Up to four blank-separated numbers; a missing one reads 0 (not its default).
  explicit GaugeSetting(const std::string& text);

  // By id 103..106; any other id reads 0 and is ignored on write.
  int Get(int id) const;
  void Set(int id, int value);
  // "%d %d %d %d" of the four values, as the settings dialog writes it.
  std::string Format() const;

 private:
  int m_values[4] = {static_cast<int>(kDefaultForeground), static_cast<int>(kDefaultBackground), 0,
                     0};
};

// ---- Geometry -----------------------------------------------------------------------------------

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct MeterGeometry {
  Rect inner;     // where the picture goes: the face shrunk by 2, moved 1 right and down when
                  // the width lost 2 or 3 pixels to the rounding
  int width = 0;  // a multiple of 4, so the rows of the 8- and 16-bit pictures need no padding
  int height = 0;
  // Whether a picture can be made at all.
  bool Drawable() const { return width > 0 && height > 0; }
};

MeterGeometry ComputeGeometry(const Rect& face);

// ---- Bar meter ----------------------------------------------------------------------------------

// 5-5-5 pixels: the colour itself and the dim one at half brightness.
std::uint16_t Pixel555(Colorref colour);
std::uint16_t DimPixel555(Colorref colour);

struct BarRows {
  std::vector<std::uint16_t> lit;  // foreground, a background gap every six pixels
  std::vector<std::uint16_t> dim;
  std::uint16_t background = 0;
};

BarRows MakeBarRows(int width, Colorref foreground, Colorref background);

struct BarPeak {
  int row = 0;
  int fallStep = 0;
};

// Paints the bar for `load` (held to 0..100) into a bottom-up picture of width x height 16-bit
// pixels (row 0 first, at the bottom): even rows below the level and the peak row lit, the other
// even rows dim, odd rows background. A level above the peak lifts the peak.
void RenderBar(std::uint16_t* pixels, int width, int height, int load, const BarRows& rows,
               BarPeak& peak);
// After each render: the peak falls by its step (not below row 0) and the step grows by 2.
void FallPeak(BarPeak& peak);

// ---- Fire meter ---------------------------------------------------------------------------------

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// 0..79 background to foreground, 80..199 foreground towards white, 200..255 black.
std::array<Rgb, 256> FirePalette(Colorref foreground, Colorref background);

// The meter's own random numbers (0..32767), so that the fire neither disturbs nor depends on the
// runtime's generator, which other code on the launcher's thread shares.
class FireRandom {
 public:
  explicit FireRandom(std::uint32_t seed = 100) : m_state(seed) {}
  int Next();

 private:
  std::uint32_t m_state;
};

// Whether a face can hold a fire: it needs a row below and above every heated one.
bool FireFits(int width, int height);

// One step of the fire on a bottom-up width x height picture of palette indices: the heat
// averages and rises one row, and row 1 is lit at random with a chance that grows with the load.
// `work` is width x height bytes. Does nothing on a face the fire does not fit.
void FireStep(std::uint8_t* picture, std::uint8_t* work, int width, int height, int load,
              FireRandom& random);

// ---- Processor load -----------------------------------------------------------------------------

// The processor's summed idle time and the time of day, both in 100 ns units.
struct CpuSample {
  std::int64_t idle = 0;
  std::int64_t time = 0;
};

// The load between the previous sample and the next one, for one meter.
class CpuLoadTracker {
 public:
  // The load (0..100) since the previous successful sample; 0 for the first one and for a failed
  // one (`sampled` false, no processors, a time that did not move on), which keeps the previous
  // sample.
  int Next(bool sampled, const CpuSample& now, int processors);

 private:
  bool m_hasPrevious = false;
  CpuSample m_previous;
};

}  // namespace gaugelet
