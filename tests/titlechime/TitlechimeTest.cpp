// The caption clock Titlechime on its own: its version block as the registry reads it, a caption
// instance made through the registry and the instance wrapper as the launcher makes one, painted
// into a memory picture and compared with the face painted independently, its ticks against the
// real clock, and the same class built into this program with a clock the test controls.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Clock.h"
#include "CmdConst.h"
#include "ClockFace.h"
#include "Harness.h"
#include "PluginConst.h"
#include "PluginHostWindow.h"
#include "PluginInitBlock.h"
#include "PluginInstance.h"
#include "PluginList.h"

using clockface::Canvas;

namespace {

constexpr COLORREF kBackground = RGB(255, 0, 255);
// The plate's one-pixel border.
constexpr COLORREF kBorder = RGB(0x18, 0x28, 0x60);

std::string LibraryPath() {
  return harness::BinDir() + "Plugin\\Titlechime.tvx";
}

PluginInitBlock CaptionBlock(HWND host, const RECT& face, int index = PLUGIN_INDEX_CAPTION) {
  PluginInitBlock block = {};
  block.hWnd = host;
  block.Index = index;
  block.Rect = face;
  block.Direction = DIRECTION_DOWN;
  block.ButtonColor = RGB(0xC0, 0xC0, 0xC0);
  block.PanelColor = RGB(0x80, 0x80, 0x40);
  block.ColorKey = RGB(0, 0, 0xFF);
  return block;
}

// Pixels where the plug-in's picture differs from the face painted independently, both on
// canvases of the same size cleared to one colour.
int DifferencesFromExpected(const std::function<void(HDC)>& draw, HMODULE module, const RECT& face,
                            int hour, int minute, const char* png = nullptr) {
  Canvas drawn(140, 60), expected(140, 60);
  if (!drawn.Valid() || !expected.Valid()) return -1;
  drawn.Fill(kBackground);
  expected.Fill(kBackground);
  draw(drawn.Dc());
  GdiFlush();
  clockface::PaintExpectedFace(expected.Dc(), module, face, hour, minute);
  if (png) drawn.SavePng(png);
  return clockface::CountDifferences(drawn, 0, 0, expected, 0, 0, 140, 60);
}

// The clock this program controls for the class built into it.
SYSTEMTIME g_now = {};
void WINAPI ControlledNow(SYSTEMTIME* now) {
  *now = g_now;
}
void SetNow(int hour, int minute) {
  g_now = SYSTEMTIME{};
  g_now.wYear = 2024;
  g_now.wMonth = 5;
  g_now.wDay = 17;
  g_now.wHour = static_cast<WORD>(hour);
  g_now.wMinute = static_cast<WORD>(minute);
  g_now.wSecond = 30;
}

TEST(TitlechimeLibrary, IsRegisteredAsACaptionPluginOnly) {
  pluginlib::CPluginList list;
  std::string name;
  unsigned char command = 0xFF, caption = 0xFF;
  ASSERT_TRUE(list.ReadVersion(LibraryPath(), &name, &command, &caption));
  EXPECT_EQ("Titlechime", name);
  EXPECT_EQ(0, command);
  EXPECT_EQ(PLUGIN_KIND_CAPTION, caption);
  ASSERT_TRUE(list.Add(LibraryPath()));
  std::vector<std::string> names;
  EXPECT_EQ(0, list.ListNames(names, PLUGIN_KIND_COMMAND));
  EXPECT_EQ(1, list.ListNames(names, PLUGIN_KIND_CAPTION));
  EXPECT_EQ(std::vector<std::string>{"Titlechime"}, names);
  EXPECT_EQ("キャプション専用時計", list.GetComments("Titlechime"));
  EXPECT_EQ("2. 0. 0", list.GetProductVersion("Titlechime"));
  // Registration loads nothing.
  EXPECT_EQ(nullptr, list.Find("Titlechime")->module);
}

class TitlechimeThroughTheHost : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, host_.Handle());
    ASSERT_TRUE(list_.Add(LibraryPath()));
    module_ = list_.GetModule("Titlechime");
    ASSERT_NE(nullptr, module_);
  }

  // A caption instance as the launcher makes one.
  CPluginInstance* Attach(const RECT& face) {
    CPluginInstance* instance = list_.CreatePlugin("Titlechime");
    if (!instance) return nullptr;
    const PluginInitBlock block = CaptionBlock(host_.Handle(), face);
    instance->CreateInstance(&block);
    return instance;
  }

  testsupport::PluginHostWindow host_;
  pluginlib::CPluginList list_;
  HMODULE module_ = nullptr;
};

TEST_F(TitlechimeThroughTheHost, ANewCaptionShowsTheFirstTimeOnThePlate) {
  const RECT face = {2, 2, 36, 20};
  CPluginInstance* instance = Attach(face);
  ASSERT_NE(nullptr, instance);
  ASSERT_TRUE(instance->HasObject());
  // Caption only: no capability, no icon, no tip text.
  for (int code : {PLUGIN_CAP_COMMAND, PLUGIN_CAP_OWNERDRAW, PLUGIN_CAP_CAPTION, PLUGIN_CAP_TIPTEXT,
                   PLUGIN_CAP_TICK, PLUGIN_CAP_BASEFACE}) {
    EXPECT_EQ(0, instance->Query(code)) << code;
  }
  EXPECT_EQ(nullptr, instance->GetIcon(0));
  EXPECT_STREQ("", instance->GetTipText());

  EXPECT_EQ(0, DifferencesFromExpected([&](HDC dc) { instance->Draw(dc); }, module_, face, 12, 34,
                                       "titlechime_first_face.png"));

  // On its own picture: the plate's border at the corners, black text on it, and nothing painted
  // beyond the face (the text may reach one pixel right of it and two above).
  Canvas canvas(140, 60);
  canvas.Fill(kBackground);
  instance->Draw(canvas.Dc());
  EXPECT_EQ(kBorder, canvas.Pixel(face.left, face.top));
  EXPECT_EQ(kBorder, canvas.Pixel(face.right - 1, face.bottom - 1));
  EXPECT_GT(clockface::CountColour(canvas, face, RGB(0, 0, 0)), 10);
  const RECT right = {face.right + 1, 0, 140, 60}, below = {0, face.bottom, 140, 60};
  EXPECT_EQ((140 - face.right - 1) * 60, clockface::CountColour(canvas, right, kBackground));
  EXPECT_EQ(140 * (60 - face.bottom), clockface::CountColour(canvas, below, kBackground));
  delete instance;
}

TEST_F(TitlechimeThroughTheHost, DrawLeavesTheFontAsItWasAndItsTextSettings) {
  const RECT face = {0, 0, 60, 20};
  CPluginInstance* instance = Attach(face);
  ASSERT_NE(nullptr, instance);
  Canvas canvas(60, 20);
  HGDIOBJ fontBefore = GetCurrentObject(canvas.Dc(), OBJ_FONT);
  SetBkMode(canvas.Dc(), OPAQUE);
  SetTextColor(canvas.Dc(), RGB(1, 2, 3));
  instance->Draw(canvas.Dc());
  EXPECT_EQ(fontBefore, GetCurrentObject(canvas.Dc(), OBJ_FONT));
  EXPECT_EQ(TRANSPARENT, GetBkMode(canvas.Dc()));
  EXPECT_EQ(RGB(0, 0, 0), GetTextColor(canvas.Dc()));
  delete instance;
}

TEST_F(TitlechimeThroughTheHost, TicksFollowTheRealClockAndRepaintOncePerMinute) {
  const RECT face = {2, 2, 60, 22};
  CPluginInstance* instance = Attach(face);
  ASSERT_NE(nullptr, instance);
  host_.TakeRedraws();

  // A tick that straddles a minute change proves nothing; take another.
  SYSTEMTIME before = {}, after = {};
  for (int attempt = 0; attempt < 3; ++attempt) {
    GetLocalTime(&before);
    instance->OnTick();
    GetLocalTime(&after);
    if (before.wMinute == after.wMinute) break;
    delete instance;
    instance = Attach(face);
    host_.TakeRedraws();
  }
  ASSERT_EQ(before.wMinute, after.wMinute);

  const std::vector<MSG> posted = host_.TakeRedraws();
  // A clock that reads minute 34 keeps the first face, whatever the hour.
  const bool changed = before.wMinute != 34;
  ASSERT_EQ(changed ? 1u : 0u, posted.size());
  if (changed) {
    EXPECT_EQ(host_.Handle(), posted[0].hwnd);
    EXPECT_EQ(static_cast<WPARAM>(PLUGIN_INDEX_CAPTION), posted[0].wParam);
    EXPECT_EQ(0, posted[0].lParam);
  }
  const int hour = changed ? before.wHour : 12;
  EXPECT_EQ(0, DifferencesFromExpected([&](HDC dc) { instance->Draw(dc); }, module_, face, hour,
                                       before.wMinute, "titlechime_current_time.png"))
      << "expected " << hour << ":" << before.wMinute;

  // A second tick within the same minute posts nothing.
  SYSTEMTIME again = {};
  instance->OnTick();
  GetLocalTime(&again);
  if (again.wMinute == before.wMinute) {
    EXPECT_TRUE(host_.TakeRedraws().empty());
  }
  delete instance;
}

TEST_F(TitlechimeThroughTheHost, EveryCallAnswersAsACaptionOnlyPluginForEveryIndex) {
  auto create = reinterpret_cast<TvPluginCreateInstanceProc>(
      reinterpret_cast<void (*)()>(GetProcAddress(module_, TVPLUGIN_CREATE_EXPORT)));
  ASSERT_NE(nullptr, create);
  for (int index : {PLUGIN_INDEX_CONFIGURE, PLUGIN_INDEX_CAPTION, 0, 3}) {
    SCOPED_TRACE(index);
    const PluginInitBlock block = CaptionBlock(host_.Handle(), RECT{0, 0, 40, 12}, index);
    ITvPlugin* plugin = create(&block);
    ASSERT_NE(nullptr, plugin);
    EXPECT_EQ(0, plugin->Execute());
    EXPECT_EQ(1, plugin->Reserved());
    for (int state : {0, 1, 7}) {
      const char* icon = plugin->GetIconName(state);
      ASSERT_NE(nullptr, icon);
      EXPECT_STREQ("", icon);
    }
    EXPECT_EQ(-1, plugin->Configure());
    for (int id : {PLUGIN_STR_OPTION, PLUGIN_STR_WORK, 5}) {
      char buffer[16];
      std::memcpy(buffer, "untouched", 10);
      EXPECT_EQ(-1, plugin->GetString(id, buffer, sizeof buffer));
      EXPECT_STREQ("", buffer);
    }
    for (int code = 0; code <= 700; code += 100) EXPECT_EQ(0, plugin->Query(code)) << code;
    char tip[16];
    std::memcpy(tip, "untouched", 10);
    EXPECT_EQ(1, plugin->GetTipText(tip, sizeof tip));
    EXPECT_STREQ("untouched", tip);
    // The same face for every kind of instance.
    EXPECT_EQ(
        0, DifferencesFromExpected([&](HDC dc) { plugin->Draw(dc); }, module_, block.Rect, 12, 34));
    plugin->Release();
  }
}

TEST_F(TitlechimeThroughTheHost, ThePlateStretchesOverAnyCaptionShape) {
  const struct {
    RECT face;
    const char* png;
  } shapes[] = {
      {{2, 2, 36, 10}, "titlechime_column_caption.png"},  // root column, caption 10, frame
      {{0, 0, 38, 10}, nullptr},                          // no frame
      {{2, 2, 10, 36}, "titlechime_row_caption.png"},     // root row: a narrow upright strip
      {{0, 0, 130, 50}, "titlechime_large_caption.png"},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(testing::Message() << shape.face.left << "," << shape.face.top << ","
                                    << shape.face.right << "," << shape.face.bottom);
    CPluginInstance* instance = Attach(shape.face);
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ(0, DifferencesFromExpected([&](HDC dc) { instance->Draw(dc); }, module_, shape.face,
                                         12, 34, shape.png));
    Canvas canvas(140, 60);
    canvas.Fill(kBackground);
    instance->Draw(canvas.Dc());
    EXPECT_EQ(kBorder, canvas.Pixel(shape.face.left, shape.face.top));
    EXPECT_EQ(kBorder, canvas.Pixel(shape.face.right - 1, shape.face.bottom - 1));
    delete instance;
  }
}

// The class built into this program, on a clock the test sets: the minute rule without waiting
// for minutes to pass.
class ControlledClock : public TitlechimeThroughTheHost {
 protected:
  void SetUp() override {
    TitlechimeThroughTheHost::SetUp();
    SetNow(8, 0);
    clock_ = new CClock(&ControlledNow);
    const PluginInitBlock block = CaptionBlock(host_.Handle(), face_);
    clock_->Init(module_, &block);
    host_.TakeRedraws();
  }
  void TearDown() override {
    if (clock_) clock_->Release();
  }

  const RECT face_ = {2, 2, 60, 22};
  CClock* clock_ = nullptr;
};

TEST_F(ControlledClock, OnlyAChangedMinuteIsTakenOverAndRepainted) {
  const struct {
    int hour, minute;
    bool repaint;
    int shownHour, shownMinute;
  } ticks[] = {
      {12, 34, false, 12, 34},  // the first face's minute: nothing
      {9, 34, false, 12, 34},   // the hour alone is not taken over
      {9, 35, true, 9, 35},    {9, 35, false, 9, 35},
      {10, 35, false, 9, 35},  // a new hour at the same minute waits for the next minute
      {10, 36, true, 10, 36},  {0, 0, true, 0, 0},    // midnight: 00:00, never 24
      {23, 59, true, 23, 59},  {13, 1, true, 13, 1},  // a 24-hour clock
  };
  for (const auto& tick : ticks) {
    SCOPED_TRACE(testing::Message() << "tick at " << tick.hour << ":" << tick.minute);
    SetNow(tick.hour, tick.minute);
    clock_->OnTick();
    const std::vector<MSG> posted = host_.TakeRedraws();
    ASSERT_EQ(tick.repaint ? 1u : 0u, posted.size());
    if (tick.repaint) {
      EXPECT_EQ(static_cast<WPARAM>(PLUGIN_INDEX_CAPTION), posted[0].wParam);
      EXPECT_EQ(0, posted[0].lParam);
    }
    EXPECT_EQ(tick.shownHour, clock_->GetShownHour());
    EXPECT_EQ(tick.shownMinute, clock_->GetShownMinute());
    EXPECT_EQ(0, DifferencesFromExpected([&](HDC dc) { clock_->Draw(dc); }, module_, face_,
                                         tick.shownHour, tick.shownMinute));
  }
}

TEST_F(ControlledClock, TheFaceChangesWithTheMinute) {
  Canvas first(140, 60), second(140, 60);
  first.Fill(kBackground);
  second.Fill(kBackground);
  clock_->Draw(first.Dc());
  SetNow(7, 5);
  clock_->OnTick();
  clock_->Draw(second.Dc());
  EXPECT_GT(clockface::CountDifferences(first, 0, 0, second, 0, 0, 140, 60), 10);
  second.SavePng("titlechime_0705.png");
}

TEST_F(ControlledClock, AClockWithoutItsResourcesStillPaintsTheTime) {
  // Made on a module without the plate: the text alone, on whatever was there.
  CClock* bare = new CClock(&ControlledNow);
  const PluginInitBlock block = CaptionBlock(host_.Handle(), face_);
  bare->Init(GetModuleHandleA(nullptr), &block);
  Canvas canvas(140, 60);
  canvas.Fill(kBackground);
  bare->Draw(canvas.Dc());
  EXPECT_GT(clockface::CountColour(canvas, face_, RGB(0, 0, 0)), 10);
  EXPECT_EQ(kBackground, canvas.Pixel(face_.left, face_.top));
  bare->Release();
}

}  // namespace
