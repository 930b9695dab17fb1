// Tests of the two icon resamplers on small byte buffers: the reduction's weights (the true
// overlap of source and target pixels), its handling of the key colour, the enlargement's blocks
// and edge pixels, and the checks that let the caller fall back to the plain icon.
#include "IconResample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using launcherlogic::BgrBitmap;

constexpr int K = -1;  // a key-coloured (see-through) pixel in the tables below

// A picture whose pixel (row, column) is grey of values[row][column], or the key colour for K.
BgrBitmap Picture(const std::vector<std::vector<int>>& values) {
  BgrBitmap b;
  EXPECT_TRUE(launcherlogic::MakeKeyBitmap(static_cast<int>(values[0].size()),
                                           static_cast<int>(values.size()), &b));
  for (std::size_t r = 0; r < values.size(); ++r) {
    for (std::size_t c = 0; c < values[r].size(); ++c) {
      if (values[r][c] == K) continue;
      for (int k = 0; k < 3; ++k) {
        b.pixels[r * b.stride + 3 * c + k] = static_cast<std::uint8_t>(values[r][c]);
      }
    }
  }
  return b;
}

// The picture's grey values, K for key-coloured pixels; a pixel whose three bytes differ fails.
std::vector<std::vector<int>> Values(const BgrBitmap& b) {
  std::vector<std::vector<int>> values(b.height, std::vector<int>(b.width));
  for (int r = 0; r < b.height; ++r) {
    for (int c = 0; c < b.width; ++c) {
      const std::uint8_t* px = &b.pixels[r * b.stride + 3 * c];
      EXPECT_TRUE(px[0] == px[1] && px[1] == px[2]) << "pixel " << r << "," << c;
      values[r][c] = (px[0] == 0xFE && px[1] == 0xFE && px[2] == 0xFE) ? K : px[0];
    }
  }
  return values;
}

std::vector<std::vector<int>> Shrunk(const std::vector<std::vector<int>>& source, int w, int h) {
  BgrBitmap out;
  EXPECT_TRUE(launcherlogic::ShrinkBitmap(Picture(source), w, h, &out));
  EXPECT_EQ(out.width, w);
  EXPECT_EQ(out.height, h);
  return Values(out);
}

std::vector<std::vector<int>> Enlarged(const std::vector<std::vector<int>>& source, int w, int h) {
  BgrBitmap out;
  EXPECT_TRUE(launcherlogic::EnlargeBitmap(Picture(source), w, h, &out));
  EXPECT_EQ(out.width, w);
  EXPECT_EQ(out.height, h);
  return Values(out);
}

TEST(IconResample, DibStride) {
  const struct {
    int width, stride;
  } cases[] = {{1, 4},    {2, 8},       {3, 12}, {4, 12}, {26, 80}, {32, 96},
               {40, 120}, {1024, 3072}, {0, 0},  {-1, 0}, {1025, 0}};
  for (const auto& c : cases) EXPECT_EQ(launcherlogic::DibStride(c.width), c.stride) << c.width;
}

// One row, so every row weight is 1 and the column weights show alone.
TEST(IconResample, ShrinkWeightsAreTheTrueOverlap) {
  std::vector<int> row32(32, 90);
  row32[0] = 0;
  row32[1] = 160;
  row32[2] = 0;
  const struct {
    const char* name;
    std::vector<int> source;
    int width;
    std::vector<int> expected;
  } cases[] = {
      // 4 to 3 (scale 0.75): target 0 takes 0.75 of source 0 and 0.25 of source 1; target 1 half
      // of sources 1 and 2; target 2 0.25 of source 2 and 0.75 of source 3. The first-column
      // formula of the original design gave 1.5 and 1.25 to the first sources of targets 1 and 2
      // (175 and 62 here).
      {"4 to 3", {0, 200, 100, 0}, 3, {50, 150, 25}},
      // 32 to 26 (scale 0.8125): target 0 takes source 0 with 0.8125 and source 1 with 0.1875;
      // target 1 source 1 with 0.625 (not 1.625) and source 2 with 0.375; target 2 source 2 with
      // 0.4375 and source 3 with 0.5625.
      {"32 to 26", row32, 26, {30, 100, 50, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90,
                               90, 90,  90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90}},
      // An even scale takes whole pixels.
      {"4 to 2", {10, 30, 200, 100}, 2, {20, 150}},
      {"same size", {1, 2, 3}, 3, {1, 2, 3}},
      {"to one pixel", {0, 100, 200, 100}, 1, {100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shrunk({c.source}, c.width, 1), (std::vector<std::vector<int>>{c.expected}));
  }
}

TEST(IconResample, ShrinkLeavesKeyColouredPixelsOut) {
  const struct {
    const char* name;
    std::vector<int> source;
    std::vector<int> expected;
  } cases[] = {
      {"nothing opaque under a target pixel: it stays see-through", {K, K, K, K}, {K, K, K}},
      // A single opaque pixel among see-through ones gives its own colour, whatever its weight.
      {"one opaque pixel", {K, 77, K, K}, {77, 77, K}},
      {"edge of an icon", {K, K, 40, 40}, {K, 40, 40}},
      // Only exactly 0xFE in all three bytes is see-through: 0xFD and 0xFF are colours.
      {"near the key", {0xFD, 0xFF, K, K}, {0xFD, 0xFF, K}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shrunk({c.source}, 3, 1), (std::vector<std::vector<int>>{c.expected}));
  }
}

TEST(IconResample, ShrinkWeighsRowsInMemoryOrder) {
  // Rows 0, 200, 100, 0 (memory order) to 3 rows: the same weights as the columns of "4 to 3".
  const std::vector<std::vector<int>> source = {
      {0, 0, 0, 0}, {200, 200, 200, 200}, {100, 100, 100, 100}, {0, 0, 0, 0}};
  EXPECT_EQ(Shrunk(source, 3, 3),
            (std::vector<std::vector<int>>{{50, 50, 50}, {150, 150, 150}, {25, 25, 25}}));
}

TEST(IconResample, ShrinkKeepsTheChannelsApart) {
  BgrBitmap source;
  ASSERT_TRUE(launcherlogic::MakeKeyBitmap(2, 1, &source));
  const std::uint8_t pixels[6] = {10, 20, 30, 50, 60, 70};
  std::copy(pixels, pixels + 6, source.pixels.begin());
  BgrBitmap out;
  ASSERT_TRUE(launcherlogic::ShrinkBitmap(source, 1, 1, &out));
  EXPECT_EQ(out.pixels[0], 30);      // blue
  EXPECT_EQ(out.pixels[1], 40);      // green
  EXPECT_EQ(out.pixels[2], 50);      // red
  EXPECT_EQ(out.pixels.size(), 4u);  // one pixel padded to a multiple of 4
}

TEST(IconResample, ThirtyTwoToTwentySixStaysInsideItsPicture) {
  // A whole icon as the buttons use it: every pixel opaque. The result is 26 x 26 with rows of 80
  // bytes, and an opaque source leaves no see-through pixel.
  const std::vector<std::vector<int>> source(32, std::vector<int>(32, 128));
  const std::vector<std::vector<int>> result = Shrunk(source, 26, 26);
  for (const auto& row : result) {
    for (int v : row) {
      EXPECT_NE(v, K);
      EXPECT_GE(v, 127);  // the average, less at most the truncation
      EXPECT_LE(v, 128);
    }
  }
}

TEST(IconResample, EnlargeFillsBlocksAndTheLaterBlockWins) {
  // 32 to 40 (scale 1.25) on one row of 0, 8, 16, ...: source column c fills target columns
  // floor(1.25c) to ceil(1.25(c + 1)) - 1, blending toward column c + 1.
  std::vector<int> row(32);
  for (int c = 0; c < 32; ++c) row[c] = 8 * c;
  const std::vector<int> result = Enlarged({row}, 40, 1)[0];
  const std::vector<int> first = {0, 8, 16, 24, 28, 32, 40, 48, 56, 60};
  EXPECT_EQ(std::vector<int>(result.begin(), result.begin() + 10), first);
  // The last column repeats the edge pixel: a plain copy.
  EXPECT_EQ(result[38], 248);
  EXPECT_EQ(result[39], 248);
}

TEST(IconResample, EnlargeBlendsFromEachPixelTowardItsNeighbours) {
  // 2 x 2 to 4 x 4: each source pixel fills a 2 x 2 block; the last row and column repeat the
  // edge pixels.
  const std::vector<std::vector<int>> source = {{0, 100}, {200, 40}};
  EXPECT_EQ(Enlarged(source, 4, 4), (std::vector<std::vector<int>>{
                                        {0, 50, 100, 100},
                                        {100, 85, 70, 70},
                                        {200, 120, 40, 40},
                                        {200, 120, 40, 40},
                                    }));
}

TEST(IconResample, EnlargeBlendsTheKeyColourLikeAnyOther) {
  // 0xFE next to 0x00 blends to 0x7F: only pixels that end up exactly 0xFE are see-through.
  EXPECT_EQ(Enlarged({{K, 0}}, 4, 1), (std::vector<std::vector<int>>{{K, 127, 0, 0}}));
}

TEST(IconResample, BadSizesFailCleanly) {
  const BgrBitmap icon = Picture(std::vector<std::vector<int>>(32, std::vector<int>(32, 5)));
  BgrBitmap badStride = icon;
  badStride.stride = 95;
  BgrBitmap shortPixels = icon;
  shortPixels.pixels.resize(icon.pixels.size() - 1);
  const BgrBitmap empty;
  const struct {
    const char* name;
    const BgrBitmap* source;
    int width, height;
    bool shrink, enlarge;
  } cases[] = {
      {"zero target", &icon, 0, 0, false, false},
      {"negative target", &icon, -4, -4, false, false},
      {"one side zero", &icon, 26, 0, false, false},
      {"shrink to larger", &icon, 40, 40, false, true},
      {"enlarge to smaller", &icon, 26, 26, true, false},
      {"mixed", &icon, 26, 40, false, false},
      {"too large", &icon, 1025, 1025, false, false},
      {"same size", &icon, 32, 32, true, true},
      {"stride below three bytes a pixel", &badStride, 26, 26, false, false},
      {"pixels shorter than the rows", &shortPixels, 26, 26, false, false},
      {"empty source", &empty, 1, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BgrBitmap out;
    out.width = 99;  // an earlier result must not survive a failure
    out.pixels.assign(7, 1);
    EXPECT_EQ(launcherlogic::ShrinkBitmap(*c.source, c.width, c.height, &out), c.shrink);
    if (!c.shrink) {
      EXPECT_EQ(out.width, 0);
      EXPECT_TRUE(out.pixels.empty());
    }
    out.width = 99;
    EXPECT_EQ(launcherlogic::EnlargeBitmap(*c.source, c.width, c.height, &out), c.enlarge);
    if (!c.enlarge) {
      EXPECT_EQ(out.width, 0);
      EXPECT_TRUE(out.pixels.empty());
    }
  }
  BgrBitmap out;
  EXPECT_FALSE(launcherlogic::MakeKeyBitmap(0, 5, &out));
  EXPECT_FALSE(launcherlogic::MakeKeyBitmap(5, 1025, &out));
  EXPECT_FALSE(launcherlogic::ShrinkBitmap(icon, 26, 26, nullptr));
}

}  // namespace
