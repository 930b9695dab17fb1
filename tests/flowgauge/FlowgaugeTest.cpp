// The network meter library on a stand-in panel, with the performance-data answers made by the
// test: the scrolling graph at set traffic, the tip, a caption, faces too small for a graph, and
// a broken answer that turns the meter off for good.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "PerfDataBuilder.h"
#include "PluginConst.h"
#include "PluginHostWindow.h"
#include "PluginList.h"
#include "PluginRegistration.h"

using harness::Canvas;
using namespace testsupport;

namespace {

constexpr COLORREF kBackground = RGB(255, 0, 255);
const HKEY kFakeKey = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x5A5A0));

// The machine's interfaces as the test sets them: their byte totals, or a broken answer.
struct FakeNetwork {
  std::vector<std::uint32_t> totals = {0, 0};
  bool broken = false;
  int queries = 0;
  int closed = 0;
} g_network;

LONG WINAPI FakeConnect(LPCSTR machine, HKEY key, PHKEY result) {
  if (machine || key != HKEY_PERFORMANCE_DATA) return ERROR_BAD_NETPATH;
  *result = kFakeKey;
  return ERROR_SUCCESS;
}

LONG WINAPI FakeQueryValue(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data,
                           LPDWORD size) {
  if (key != kFakeKey || std::wcscmp(name, L"510") != 0) return ERROR_FILE_NOT_FOUND;
  ++g_network.queries;
  perfdata::Object network;
  network.values = g_network.totals;
  std::vector<std::uint8_t> block = perfdata::Block({network});
  if (g_network.broken) perfdata::Put32(block, 64, 0x7FFFFFF0u);
  // Larger than a first buffer, as real answers are: the meter has to grow its buffer.
  block.resize(50000, 0);
  if (type) *type = REG_BINARY;
  if (*size < block.size()) {
    *size = static_cast<DWORD>(block.size());
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, block.data(), block.size());
  *size = static_cast<DWORD>(block.size());
  return ERROR_SUCCESS;
}

LONG WINAPI FakeClose(HKEY key) {
  if (key == kFakeKey) ++g_network.closed;
  return ERROR_SUCCESS;
}

// Column x of the picture at canvas (left, bottom) upwards: 'g' grid, '.' black, 'B' a bar.
std::string Column(const Canvas& canvas, int x, int bottom, int height) {
  std::string shown;
  for (int r = 0; r < height; ++r) {
    const COLORREF p = canvas.Pixel(x, bottom - r);
    if (p == RGB(0, 0, 0)) {
      shown += '.';
    } else if (GetRValue(p) < 8 && GetGValue(p) > 60 && GetGValue(p) < 100 && GetBValue(p) > 60) {
      shown += 'g';
    } else if (GetBValue(p) < 8 && GetRValue(p) + GetGValue(p) > 200) {
      shown += 'B';
    } else {
      shown += '?';
    }
  }
  return shown;
}

class FlowgaugeLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library_ = LoadBuiltPlugin("Flowgauge.tvx");
    if (!library_) return;
    redirected_ = ReplaceImport(library_, "ADVAPI32.dll", "RegConnectRegistryA",
                                reinterpret_cast<void*>(&FakeConnect)) != nullptr &&
                  ReplaceImport(library_, "ADVAPI32.dll", "RegQueryValueExW",
                                reinterpret_cast<void*>(&FakeQueryValue)) != nullptr &&
                  ReplaceImport(library_, "ADVAPI32.dll", "RegCloseKey",
                                reinterpret_cast<void*>(&FakeClose)) != nullptr;
  }
  void SetUp() override {
    ASSERT_NE(nullptr, library_);
    ASSERT_TRUE(redirected_);
    g_network = FakeNetwork();
  }

  static HMODULE library_;
  static bool redirected_;
  PluginHostWindow host_;
};

HMODULE FlowgaugeLibrary::library_ = nullptr;
bool FlowgaugeLibrary::redirected_ = false;

TEST_F(FlowgaugeLibrary, IsRegisteredForButtonsAndCaptions) {
  testsupport::ExpectRegistration(
      harness::BinDir() + "Plugin\\Flowgauge.tvx",
      {"Flowgauge", PLUGIN_KIND_COMMAND, PLUGIN_KIND_CAPTION, "ネットワーク使用率表示", nullptr});
}

TEST_F(FlowgaugeLibrary, TheGraphScrollsTheTrafficOfEverySecond) {
  const RECT face = {0, 0, 20, 20};  // picture 16 x 16 at (2, 2): 16 columns
  ITvPlugin* meter =
      CreatePluginObject(library_, ButtonBlock(host_.Handle(), 5, face, RGB(192, 192, 192)));
  ASSERT_NE(nullptr, meter);
  for (int code = 0; code <= 700; code += 100) {
    EXPECT_EQ(code >= 100 && code <= 600 ? 1 : 0, meter->Query(code)) << code;
  }
  // Nothing drawn before the first tick.
  Canvas canvas(24, 24, kBackground);
  meter->Draw(canvas.Dc());
  EXPECT_TRUE(canvas.All(RECT{0, 0, 24, 24}, kBackground));

  // Ticks with 400 and 800 bytes more a second over two interfaces: 100 and 200 a second.
  const std::uint32_t totals[][2] = {{1000, 200}, {1200, 400}, {1500, 900}, {1800, 1400}};
  for (const auto& t : totals) {
    g_network.totals = {t[0], t[1]};
    meter->OnTick();
  }
  const std::vector<MSG> posted = host_.TakeRedraws();
  ASSERT_EQ(4u, posted.size());
  EXPECT_EQ(5u, posted[0].wParam);
  // The first tick took the whole total (1200 / 4 = 300) as one second: the maximum in view.
  char tip[16];
  EXPECT_EQ(1, meter->GetTipText(tip, sizeof tip));
  EXPECT_STREQ("Max 300", tip);
  meter->Draw(canvas.Dc());
  canvas.SavePng("flowgauge_button.png");
  // Newest last: the rightmost column holds only the grid; 300 fills the height less its top row
  // (held to the columns less one), 100 a third (16 x 100 / 300 = 5 rows), 200 two thirds.
  const int bottom = 17;
  EXPECT_EQ(std::string(15, 'B') + "g", Column(canvas, 2 + 12, bottom, 16));
  EXPECT_EQ("BBBBB...g.......", Column(canvas, 2 + 13, bottom, 16));
  EXPECT_EQ("BBBBBBBBBB", Column(canvas, 2 + 14, bottom, 16).substr(0, 10));
  EXPECT_EQ('.', Column(canvas, 2 + 14, bottom, 16)[10]);
  EXPECT_EQ("g.......g.......", Column(canvas, 2 + 15, bottom, 16));
  EXPECT_EQ(kBackground, canvas.Pixel(1, 10));
  EXPECT_EQ(kBackground, canvas.Pixel(18, 10));
  // The buffer grew once and kept its size: one failed and one good query, then one a tick.
  EXPECT_EQ(5, g_network.queries);

  // A broken answer turns the meter off for good: the last picture stays, no more queries.
  g_network.broken = true;
  meter->OnTick();
  const int queries = g_network.queries;
  EXPECT_EQ(1, g_network.closed);
  g_network.broken = false;
  meter->OnTick();
  EXPECT_EQ(queries, g_network.queries);
  Canvas after(24, 24, kBackground);
  meter->Draw(after.Dc());
  EXPECT_EQ(Column(canvas, 14, bottom, 16), Column(after, 14, bottom, 16));
  EXPECT_EQ(1, meter->GetTipText(tip, 6));
  EXPECT_STREQ("Max 3", tip);
  meter->Release();
  EXPECT_EQ(1, g_network.closed);
}

TEST_F(FlowgaugeLibrary, ACaptionGraphsAndSmallFacesStayOff) {
  ITvPlugin* caption = CreatePluginObject(
      library_, CaptionBlock(host_.Handle(), RECT{2, 2, 62, 12}, RGB(192, 192, 192)));
  ASSERT_NE(nullptr, caption);
  g_network.totals = {4000, 0};
  caption->OnTick();
  g_network.totals = {4400, 0};
  caption->OnTick();
  Canvas canvas(64, 14, kBackground);
  caption->Draw(canvas.Dc());
  canvas.SavePng("flowgauge_caption.png");
  // A caption 6 pixels high, 56 columns: the first second's 1000 fills its column; the second's
  // 100, newest, is in the rightmost column, which shows only the grid.
  EXPECT_EQ("BBBBBB", Column(canvas, 4 + 54, 9, 6));
  EXPECT_EQ("g.....", Column(canvas, 4 + 53, 9, 6));
  EXPECT_EQ("g.....", Column(canvas, 4 + 55, 9, 6));
  EXPECT_EQ(2u, host_.TakeRedraws().size());
  caption->Release();

  // Too narrow or too low: no registry key is even opened, nothing is drawn.
  for (const RECT& face : {RECT{0, 0, 5, 30}, RECT{0, 0, 30, 4}, RECT{30, 30, 0, 0}}) {
    const int queries = g_network.queries;
    ITvPlugin* meter =
        CreatePluginObject(library_, ButtonBlock(host_.Handle(), 1, face, RGB(192, 192, 192)));
    ASSERT_NE(nullptr, meter);
    meter->OnTick();
    Canvas blank(40, 40, kBackground);
    meter->Draw(blank.Dc());
    EXPECT_TRUE(blank.All(RECT{0, 0, 40, 40}, kBackground));
    EXPECT_EQ(queries, g_network.queries);
    meter->Release();
  }
}

}  // namespace
