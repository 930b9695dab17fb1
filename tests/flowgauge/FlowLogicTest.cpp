// The network meter's arithmetic on plain buffers: the walk over performance data (whole, cut and
// lying blocks), the history with negative and huge values, and the graph on narrow faces.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "FlowLogic.h"
#include "PerfDataBuilder.h"

using namespace flowgauge;

namespace {

TEST(PerfDataWalk, SumsTheBytesOfEveryInterfaceOfEveryNetworkObject) {
  perfdata::Object processor;
  processor.nameIndex = 238;
  processor.counterNames = {6};
  processor.values = {999};
  perfdata::Object network;
  network.values = {1000, 0xFFFFFFFFu, 5};
  perfdata::Object second;
  second.counterNames = {388};  // the bytes counter first this time
  second.values = {7};
  const struct {
    std::vector<perfdata::Object> objects;
    bool ok;
    double total;
  } cases[] = {
      {{processor, network, second}, true, 1000.0 + 4294967295.0 + 5 + 7},
      {{processor}, true, 0},  // no network objects (as under Wine): 0, not a failure
      {{}, true, 0},
      {{network, perfdata::Object{510, {386, 999}, {1}}}, false, 0},  // no bytes counter
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> block = perfdata::Block(c.objects);
    double total = -1;
    EXPECT_EQ(c.ok, SumInterfaceBytes(block.data(), block.size(), &total));
    EXPECT_EQ(c.total, total);
  }
}

TEST(PerfDataWalk, EveryLengthAndOffsetIsCheckedAgainstTheBlock) {
  perfdata::Object network;
  network.values = {10, 20};
  const std::vector<std::uint8_t> good = perfdata::Block({network});
  double total = 0;
  ASSERT_TRUE(SumInterfaceBytes(good.data(), good.size(), &total));
  ASSERT_EQ(30, total);

  // Every cut of the block is refused, never read past.
  for (std::size_t size = 0; size < good.size(); ++size) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + size);
    EXPECT_FALSE(SumInterfaceBytes(cut.data(), cut.size(), &total)) << size;
    EXPECT_EQ(0, total);
  }
  // Fields that lie: (offset in the block, value).
  const std::size_t object = 64, counters = object + 64, instances = counters + 80;
  const struct {
    std::size_t at;
    std::uint32_t value;
    const char* what;
  } lies[] = {
      {24, 0xFFFFFFF0u, "objects beyond the block"},
      {28, 1000000, "more objects than the block holds"},
      {object, 0, "an object of length 0"},
      {object, 0x7FFFFFFFu, "an object longer than the block"},
      {object + 8, 0xFFFFFF00u, "counter definitions beyond the object"},
      {counters, 0, "a counter definition of length 0"},
      {counters + 40, 8, "a counter definition too short to hold its offset"},
      {object + 4, 0xFFFFFFF0u, "instances beyond the object"},
      {object + 40, 3, "more instances than the object holds"},
      {instances, 0xFFFFFFF0u, "an instance reaching beyond the object"},
      {instances + 32, 0, "a counter block of length 0"},
      {instances + 32, 0x10000, "a counter block longer than the object"},
      {counters + 40 + 36, 0xFFFFFFFEu, "a counter offset beyond its block"},
      {counters + 40 + 36, 22, "a counter offset whose value runs over its block"},
  };
  for (const auto& lie : lies) {
    std::vector<std::uint8_t> block = good;
    perfdata::Put32(block, lie.at, lie.value);
    EXPECT_FALSE(SumInterfaceBytes(block.data(), block.size(), &total)) << lie.what;
    EXPECT_EQ(0, total) << lie.what;
  }
}

TEST(FlowHistory, ScrollsKeepsTheMaximumInViewAndHoldsValuesToInt) {
  FlowHistory history(4);
  const struct {
    double previous, current;
    std::vector<int> values;
    int maximum;
  } steps[] = {
      {0, 4000, {0, 0, 0, 1000}, 1000},  // the first tick takes the whole total as one second
      {4000, 4400, {0, 0, 1000, 100}, 1000},
      {4400, 4000, {0, 1000, 100, -100}, 1000},  // the counters went back
      {4000, 4000, {1000, 100, -100, 0}, 1000},
      {4000, 4008, {100, -100, 0, 2}, 100},       // the tall bar scrolled out of view
      {0, 1e30, {-100, 0, 2, INT_MAX}, INT_MAX},  // huge: held to int
      {1e30, 0, {0, 2, INT_MAX, INT_MIN}, INT_MAX},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.current);
    EXPECT_EQ(step.maximum, history.Push(step.previous, step.current));
    EXPECT_EQ(step.values, history.Values());
  }
  FlowHistory none(0);
  EXPECT_EQ(0, none.Push(0, 100));
}

TEST(FlowGraph, GeometryKeepsAnEvenNumberOfColumns) {
  const struct {
    int left, top, right, bottom;
    int columns, height;
    bool drawable;
  } cases[] = {
      {0, 0, 34, 34, 30, 30, true}, {0, 0, 35, 34, 30, 30, true},  // 31 wide: 30
      {0, 0, 6, 34, 2, 30, true},   {0, 0, 5, 34, 0, 30, false},   // 1 column: no graph
      {0, 0, 34, 5, 30, 1, true},   {0, 0, 34, 4, 0, 0, false},
      {10, 10, 0, 0, 0, 0, false},  // turned round
  };
  for (const auto& c : cases) {
    const Geometry g = ComputeGeometry(c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(c.columns, g.columns);
    EXPECT_EQ(c.height, g.height);
    EXPECT_EQ(c.drawable, g.Drawable());
    EXPECT_EQ(c.left + 2, g.left);
  }
}

// Column i of a rendered graph, bottom row first: 'g' grid, '.' black, 'B' a bar colour.
std::string Column(const std::vector<std::uint16_t>& pixels, int columns, int height, int i) {
  std::string shown;
  for (int y = 0; y < height; ++y) {
    const std::uint16_t p = pixels[static_cast<std::size_t>(y * columns + i)];
    shown += p == kGridColour ? 'g' : (p == 0 ? '.' : 'B');
  }
  return shown;
}

TEST(FlowGraph, BarsScaleToTheMaximumOverTheGrid) {
  EXPECT_EQ(31 << 5, BarColour(0));
  EXPECT_EQ(0 << 10 | 31 << 5, BarColour(1));
  EXPECT_EQ(31 << 10 | 0 << 5, BarColour(32));

  const int columns = 8, height = 10;
  std::vector<std::uint16_t> pixels(columns * height, 0xFFFF);
  RenderGraph(pixels.data(), columns, height, {10, 5, -3, 0, INT_MAX, 1, 10, 10}, INT_MAX);
  // Column 0: grid dots every six columns; row 0 and 8 grid lines.
  EXPECT_EQ("gggggggggg", Column(pixels, columns, height, 0));
  EXPECT_EQ("g.......g.", Column(pixels, columns, height, 2));  // -3: only the grid
  EXPECT_EQ("BBBBBBB.g.", Column(pixels, columns, height, 4));  // INT_MAX: held to 7 rows
  EXPECT_EQ("g.......g.", Column(pixels, columns, height, 7));  // the rightmost: grid only
  // The colour follows the row: green at the bottom, towards red higher up.
  EXPECT_EQ(BarColour(0), pixels[4]);
  EXPECT_EQ(BarColour(6 * 32 / 10), pixels[6 * columns + 4]);

  // Equal values reach the full height on a meter wider than tall.
  const int wide = 12, low = 6;
  std::vector<std::uint16_t> full(wide * low, 0);
  RenderGraph(full.data(), wide, low, std::vector<int>(wide, 3), 3);
  EXPECT_EQ("BBBBBB", Column(full, wide, low, 1));
  // No maximum: only the grid.
  RenderGraph(full.data(), wide, low, std::vector<int>(wide, 0), 0);
  EXPECT_EQ("g.....", Column(full, wide, low, 1));
}

}  // namespace
