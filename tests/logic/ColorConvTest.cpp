// Tests of the integer colour conversion: the documented values, the clamps on both sides, and
// that every output is written and in range for any input.
#include "ColorConv.h"

#include <gtest/gtest.h>

namespace {

struct Triple {
  int a, b, c;
};

TEST(ColorConv, HsvToRgbGivesTheDocumentedValues) {
  const struct {
    Triple hsv;
    Triple rgb;
  } cases[] = {
      {{0, 255, 255}, {255, 0, 0}},
      {{120, 255, 255}, {0, 255, 0}},
      {{240, 255, 255}, {0, 0, 255}},
      {{359, 255, 255}, {255, 0, 5}},
      {{30, 255, 255}, {255, 128, 0}},
      // No saturation: grey of the value, whatever the hue.
      {{0, 0, 200}, {200, 200, 200}},
      {{211, 0, 200}, {200, 200, 200}},
      {{359, 0, 200}, {200, 200, 200}},
      // Out of range above: hue 500 as 359, saturation 300 as 255, value 999 as 255.
      {{500, 255, 255}, {255, 0, 5}},
      {{120, 300, 255}, {0, 255, 0}},
      {{240, 255, 999}, {0, 0, 255}},
      // Out of range below: hue -30 as 0, saturation -1 as 0 (grey), value -5 as 0 (black).
      {{-30, 255, 255}, {255, 0, 0}},
      {{200, -1, 90}, {90, 90, 90}},
      {{60, 255, -5}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "hsv " << c.hsv.a << "," << c.hsv.b << "," << c.hsv.c);
    int r = -1, g = -1, b = -1;
    HsvToRgb(c.hsv.a, c.hsv.b, c.hsv.c, &r, &g, &b);
    EXPECT_EQ(r, c.rgb.a);
    EXPECT_EQ(g, c.rgb.b);
    EXPECT_EQ(b, c.rgb.c);
  }
}

TEST(ColorConv, RgbToHsvGivesTheDocumentedValues) {
  const struct {
    Triple rgb;
    Triple hsv;
  } cases[] = {
      {{192, 192, 192}, {0, 0, 192}},
      {{255, 128, 0}, {30, 255, 255}},
      {{128, 0, 255}, {270, 255, 255}},
      {{300, 10, 10}, {0, 245, 255}},
      // The three sixty-fold quotients are truncated each on its own.
      {{0, 128, 255}, {210, 255, 255}},
      {{10, 200, 30}, {126, 242, 200}},
      // Red maximum with blue above green: a negative hue turned round by 360.
      {{255, 0, 128}, {330, 255, 255}},
      {{0, 0, 0}, {0, 0, 0}},
      {{255, 255, 255}, {0, 0, 255}},
      // Negative components count as 0: no division by zero for a maximum held at 0.
      {{-10, -20, -30}, {0, 0, 0}},
      {{-50, 0, 100}, {240, 255, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "rgb " << c.rgb.a << "," << c.rgb.b << "," << c.rgb.c);
    int h = -1, s = -1, v = -1;
    RgbToHsv(c.rgb.a, c.rgb.b, c.rgb.c, &h, &s, &v);
    EXPECT_EQ(h, c.hsv.a);
    EXPECT_EQ(s, c.hsv.b);
    EXPECT_EQ(v, c.hsv.c);
  }
}

// Whatever comes in (a hand-edited colour, a plug-in's block), all three outputs are written and
// lie in their ranges; the sanitizer build catches any division by zero on the way.
TEST(ColorConv, EveryInputGivesWrittenOutputsInRange) {
  const int probes[] = {-100000, -361, -1, 0, 1, 59, 60, 127, 128, 254, 255, 256, 359, 360, 100000};
  for (int x : probes) {
    for (int y : probes) {
      for (int z : probes) {
        int r = -777, g = -777, b = -777;
        HsvToRgb(x, y, z, &r, &g, &b);
        ASSERT_TRUE(r >= 0 && r <= 255 && g >= 0 && g <= 255 && b >= 0 && b <= 255)
            << "hsv " << x << "," << y << "," << z << " gave " << r << "," << g << "," << b;
        int h = -777, s = -777, v = -777;
        RgbToHsv(x, y, z, &h, &s, &v);
        ASSERT_TRUE(h >= 0 && h <= 359 && s >= 0 && s <= 255 && v >= 0 && v <= 255)
            << "rgb " << x << "," << y << "," << z << " gave " << h << "," << s << "," << v;
      }
    }
  }
}

TEST(ColorConv, FullySaturatedColoursSurviveARoundTrip) {
  // Pure and secondary colours come back exactly; the integer hue of others may drift by the
  // truncations, which is the conversion's nature, so only these are checked.
  const Triple colours[] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},    {255, 255, 0},
                            {0, 255, 255}, {255, 0, 255}, {128, 128, 128}};
  for (const auto& c : colours) {
    int h, s, v, r, g, b;
    RgbToHsv(c.a, c.b, c.c, &h, &s, &v);
    HsvToRgb(h, s, v, &r, &g, &b);
    EXPECT_EQ(r, c.a);
    EXPECT_EQ(g, c.b);
    EXPECT_EQ(b, c.c);
  }
}

TEST(ColorConv, NullOutputsAreSkipped) {
  int g = -1;
  HsvToRgb(120, 255, 255, nullptr, &g, nullptr);
  EXPECT_EQ(g, 255);
  int v = -1;
  RgbToHsv(1, 2, 3, nullptr, nullptr, &v);
  EXPECT_EQ(v, 3);
}

}  // namespace
