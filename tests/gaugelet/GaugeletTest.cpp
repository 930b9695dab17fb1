// The CPU meter library on a stand-in panel, with the processor query answered by the test (the
// machine is shared, so its real load proves nothing): the bar and the fire at a set load, the
// caption's default bar, faces too small for a picture, the settings dialog, and the timer that
// stops with the instance.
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
constexpr LONG kLengthMismatch = static_cast<LONG>(0xC0000004);

// The system the meter sees: every time-of-day query moves the clock on by half a second, with
// the processors idle for (100 - load)% of it.
struct FakeSystem {
  int processors = 2;
  int load = 70;
  LONGLONG time = 130000000000000000LL;
  LONGLONG idle = 0;
} g_system;

// The platform's own size of the basic information and the place of its processor count.
constexpr ULONG kBasicLength = sizeof(void*) == 8 ? 64 : 44;
constexpr ULONG kProcessorsAt = sizeof(void*) == 8 ? 56 : 40;

LONG WINAPI FakeQuery(ULONG informationClass, PVOID buffer, ULONG length, PULONG returned) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  switch (informationClass) {
    case 0:
      if (length != kBasicLength) return kLengthMismatch;
      std::memset(bytes, 0, length);
      bytes[kProcessorsAt] = static_cast<unsigned char>(g_system.processors);
      break;
    case 3: {
      if (length < 16) return kLengthMismatch;
      const LONGLONG step = 5000000;
      g_system.time += step;
      g_system.idle += step * g_system.processors * (100 - g_system.load) / 100;
      std::memset(bytes, 0, length);
      std::memcpy(bytes + 8, &g_system.time, sizeof g_system.time);
      break;
    }
    case 2:
      if (length < 312) return kLengthMismatch;
      std::memset(bytes, 0, length);
      std::memcpy(bytes, &g_system.idle, sizeof g_system.idle);
      break;
    default:
      return kLengthMismatch;
  }
  if (returned) *returned = length;
  return 0;
}

FARPROC(WINAPI* g_realGetProcAddress)(HMODULE, LPCSTR) = nullptr;

FARPROC WINAPI FakeGetProcAddress(HMODULE module, LPCSTR name) {
  if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 &&
      std::strcmp(name, "NtQuerySystemInformation") == 0) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&FakeQuery));
  }
  return g_realGetProcAddress(module, name);
}

// What a bar picture shows at column 1, bottom row first: 'L' lit green, 'D' dim green, '-' black.
std::string BarRows(const Canvas& canvas, int left, int bottom, int height) {
  std::string rows;
  for (int r = 0; r < height; ++r) {
    const COLORREF p = canvas.Pixel(left + 1, bottom - r);
    const int red = GetRValue(p), green = GetGValue(p), blue = GetBValue(p);
    if (red < 24 && blue < 24 && green > 200) {
      rows += 'L';
    } else if (red < 24 && blue < 24 && green > 100 && green < 140) {
      rows += 'D';
    } else if (p == RGB(0, 0, 0)) {
      rows += '-';
    } else {
      rows += '?';
    }
  }
  return rows;
}

// The rows a bar of `height` shows at a steady load: even rows below the level lit, the other
// even rows dim, odd rows black.
std::string SteadyBar(int height, int load) {
  std::string rows;
  const int level = height * load / 100;
  for (int r = 0; r < height; ++r) rows += r % 2 ? '-' : (r < level ? 'L' : 'D');
  return rows;
}

class GaugeletLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library_ = LoadBuiltPlugin("Gaugelet.tvx");
    if (!library_) return;
    g_realGetProcAddress = reinterpret_cast<FARPROC(WINAPI*)(HMODULE, LPCSTR)>(ReplaceImport(
        library_, "KERNEL32.dll", "GetProcAddress", reinterpret_cast<void*>(&FakeGetProcAddress)));
  }
  void SetUp() override {
    ASSERT_NE(nullptr, library_);
    ASSERT_NE(nullptr, g_realGetProcAddress);
    g_system = FakeSystem();
    host_.TakeRedraws();
  }

  ITvPlugin* Button(int index, const RECT& face, const char* option) {
    return CreatePluginObject(library_,
                              ButtonBlock(host_.Handle(), index, face, RGB(192, 192, 192), option));
  }

  static HMODULE library_;
  PluginHostWindow host_;
};

HMODULE GaugeletLibrary::library_ = nullptr;

TEST_F(GaugeletLibrary, IsRegisteredForButtonsAndCaptions) {
  testsupport::ExpectRegistration(
      harness::BinDir() + "Plugin\\Gaugelet.tvx",
      {"Gaugelet", PLUGIN_KIND_COMMAND, PLUGIN_KIND_CAPTION, "CPU使用率表示", "2. 0. 0"});
}

TEST_F(GaugeletLibrary, TheBarShowsTheLoadEveryHalfSecondAndThePeakFallsWhenItDrops) {
  ITvPlugin* meter = Button(4, RECT{0, 0, 36, 36}, nullptr);  // picture 32 x 32 at (2, 2)
  ASSERT_NE(nullptr, meter);
  for (int code = 0; code <= 700; code += 100) {
    const bool has = code == 100 || code == 200 || code == 300 || code == 400 || code == 600;
    EXPECT_EQ(has ? 1 : 0, meter->Query(code)) << code;
  }
  Canvas canvas(40, 40, kBackground);
  meter->Draw(canvas.Dc());  // the first drawing starts the timer
  EXPECT_EQ(std::string(32, '-'), BarRows(canvas, 2, 33, 32));

  const std::vector<MSG> posted = host_.PumpAndCollect(2000);
  // The first sample has nothing to compare with; the second shows the load.
  ASSERT_GE(posted.size(), 2u);
  ASSERT_LE(posted.size(), 5u);
  EXPECT_EQ(4u, posted[0].wParam);
  EXPECT_EQ(0, posted[0].lParam);
  meter->Draw(canvas.Dc());
  canvas.SavePng("gaugelet_bar_70.png");
  EXPECT_EQ(SteadyBar(32, 70), BarRows(canvas, 2, 33, 32));
  // The gap every six columns.
  EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(2, 33));
  EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(8, 33));
  char tip[32];
  EXPECT_EQ(1, meter->GetTipText(tip, sizeof tip));
  EXPECT_STREQ("CPU使用率 70%", tip);

  // The load drops to 0: the peak falls to the bottom row and stays lit there.
  g_system.load = 0;
  host_.PumpAndCollect(4000);
  meter->Draw(canvas.Dc());
  EXPECT_EQ("L" + SteadyBar(32, 0).substr(1), BarRows(canvas, 2, 33, 32));
  EXPECT_EQ(1, meter->GetTipText(tip, 9));
  EXPECT_EQ(8u, std::strlen(tip));

  // Released, its timer stops: nothing more is asked for.
  meter->Release();
  EXPECT_TRUE(host_.PumpAndCollect(1200).empty());
}

TEST_F(GaugeletLibrary, TheFireBurnsAtFullLoadAndTheCaptionShowsTheDefaultBar) {
  g_system.load = 100;
  ITvPlugin* fire = Button(1, RECT{0, 0, 36, 36}, "65290 0 1 0");
  ASSERT_NE(nullptr, fire);
  RECT strip = {2, 2, 62, 12};  // a caption of 10: picture 56 x 6 at (4, 4)
  ITvPlugin* caption =
      CreatePluginObject(library_, CaptionBlock(host_.Handle(), strip, RGB(192, 192, 192)));
  ASSERT_NE(nullptr, caption);
  Canvas fireCanvas(40, 40, kBackground), captionCanvas(64, 14, kBackground);
  fire->Draw(fireCanvas.Dc());
  caption->Draw(captionCanvas.Dc());

  const std::vector<MSG> posted = host_.PumpAndCollect(3000);
  int fireRepaints = 0, captionRepaints = 0;
  for (const MSG& message : posted) {
    fireRepaints += message.wParam == 1;
    captionRepaints += message.wParam == static_cast<WPARAM>(PLUGIN_INDEX_CAPTION);
  }
  // Each at its own half-second pace.
  EXPECT_GE(fireRepaints, 4);
  EXPECT_GE(captionRepaints, 4);

  fire->Draw(fireCanvas.Dc());
  caption->Draw(captionCanvas.Dc());
  fireCanvas.SavePng("gaugelet_fire_100.png");
  captionCanvas.SavePng("gaugelet_caption_100.png");
  // Flames in the lower rows of the picture (green and brighter), none outside it.
  int burning = 0;
  for (int y = 20; y < 34; ++y) {
    for (int x = 2; x < 34; ++x) burning += GetGValue(fireCanvas.Pixel(x, y)) > 60;
  }
  EXPECT_GT(burning, 30);
  EXPECT_EQ(kBackground, fireCanvas.Pixel(1, 20));
  EXPECT_EQ(kBackground, fireCanvas.Pixel(34, 20));
  // The caption's bar: every even row lit at full load.
  EXPECT_EQ("L-L-L-", BarRows(captionCanvas, 4, 9, 6));
  fire->Release();
  caption->Release();
}

TEST_F(GaugeletLibrary, FacesTooSmallForAPictureKeepTheMeterOff) {
  const struct {
    RECT face;
    const char* option;
  } faces[] = {
      {{0, 0, 7, 36}, nullptr},         // a bar 3 pixels wide: no group of four
      {{0, 0, 36, 4}, nullptr},         // no height at all
      {{0, 0, 36, 6}, "65280 0 1 0"},   // a fire 2 rows high
      {{20, 20, 0, 0}, "65280 0 1 0"},  // turned round
  };
  for (const auto& f : faces) {
    SCOPED_TRACE(testing::Message() << f.face.right << "x" << f.face.bottom);
    ITvPlugin* meter = Button(2, f.face, f.option);
    ASSERT_NE(nullptr, meter);
    Canvas canvas(40, 40, kBackground);
    meter->Draw(canvas.Dc());
    EXPECT_TRUE(canvas.All(RECT{0, 0, 40, 40}, kBackground));
    char tip[32];
    meter->GetTipText(tip, sizeof tip);
    EXPECT_STREQ("CPU使用率 0%", tip);
    meter->Release();
  }
  EXPECT_TRUE(host_.PumpAndCollect(700).empty());
}

// What the dialog probe does once the settings dialog shows.
struct DialogProbe {
  bool seen = false;
  bool barChecked = false;
  bool frameChecked = false;
  bool accept = true;
} g_probe;

void CALLBACK DriveDialog(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = nullptr;
  for (HWND window : harness::FindWindows("#32770", GetCurrentProcessId())) {
    if (IsWindowVisible(window) && harness::WindowText(window) == "ダイアログ") dialog = window;
  }
  if (!dialog || g_probe.seen) return;
  g_probe.seen = true;
  KillTimer(nullptr, id);
  g_probe.barChecked = IsDlgButtonChecked(dialog, 1002) == BST_CHECKED;
  g_probe.frameChecked = IsDlgButtonChecked(dialog, 1001) == BST_CHECKED;
  SendMessageA(GetDlgItem(dialog, 1003), BM_CLICK, 0, 0);
  CheckDlgButton(dialog, 1001, BST_UNCHECKED);
  if (g_probe.accept) {
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    harness::SaveScreenshot("gaugelet_settings_dialog.png", dialog);
  }
  PostMessageA(dialog, WM_COMMAND, g_probe.accept ? IDOK : IDCANCEL, 0);
}

TEST_F(GaugeletLibrary, TheSettingsDialogEditsStyleAndFrameOfTheText) {
  ITvPlugin* settings = CreatePluginObject(
      library_, ButtonBlock(host_.Handle(), PLUGIN_INDEX_CONFIGURE, RECT{}, 0, "255 0 0 0"));
  ASSERT_NE(nullptr, settings);

  // Cancelled: the text stays.
  g_probe = DialogProbe();
  g_probe.accept = false;
  ASSERT_NE(0u, SetTimer(nullptr, 0, 100, &DriveDialog));
  EXPECT_EQ(-1, settings->Configure());
  EXPECT_TRUE(g_probe.seen);
  char text[32];
  EXPECT_EQ(0, settings->GetString(PLUGIN_STR_OPTION, text, sizeof text));
  EXPECT_STREQ("255 0 0 0", text);

  // Accepted: the fire style and no frame.
  g_probe = DialogProbe();
  ASSERT_NE(0u, SetTimer(nullptr, 0, 100, &DriveDialog));
  EXPECT_EQ(0, settings->Configure());
  EXPECT_TRUE(g_probe.seen);
  EXPECT_TRUE(g_probe.barChecked);
  EXPECT_TRUE(g_probe.frameChecked);
  // The string contract: copied only with its terminator.
  std::memcpy(text, "untouched", 10);
  EXPECT_EQ(9, settings->GetString(PLUGIN_STR_OPTION, text, 9));
  EXPECT_STREQ("untouched", text);
  EXPECT_EQ(0, settings->GetString(PLUGIN_STR_OPTION, text, 10));
  EXPECT_STREQ("255 0 1 1", text);
  EXPECT_EQ(-1, settings->GetString(PLUGIN_STR_WORK, text, sizeof text));
  EXPECT_STREQ("", text);
  // A settings instance draws nothing and starts no timer.
  Canvas canvas(10, 10, kBackground);
  settings->Draw(canvas.Dc());
  EXPECT_TRUE(canvas.All(RECT{0, 0, 10, 10}, kBackground));
  settings->Release();
}

}  // namespace
