// The CPU meter's arithmetic on plain buffers: settings text, picture geometry, bar rows and the
// falling peak, the fire's palette and heat, and the load from samples of a fake query.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "MeterLogic.h"

using namespace gaugelet;

namespace {

TEST(GaugeSetting, ReadsUpToFourNumbersWithDefaultsOnlyForEmptyOrOverlongTexts) {
  const struct {
    std::string text;
    int fg, bg, style, frame;
  } cases[] = {
      {"", 0x00FF0A, 0, 0, 0},
      {std::string(261, '1'), 0x00FF0A, 0, 0, 0},
      {"255", 255, 0, 0, 0},  // red on black, bar: a missing number reads 0
      {"1 2 3 4", 1, 2, 3, 4},
      {"  7\t8\r\n", 7, 8, 0, 0},
      {"1 2 3 4 5 6", 1, 2, 3, 4},
      {"x 16711680 -1 0", 0, 0xFF0000, -1, 0},
      {"99999999999 -99999999999", INT_MAX, INT_MIN, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    const GaugeSetting setting(c.text);
    EXPECT_EQ(c.fg, setting.Get(kIdForeground));
    EXPECT_EQ(c.bg, setting.Get(kIdBackground));
    EXPECT_EQ(c.style, setting.Get(kIdStyle));
    EXPECT_EQ(c.frame, setting.Get(kIdFrame));
  }
  // A text of exactly 260 characters is still read.
  EXPECT_EQ(0, GaugeSetting("1" + std::string(259, ' ')).Get(kIdBackground));

  GaugeSetting setting("1 2 3 4");
  setting.Set(102, 9);
  setting.Set(107, 9);
  EXPECT_EQ(0, setting.Get(102));
  EXPECT_EQ(0, setting.Get(107));
  setting.Set(kIdStyle, 0);
  EXPECT_EQ("1 2 0 4", setting.Format());
  EXPECT_EQ("65290 0 0 0", GaugeSetting().Format());
}

TEST(MeterGeometry, TheWidthIsRoundedToFourAndTheLargerRemaindersMoveThePicture) {
  const struct {
    Rect face;
    Rect inner;
    int width, height;
  } cases[] = {
      {{0, 0, 34, 34}, {3, 3, 33, 33}, 28, 30},  // 30 wide: 2 dropped, moved by 1
      {{0, 0, 32, 32}, {2, 2, 30, 30}, 28, 28},
      {{0, 0, 33, 20}, {2, 2, 31, 18}, 28, 16},  // 1 dropped: not moved
      {{10, 5, 45, 15}, {13, 8, 44, 14}, 28, 6},
      {{0, 0, 8, 8}, {2, 2, 6, 6}, 4, 4},
      {{0, 0, 7, 40}, {3, 3, 6, 39}, 0, 36},  // too narrow for one group of four
      {{0, 0, 4, 40}, {2, 2, 2, 38}, 0, 0},
      {{0, 0, 40, 4}, {2, 2, 38, 2}, 0, 0},
      {{40, 40, 0, 0}, {42, 42, -2, -2}, 0, 0},  // turned round: no picture
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.face.left << "," << c.face.top << "," << c.face.right
                                    << "," << c.face.bottom);
    const MeterGeometry g = ComputeGeometry(c.face);
    EXPECT_EQ(c.inner.left, g.inner.left);
    EXPECT_EQ(c.inner.top, g.inner.top);
    EXPECT_EQ(c.width, g.width);
    EXPECT_EQ(c.height, g.height);
    EXPECT_EQ(c.width > 0 && c.height > 0, g.Drawable());
  }
}

TEST(BarMeter, ColoursAndRowPatterns) {
  const Colorref green = 0x00FF0A, grey = 0x808080;
  EXPECT_EQ((1 << 10) | (31 << 5), Pixel555(green));
  EXPECT_EQ(15 << 5, DimPixel555(green));
  EXPECT_EQ((16 << 10) | (16 << 5) | 16, Pixel555(grey));
  EXPECT_EQ(0x7FFF, Pixel555(0xFFFFFF));

  const BarRows rows = MakeBarRows(13, green, grey);
  ASSERT_EQ(14u, rows.lit.size());
  for (int x = 0; x < 13; ++x) {
    SCOPED_TRACE(x);
    const bool gap = x % 6 == 0;
    EXPECT_EQ(gap ? Pixel555(grey) : Pixel555(green), rows.lit[x]);
    EXPECT_EQ(gap ? Pixel555(grey) : DimPixel555(green), rows.dim[x]);
  }
  EXPECT_EQ(1u, MakeBarRows(0, green, grey).lit.size());
}

// Which rows of a rendered bar are lit ('L'), dim ('D') or background ('-'), bottom row first,
// read at column 1.
std::string Rows(const std::vector<std::uint16_t>& pixels, int width, int height,
                 const BarRows& rows) {
  std::string shown;
  for (int y = 0; y < height; ++y) {
    const std::uint16_t p = pixels[static_cast<std::size_t>(y * width + 1)];
    shown += p == rows.lit[1] ? 'L' : (p == rows.dim[1] ? 'D' : (p == rows.background ? '-' : '?'));
  }
  return shown;
}

TEST(BarMeter, TheLevelFollowsTheLoadAndThePeakFallsFasterAndFaster) {
  const int width = 8, height = 12;
  const BarRows rows = MakeBarRows(width, 0x00FF0A, 0);
  std::vector<std::uint16_t> pixels(width * height, 0xABCD);
  BarPeak peak;
  // Each step renders the load, shows the rows, then the peak falls.
  const struct {
    int load;
    const char* shown;
    int peakAfterFall;
  } steps[] = {
      {100, "L-L-L-L-L-L-", 10},  // level 12: every even row; the new peak falls by 2 unseen
      {0, "D-D-D-D-D-L-", 6},     // the peak row 10 lit, then it falls by 4
      {0, "D-D-D-L-D-D-", 0},     // by 6, not below 0
      {0, "L-D-D-D-D-D-", 0},     // and stays lit at the bottom
      {50, "L-L-L-D-D-D-", 4},    // level 6: rows 0, 2, 4; the peak 6 falls to 4
      {25, "L-L-L-D-D-D-", 0},    // level 3 lifts nothing; the peak row 4 shows, falls by 4
      {-30, "L-D-D-D-D-D-", 0},   // held to 0
      {250, "L-L-L-L-L-L-", 10},  // held to 100
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.load);
    RenderBar(pixels.data(), width, height, step.load, rows, peak);
    EXPECT_EQ(step.shown, Rows(pixels, width, height, rows));
    FallPeak(peak);
    EXPECT_EQ(step.peakAfterFall, peak.row);
  }
  // The gap column stays background on lit rows.
  EXPECT_EQ(rows.background, pixels[6]);
}

TEST(BarMeter, RendersNothingWithoutPictureOrWithRowsTooShort) {
  BarPeak peak;
  RenderBar(nullptr, 4, 4, 50, MakeBarRows(4, 1, 0), peak);
  std::vector<std::uint16_t> pixels(16 * 2, 7);
  RenderBar(pixels.data(), 16, 2, 50, MakeBarRows(4, 1, 0), peak);
  EXPECT_EQ(std::vector<std::uint16_t>(32, 7), pixels);
  EXPECT_EQ(0, peak.row);
}

TEST(FireMeter, ThePaletteRunsFromBackgroundToForegroundToWhiteThenBlack) {
  const Colorref fg = 0x0AFF00, bg = 0x102030;  // fg (0, 255, 10), bg (48, 32, 16)
  const auto palette = FirePalette(fg, bg);
  const struct {
    int index, r, g, b;
  } entries[] = {
      {0, 48, 32, 16},      {40, 24, 143, 13},    {79, 0, 251, 9}, {80, 0, 255, 10},
      {140, 128, 255, 133}, {199, 253, 255, 253}, {200, 0, 0, 0},  {255, 0, 0, 0},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(e.r, palette[e.index].red);
    EXPECT_EQ(e.g, palette[e.index].green);
    EXPECT_EQ(e.b, palette[e.index].blue);
  }
}

int Heat(const std::vector<std::uint8_t>& picture) {
  int sum = 0;
  for (std::uint8_t p : picture) sum += p;
  return sum;
}

TEST(FireMeter, HeatRisesAndSpreadsAndDiesOutWithoutLoad) {
  const int w = 8, h = 10;
  std::vector<std::uint8_t> picture(w * h, 0), work(w * h, 0xEE);
  FireRandom random;
  // One hot pixel at (3, 4): its heat goes to its four neighbours' places one row up.
  picture[4 * w + 3] = 200;
  FireStep(picture.data(), work.data(), w, h, 0, random);
  EXPECT_EQ(50, picture[5 * w + 2]);
  EXPECT_EQ(50, picture[5 * w + 4]);
  EXPECT_EQ(50, picture[4 * w + 3]);  // from (3, 3)'s place: (3, 4) was above it
  EXPECT_EQ(50, picture[6 * w + 3]);
  EXPECT_EQ(0, picture[5 * w + 3]);
  for (int x = 0; x < w; ++x) EXPECT_EQ(0, picture[x]) << "row 0 is never lit";
  for (int step = 0; step < 2 * h; ++step) FireStep(picture.data(), work.data(), w, h, 0, random);
  EXPECT_EQ(0, Heat(picture));

  // At full load about 100 of 128 pixels of row 1 are lit at each step.
  int lit = 0;
  const int steps = 200;
  for (int step = 0; step < steps; ++step) {
    FireStep(picture.data(), work.data(), w, h, 100, random);
    for (int x = 0; x < w; ++x) lit += picture[w + x] == 255;
  }
  EXPECT_NEAR(100.0 / 128, static_cast<double>(lit) / (steps * w), 0.06);
  EXPECT_GT(Heat(picture), 0);
  // Faces too small for a fire are left alone.
  std::vector<std::uint8_t> tiny(4, 9), tinyWork(4, 0);
  FireStep(tiny.data(), tinyWork.data(), 2, 2, 100, random);
  EXPECT_EQ(std::vector<std::uint8_t>(4, 9), tiny);
  EXPECT_FALSE(FireFits(2, 40));
  EXPECT_TRUE(FireFits(3, 3));
}

TEST(FireMeter, TheFireKeepsItsOwnRandomNumbers) {
  const int w = 12, h = 12;
  std::vector<std::uint8_t> a(w * h, 0), b(w * h, 0), work(w * h, 0);
  FireRandom first(100), second(100);
  for (int step = 0; step < 20; ++step) {
    FireStep(a.data(), work.data(), w, h, 60, first);
    std::srand(static_cast<unsigned>(step));  // other code on the thread using the runtime's
    (void)std::rand();
    FireStep(b.data(), work.data(), w, h, 60, second);
  }
  EXPECT_EQ(a, b);
}

TEST(CpuLoad, TheLoadComesFromTheIdleTimeBetweenTwoSamples) {
  // Samples of a fake query: (sampled, idle, time, processors) and the load the meter shows.
  const struct {
    bool sampled;
    std::int64_t idle, time;
    int processors;
    int load;
  } samples[] = {
      {true, 1000, 10000, 1, 0},    // the first sample: nothing to compare with
      {true, 1300, 11000, 1, 70},   // idle 300 of 1000
      {true, 1800, 12000, 2, 75},   // two processors: 500 of 2000
      {false, 0, 0, 2, 0},          // a failed query keeps the previous sample
      {true, 2800, 13000, 2, 50},   // so this one measures from 12000
      {true, 2800, 13000, 2, 0},    // the time did not move on: a failed sample
      {true, 2800, 14000, 0, 0},    // no processors: a failed sample
      {true, 2800, 14000, 2, 100},  // not idle at all since 13000
      {true, 9000, 15000, 2, 0},    // more idle than time (a clock step): held to 0
      {true, 8000, 16000, 1, 100},  // idle time going back: held to 100
      {true, 8000, 17000, 1, 100}, {true, 8995, 18000, 1, 1},  // 0.5 rounds up
  };
  CpuLoadTracker tracker;
  for (const auto& s : samples) {
    SCOPED_TRACE(testing::Message() << s.idle << " " << s.time);
    EXPECT_EQ(s.load, tracker.Next(s.sampled, CpuSample{s.idle, s.time}, s.processors));
  }
}

TEST(CpuLoad, EachMeterKeepsItsOwnPreviousSample) {
  // Two meters sampling the same system one after the other: each measures from its own last
  // sample, so the second does not see a tiny interval against the first's sample.
  CpuLoadTracker first, second;
  first.Next(true, CpuSample{0, 1000}, 1);
  second.Next(true, CpuSample{1, 1001}, 1);
  EXPECT_EQ(40, first.Next(true, CpuSample{600, 2000}, 1));
  EXPECT_EQ(40, second.Next(true, CpuSample{601, 2001}, 1));
}

}  // namespace
