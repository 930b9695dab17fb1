// The digital clock library on a stand-in panel: its version block, the face at a time the test
// sets compared with the digits copied from the library's own picture, the tick and the tip.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "PluginConst.h"
#include "PluginHostWindow.h"
#include "PluginList.h"
#include "PluginRegistration.h"

using harness::Canvas;
using namespace testsupport;

namespace {

constexpr COLORREF kBackground = RGB(255, 0, 255);

SYSTEMTIME g_now = {};
void WINAPI FakeLocalTime(SYSTEMTIME* now) {
  *now = g_now;
}
void SetNow(int hour, int minute, int second) {
  g_now = SYSTEMTIME{};
  g_now.wYear = 2024;
  g_now.wMonth = 5;
  g_now.wDay = 17;
  g_now.wHour = static_cast<WORD>(hour);
  g_now.wMinute = static_cast<WORD>(minute);
  g_now.wSecond = static_cast<WORD>(second);
}

// A copy of part of the digit picture: from (sourceX, sourceY), width x height, to (x, y).
struct Copy {
  int sourceX, sourceY, width, height, x, y;
};

// The face painted independently: black inner rectangle, then the copies from the picture.
void PaintExpected(HDC dc, HMODULE library, const RECT& inner, const std::vector<Copy>& copies) {
  FillRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HBITMAP digits = LoadBitmapA(library, MAKEINTRESOURCEA(102));
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, digits);
  for (const Copy& c : copies) {
    BitBlt(dc, c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY, SRCCOPY);
  }
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(digits);
}

int CountDifferences(const Canvas& a, const Canvas& b) {
  int differences = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) differences += a.Pixel(x, y) != b.Pixel(x, y);
  }
  return differences;
}

class DigichimeLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library_ = LoadBuiltPlugin("Digichime.tvx");
    if (library_) {
      ReplaceImport(library_, "KERNEL32.dll", "GetLocalTime",
                    reinterpret_cast<void*>(&FakeLocalTime));
    }
  }
  void SetUp() override {
    ASSERT_NE(nullptr, library_);
    ASSERT_NE(nullptr, host_.Handle());
  }

  // The clock's face and the expected one on canvases of 80 x 40, both cleared first; the number
  // of pixels where they differ.
  int CompareFace(ITvPlugin* clock, const RECT& inner, const std::vector<Copy>& copies,
                  const char* png) {
    Canvas drawn(80, 40, kBackground), expected(80, 40, kBackground);
    clock->Draw(drawn.Dc());
    PaintExpected(expected.Dc(), library_, inner, copies);
    GdiFlush();
    if (png) drawn.SavePng(png);
    return CountDifferences(drawn, expected);
  }

  static HMODULE library_;
  PluginHostWindow host_;
};

HMODULE DigichimeLibrary::library_ = nullptr;

TEST_F(DigichimeLibrary, IsRegisteredForButtonsAndCaptions) {
  testsupport::ExpectRegistration(
      harness::BinDir() + "Plugin\\Digichime.tvx",
      {"Digichime", PLUGIN_KIND_COMMAND, PLUGIN_KIND_CAPTION, "デジタル時計", "2. 0. 0"});
}

TEST_F(DigichimeLibrary, AButtonShowsTheTimeFromItsDigitPicture) {
  SetNow(12, 34, 59);
  const RECT face = {4, 2, 40, 38};  // a 36 x 36 button: inner 32 x 32 at (6, 4)
  ITvPlugin* clock =
      CreatePluginObject(library_, ButtonBlock(host_.Handle(), 3, face, RGB(192, 192, 192)));
  ASSERT_NE(nullptr, clock);
  const RECT inner = {6, 4, 38, 36};
  // Digits at (7, 14); the seconds bar 29 pixels wide, 7 above the inner bottom.
  EXPECT_EQ(0, CompareFace(clock, inner,
                           {{7, 0, 7, 11, 7, 14},
                            {14, 0, 7, 11, 14, 14},
                            {72, 0, 2, 11, 22, 14},
                            {21, 0, 7, 11, 23, 14},
                            {28, 0, 7, 11, 30, 14},
                            {0, 11, 29, 5, 7, 29}},
                           "digichime_button_123459.png"));

  // Another time: midnight, no bar at second 1.
  SetNow(0, 0, 1);
  EXPECT_EQ(0, CompareFace(clock, inner,
                           {{0, 0, 7, 11, 7, 14},
                            {0, 0, 7, 11, 14, 14},
                            {72, 0, 2, 11, 22, 14},
                            {0, 0, 7, 11, 23, 14},
                            {0, 0, 7, 11, 30, 14}},
                           "digichime_button_midnight.png"));

  // Every tick asks for a repaint of this button; the tip tells the date and time.
  host_.TakeRedraws();
  clock->OnTick();
  clock->OnTick();
  const std::vector<MSG> posted = host_.TakeRedraws();
  ASSERT_EQ(2u, posted.size());
  EXPECT_EQ(3u, posted[0].wParam);
  EXPECT_EQ(0, posted[0].lParam);
  SetNow(9, 5, 7);
  char tip[64];
  EXPECT_EQ(1, clock->GetTipText(tip, sizeof tip));
  EXPECT_STREQ("2024/5/17 9:5:7 ", tip);
  // A short buffer keeps its terminator.
  std::memset(tip, 'x', sizeof tip);
  EXPECT_EQ(1, clock->GetTipText(tip, 6));
  EXPECT_STREQ("2024/", tip);
  EXPECT_EQ('x', tip[6]);

  for (int code = 0; code <= 700; code += 100) {
    EXPECT_EQ(code >= 100 && code <= 600 ? 1 : 0, clock->Query(code)) << code;
  }
  EXPECT_EQ(nullptr, clock->GetIconName(0));
  EXPECT_EQ(-1, clock->Configure());
  EXPECT_EQ(-1, clock->GetString(PLUGIN_STR_OPTION, tip, sizeof tip));
  EXPECT_STREQ("", tip);
  clock->Release();
}

TEST_F(DigichimeLibrary, ACaptionShowsTheSmallFaceAboveItsLowStrip) {
  SetNow(23, 59, 30);
  const RECT face = {2, 2, 62, 12};  // a caption of 10: inner 56 x 6, digits from 2 above it
  ITvPlugin* clock =
      CreatePluginObject(library_, CaptionBlock(host_.Handle(), face, RGB(192, 192, 192)));
  ASSERT_NE(nullptr, clock);
  const RECT inner = {4, 4, 60, 10};
  EXPECT_EQ(0, CompareFace(clock, inner,
                           {{8, 16, 4, 11, 22, 2},
                            {12, 16, 4, 11, 26, 2},
                            {40, 16, 3, 11, 30, 2},
                            {20, 16, 4, 11, 33, 2},
                            {36, 16, 4, 11, 37, 2}},
                           "digichime_caption.png"));
  host_.TakeRedraws();
  clock->OnTick();
  const std::vector<MSG> posted = host_.TakeRedraws();
  ASSERT_EQ(1u, posted.size());
  EXPECT_EQ(static_cast<WPARAM>(PLUGIN_INDEX_CAPTION), posted[0].wParam);
  clock->Release();
}

HANDLE WINAPI NoImage(HINSTANCE, LPCSTR, UINT, int, int, UINT) {
  return nullptr;
}

TEST_F(DigichimeLibrary, WithoutItsPictureTheFaceStaysBlack) {
  SetNow(12, 34, 56);
  void* loadImage =
      ReplaceImport(library_, "USER32.dll", "LoadImageA", reinterpret_cast<void*>(&NoImage));
  ASSERT_NE(nullptr, loadImage);
  const RECT face = {4, 2, 40, 38};
  ITvPlugin* clock =
      CreatePluginObject(library_, ButtonBlock(host_.Handle(), 3, face, RGB(192, 192, 192)));
  ReplaceImport(library_, "USER32.dll", "LoadImageA", loadImage);
  ASSERT_NE(nullptr, clock);
  Canvas canvas(80, 40, kBackground);
  clock->Draw(canvas.Dc());
  GdiFlush();
  canvas.SavePng("digichime_no_picture.png");
  // The inner rectangle black, everything else as it was.
  const RECT inner = {6, 4, 38, 36};
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const POINT point = {x, y};
      ASSERT_EQ(PtInRect(&inner, point) ? RGB(0, 0, 0) : kBackground, canvas.Pixel(x, y))
          << x << "," << y;
    }
  }
  // The host still repaints it every second.
  host_.TakeRedraws();
  clock->OnTick();
  EXPECT_EQ(1u, host_.TakeRedraws().size());
  clock->Release();
}

TEST_F(DigichimeLibrary, ASettingsInstanceDrawsNothing) {
  PluginInitBlock block = ButtonBlock(nullptr, PLUGIN_INDEX_CONFIGURE, RECT{}, 0);
  ITvPlugin* clock = CreatePluginObject(library_, block);
  ASSERT_NE(nullptr, clock);
  Canvas canvas(20, 20, kBackground);
  clock->Draw(canvas.Dc());
  EXPECT_TRUE(canvas.All(RECT{0, 0, 20, 20}, kBackground));
  clock->OnTick();  // no window: nothing posted anywhere
  clock->Release();
}

}  // namespace
