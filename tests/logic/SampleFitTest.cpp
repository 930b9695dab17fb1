// Tests of where a sample picture goes in its box: centred at its own size, or scaled down whole.
#include "SampleFit.h"

#include <gtest/gtest.h>

namespace {

using launcherlogic::FitSample;
using launcherlogic::Rect;

TEST(SampleFit, PlacesThePictureInItsBox) {
  struct Case {
    int width, height, boxWidth, boxHeight;
    Rect expected;
  };
  const Case cases[] = {
      {32, 108, 43, 132, {5, 12, 37, 120}},  // fits: centred, odd leftovers to the right/bottom
      {43, 132, 43, 132, {0, 0, 43, 132}},   // exactly the box
      {42, 136, 43, 132, {1, 0, 41, 132}},   // too tall: height sets the factor (42 x 132/136)
      {86, 66, 43, 132, {0, 49, 43, 82}},    // too wide: width sets the factor, half size
      {1000, 1, 43, 132, {0, 65, 43, 66}},   // a side scaled below one pixel keeps one
      {0, 10, 43, 132, {}},                  // empty picture
      {10, 10, 0, 132, {}},                  // empty box
      {-5, 10, 43, 132, {}},                 // nonsense size
      {2000000000, 2000000000, 40, 20, {10, 0, 30, 20}},  // no overflow on huge sizes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.width << "x" << c.height << " in " << c.boxWidth << "x" << c.boxHeight);
    EXPECT_EQ(FitSample(c.width, c.height, c.boxWidth, c.boxHeight), c.expected);
  }
}

}  // namespace
