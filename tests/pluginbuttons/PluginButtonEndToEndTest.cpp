// Plug-in buttons, the caption plug-in and translucency end to end: Tavrin.exe in a throw-away
// program folder with the caption clock or the recording test plug-in in its Plugin folder,
// driven with real pointer input, looked at through its screen pixels, its windows and the test
// plug-in's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Archive.h"
#include "ClockFace.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "Harness.h"
#include "PanelTestSupport.h"
#include "PluginConst.h"
#include "TestPlugin.h"
#include "resource.h"

using namespace harness;
using namespace paneltest;
using testplugin::LogEntry;

namespace {

// Where these tests put the root panel's window.
constexpr int kPluginRootX = 120;
constexpr int kPluginRootY = 110;
constexpr COLORREF kButtonColour = RGB(0xC0, 0xD0, 0xE0);  // IDS_SCOLORCHG1 below

cmdlib::CCmdPlugin* PluginNode(const char* name, const char* plugin, const char* option,
                               const char* work, const char* uno) {
  return new cmdlib::CCmdPlugin(name, plugin, option, work, "0", uno);
}

// The root panel of the plug-in tests:
//   0 "記録"  command: recorder "root-click"
//   1 "描く"  TestPlugin, owner-drawn over the host's face, ticking (UNo 7, Work "作業")
//   2 "絵"    TestPlugin with its icon, no ticks; its click asks for the icon of state 1 (UNo 8)
//   3 "無い"  a plug-in that is not installed
//   4 "空"    TestNoCreate: a library without TvPlugin_CreateInstance
std::string PluginTree(const std::string& recorder) {
  std::unique_ptr<cmdlib::CCmdDir> root(
      new cmdlib::CCmdDir("Dir1", "Auto", "0", "", "", "", "Linkage"));
  root->PushCNode(
      new cmdlib::CCmdElem("記録", recorder.c_str(), "root-click", "", "Normal", "0", ""));
  root->PushCNode(
      PluginNode("描く", "TestPlugin", "Query200=1;Query500=1;Query600=1", "作業", "7"));
  root->PushCNode(
      PluginNode("絵", "TestPlugin", "Query200=0;Query500=0;DoExecute=chgicon:1", "", "8"));
  root->PushCNode(PluginNode("無い", "NoSuchPlugin", "", "", "9"));
  root->PushCNode(PluginNode("空", "TestNoCreate", "", "", "10"));
  CArchive archive;
  return archive.FormatTree(root.get());
}

// The screen point in the middle of button `index` of the root column (caption `caption`).
POINT Centre(const RECT& root, int index, int caption = 10) {
  return POINT{root.left + kCell / 2, root.top + caption + index * kCell + kCell / 2};
}

class PluginButtonsEndToEnd : public ::testing::Test {
 protected:
  void TearDown() override {
    if (run_.ProcessHandle().Running()) {
      EXPECT_TRUE(run_.Exit()) << "the launcher did not exit";
    }
    MovePointer(1000, 740);
  }

  void Start(const std::string& tree, const std::vector<std::string>& options) {
    logPath_ = run_.Folder().File("TestPlugin.log");
    std::string why;
    ASSERT_TRUE(run_.Start(tree, SettingsFile(kPluginRootX, kPluginRootY, options), &why)) << why;
  }

  std::vector<LogEntry> Log() const { return testplugin::ReadLog(LogPath()); }
  std::string LogPath() const { return logPath_; }
  void SetIni(const char* section, const char* key, const char* value) {
    WritePrivateProfileStringA(section, key, value, run_.Folder().File("TestPlugin.ini").c_str());
  }

  // The TestPlugin object made with `index`, by its Init line; 0 when none.
  int SerialOf(int index) const {
    for (const LogEntry& init : testplugin::Calls(Log(), "Init", "TestPlugin")) {
      if (init.IntArg("Index", -1000) == index) return init.serial;
    }
    return 0;
  }
  int CountFor(const std::string& call, int serial) const {
    int count = 0;
    for (const LogEntry& entry : testplugin::Calls(Log(), call, "TestPlugin")) {
      if (entry.serial == serial) ++count;
    }
    return count;
  }

  LauncherRun run_;
  std::string logPath_;
};

// A plug-in whose tick opens a box (the scheduled command asking for its input does): the ticks
// of the box's modal loop reach every instance, the one holding the box included, and the panels
// go on. That plug-in keeps itself from opening a second box; the box's answer reaches it, and
// its tick returns once the box is closed.
TEST_F(PluginButtonsEndToEnd, TicksReachEveryInstanceWhileOnePluginsTickHoldsABox) {
  ASSERT_TRUE(testplugin::Install(run_.Folder(), "TestPlugin.tvx"));
  SetIni("TestPlugin:0", "DoOnTick", "onebox:tick box");
  std::unique_ptr<cmdlib::CCmdDir> tree(
      new cmdlib::CCmdDir("Dir1", "Auto", "0", "", "", "", "Linkage"));
  tree->PushCNode(PluginNode("箱", "TestPlugin", "Query500=1", "", "1"));
  tree->PushCNode(PluginNode("数", "TestPlugin", "Query500=1", "", "2"));
  Start(CArchive().FormatTree(tree.get()), PlainOptions());
  ASSERT_TRUE(WaitUntil([&] { return testplugin::CountCalls(Log(), "Init") == 2; }, 5000));
  const int boxing = SerialOf(0), counting = SerialOf(1);
  ASSERT_NE(0, boxing);
  ASSERT_NE(0, counting);

  HWND box = WaitForWindow("#32770", run_.ProcessId(), 5000, "TestPlugin");
  ASSERT_NE(nullptr, box) << "the first tick opened no box";
  const int before = CountFor("OnTick", counting);
  PumpMessages(3300);
  EXPECT_GE(CountFor("OnTick", counting) - before, 2) << "ticks stopped while the box was open";
  // The ticks inside the box's loop came to the instance holding it; its first tick has not
  // returned yet.
  EXPECT_GE(CountFor("OnTick", boxing), 2) << "the instance holding the box got no ticks";
  std::vector<LogEntry> actions = testplugin::Calls(Log(), "Action", "TestPlugin");
  ASSERT_FALSE(actions.empty());
  for (const LogEntry& action : actions) EXPECT_EQ("open", action.Arg("answer"));
  EXPECT_EQ(1u, FindWindows("#32770", run_.ProcessId()).size()) << "a second box opened";

  SetIni("TestPlugin:0", "DoOnTick", "");
  const int nested = CountFor("OnTick", boxing);
  ASSERT_TRUE(PostMessageA(box, WM_COMMAND, IDOK, 0));
  ASSERT_TRUE(WaitUntil([&] { return CountFor("OnTick", boxing) >= nested + 2; }, 5000))
      << "the tick holding the box did not return, or no ticks came after it";
  // The box's answer reached the tick that opened it, which then returned: its line follows the
  // box's, after the lines of the ticks inside its loop, so its count is one more than theirs.
  int ticksBefore = 0;
  bool answered = false;
  for (const LogEntry& entry : Log()) {
    if (entry.plugin != "TestPlugin" || entry.serial != boxing) continue;
    if (answered) {
      EXPECT_EQ("OnTick", entry.call);
      EXPECT_EQ(ticksBefore + 1, entry.IntArg("count"));
      break;
    }
    if (entry.call == "OnTick") ++ticksBefore;
    answered = entry.call == "Action" && entry.Arg("answer") == std::to_string(IDOK);
  }
  EXPECT_TRUE(answered) << "the box's answer did not reach the plug-in";
  EXPECT_GE(ticksBefore, nested);
}

TEST_F(PluginButtonsEndToEnd, PluginButtonsAndTheCaptionGetTheirBlocksTicksClicksAndRepaints) {
  harness::ProgramFolder& folder = run_.Folder();
  ASSERT_TRUE(testplugin::Install(folder, "TestPlugin.tvx"));
  ASSERT_TRUE(testplugin::Install(folder, "TestNoCreate.tvx"));
  // Each object's picture: the first button blue, the caption green.
  SetIni("TestPlugin:1", "DrawColor", "0000FF");
  SetIni("TestPlugin:-1", "DrawColor", "00C000");
  Start(PluginTree(run_.RecorderPath()),
        PlainOptions({"IDS_SCAPTIONPLUGIN=TestPlugin", "IDS_SCOLORCHG1=14733504",
                      "IDS_SPANELCOLOR=4210816", "IDS_SCOLORKEY=255"}));
  HWND root = run_.Root();
  const RECT rootRect = WindowRect(root);
  ASSERT_TRUE(SameRect(MakeRect(kPluginRootX, kPluginRootY, kCell, 10 + 5 * kCell), rootRect))
      << RectText(rootRect);

  // The caption and the two TestPlugin buttons, each with its own block.
  ASSERT_TRUE(WaitUntil([&] { return testplugin::CountCalls(Log(), "Init") == 3; }, 5000));
  const int caption = SerialOf(PLUGIN_INDEX_CAPTION), drawn = SerialOf(1), iconic = SerialOf(2);
  ASSERT_NE(0, caption);
  ASSERT_NE(0, drawn);
  ASSERT_NE(0, iconic);
  for (const LogEntry& init : testplugin::Calls(Log(), "Init")) {
    SCOPED_TRACE(init.Arg("Index"));
    EXPECT_EQ(reinterpret_cast<INT_PTR>(root), init.IntArg("hWnd"));
    EXPECT_EQ(static_cast<long long>(kButtonColour), init.IntArg("ButtonColor"));
    if (init.serial == caption) {
      EXPECT_EQ("2,2,36,10", init.Arg("Rect"));
      EXPECT_EQ("0", init.Arg("UNo"));
      EXPECT_EQ("1", init.Arg("OptionNull"));
      EXPECT_EQ("1", init.Arg("WorkNull"));
      EXPECT_EQ(DIRECTION_AUTO, init.IntArg("Direction", -1));
      EXPECT_EQ(4210816, init.IntArg("PanelColor"));
      EXPECT_EQ(255, init.IntArg("ColorKey"));
    } else if (init.serial == drawn) {
      EXPECT_EQ("0,48,38,86", init.Arg("Rect"));
      EXPECT_EQ("7", init.Arg("UNo"));
      EXPECT_EQ("Query200=1;Query500=1;Query600=1", init.Arg("Option"));
      EXPECT_EQ("作業", init.Arg("Work"));
      EXPECT_EQ(0, init.IntArg("PanelColor", -1));
      EXPECT_EQ(0, init.IntArg("ColorKey", -1));
    } else {
      EXPECT_EQ("0,86,38,124", init.Arg("Rect"));
      EXPECT_EQ("8", init.Arg("UNo"));
      EXPECT_EQ("", init.Arg("Work", "missing"));
    }
  }
  // Buttons are asked four capabilities once; the caption none.
  EXPECT_EQ(4, CountFor("Query", drawn));
  EXPECT_EQ(4, CountFor("Query", iconic));
  EXPECT_EQ(0, CountFor("Query", caption));

  // What shows: the caption's and the first button's own pictures, the second button's red icon,
  // and the plain faces of the two buttons without an object.
  PumpMessages(500);
  EXPECT_TRUE(SaveScreenshot("pluginbuttons_panel.png", root));
  EXPECT_EQ(RGB(0, 0xC0, 0), ScreenPixel(kPluginRootX + 19, kPluginRootY + 6));
  EXPECT_EQ(RGB(0, 0, 0xFF), ScreenPixel(Centre(rootRect, 1).x, Centre(rootRect, 1).y));
  EXPECT_EQ(RGB(0xFF, 0, 0), ScreenPixel(Centre(rootRect, 2).x, Centre(rootRect, 2).y));
  EXPECT_EQ(kButtonColour, ScreenPixel(Centre(rootRect, 3).x, Centre(rootRect, 3).y));
  EXPECT_EQ(kButtonColour, ScreenPixel(Centre(rootRect, 4).x, Centre(rootRect, 4).y));
  EXPECT_GE(CountFor("Draw", drawn), 1);
  EXPECT_EQ(0, CountFor("Draw", iconic));

  // The one-second tick: the ticking button and the caption (never asked), not the other.
  const int drawnTicks = CountFor("OnTick", drawn), captionTicks = CountFor("OnTick", caption);
  PumpMessages(3300);
  const int drawnDelta = CountFor("OnTick", drawn) - drawnTicks;
  const int captionDelta = CountFor("OnTick", caption) - captionTicks;
  EXPECT_GE(drawnDelta, 2);
  EXPECT_LE(drawnDelta, 5);
  EXPECT_GE(captionDelta, 2);
  EXPECT_LE(captionDelta, 5);
  EXPECT_EQ(0, CountFor("OnTick", iconic));

  // WM_PANELREDRAW as a plug-in posts it: the button (or the caption) is painted at once, with
  // nothing else asking for a repaint.
  SetIni("TestPlugin:1", "DrawColor", "FF8000");
  SetIni("TestPlugin:-1", "DrawColor", "800080");
  PumpMessages(300);
  EXPECT_EQ(RGB(0, 0, 0xFF), ScreenPixel(Centre(rootRect, 1).x, Centre(rootRect, 1).y));
  const int drawnDraws = CountFor("Draw", drawn);
  ASSERT_TRUE(PostMessageA(root, WM_PANELREDRAW, 1, 0));
  EXPECT_TRUE(WaitUntil(
      [&] {
        return ScreenPixel(Centre(rootRect, 1).x, Centre(rootRect, 1).y) == RGB(0xFF, 0x80, 0);
      },
      3000));
  EXPECT_EQ(drawnDraws + 1, CountFor("Draw", drawn));
  ASSERT_TRUE(PostMessageA(root, WM_PANELREDRAW, static_cast<WPARAM>(PLUGIN_INDEX_CAPTION), 0));
  EXPECT_TRUE(WaitUntil(
      [&] { return ScreenPixel(kPluginRootX + 19, kPluginRootY + 6) == RGB(0x80, 0, 0x80); },
      3000));
  // An index beyond the buttons paints nothing.
  const int allDraws = testplugin::CountCalls(Log(), "Draw");
  ASSERT_TRUE(PostMessageA(root, WM_PANELREDRAW, 9, 0));
  PumpMessages(300);
  EXPECT_EQ(allDraws, testplugin::CountCalls(Log(), "Draw"));

  // Real clicks: the plug-ins' Execute; the second one's asks for its icon of state 1 (blue).
  ASSERT_TRUE(ClickAt(Centre(rootRect, 1).x, Centre(rootRect, 1).y));
  EXPECT_TRUE(WaitUntil([&] { return CountFor("Execute", drawn) == 1; }, 5000));
  PumpMessages(600);
  ASSERT_TRUE(ClickAt(Centre(rootRect, 2).x, Centre(rootRect, 2).y));
  EXPECT_TRUE(WaitUntil([&] { return CountFor("Execute", iconic) == 1; }, 5000));
  EXPECT_TRUE(WaitUntil(
      [&] { return ScreenPixel(Centre(rootRect, 2).x, Centre(rootRect, 2).y) == RGB(0, 0, 0xFF); },
      3000));
  const std::vector<LogEntry> icons = testplugin::Calls(Log(), "GetIconName");
  ASSERT_FALSE(icons.empty());
  EXPECT_EQ(iconic, icons.back().serial);
  EXPECT_EQ("1", icons.back().Arg("state"));
  EXPECT_EQ(0, CountFor("Execute", caption));
  EXPECT_EQ(1, CountFor("Execute", drawn));

  // The buttons without an object run nothing and take nothing down.
  PumpMessages(600);
  ASSERT_TRUE(ClickAt(Centre(rootRect, 3).x, Centre(rootRect, 3).y));
  PumpMessages(600);
  ASSERT_TRUE(ClickAt(Centre(rootRect, 4).x, Centre(rootRect, 4).y));
  PumpMessages(600);
  EXPECT_TRUE(run_.ProcessHandle().Running());
  EXPECT_EQ(2, testplugin::CountCalls(Log(), "Execute"));
  EXPECT_TRUE(SaveScreenshot("pluginbuttons_after_clicks.png", root));

  // Exit: every object released, then each loaded library's TvPlugin_UnLoad.
  ASSERT_TRUE(run_.Exit());
  const std::vector<LogEntry> log = Log();
  EXPECT_EQ(3, testplugin::CountCalls(log, "Release", "TestPlugin"));
  EXPECT_EQ(3, testplugin::CountCalls(log, "Destroyed", "TestPlugin"));
  std::size_t lastRelease = 0, unload = 0;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].plugin == "TestPlugin" && log[i].call == "Release") lastRelease = i;
    if (log[i].plugin == "TestPlugin" && log[i].call == "TvPlugin_UnLoad") unload = i;
  }
  EXPECT_GT(unload, lastRelease);
}

TEST_F(PluginButtonsEndToEnd, TheCaptionClockShowsTheTimeInTheRootsCaption) {
  harness::ProgramFolder& folder = run_.Folder();
  ASSERT_TRUE(folder.CopyDeliverable("Plugin\\Titlechime.tvx"));
  Start(SampleTree(run_.RecorderPath()),
        PlainOptions({"IDS_SCAPTIONPLUGIN=Titlechime", "IDS_SCAPTIONSIZE=20"}));
  HWND root = run_.Root();
  const RECT rootRect = WindowRect(root);
  ASSERT_TRUE(
      SameRect(MakeRect(kPluginRootX, kPluginRootY, kCell, 20 + kRootChildren * kCell), rootRect))
      << RectText(rootRect);
  HMODULE clock = LoadLibraryA(BinDir().append("Plugin\\Titlechime.tvx").c_str());
  ASSERT_NE(nullptr, clock);

  // The first ticks take the clock's time over (12:34 stays only when the minute is 34). The
  // clock reads the time once a second and the launcher repaints after the tick, so the face
  // shows a time read after `before` only once two more seconds have gone by.
  PumpMessages(500);
  SYSTEMTIME before = {}, after = {};
  GetLocalTime(&before);
  PumpMessages(2000);
  clockface::Canvas screen(kCell, 20);
  ASSERT_TRUE(screen.CaptureScreen(kPluginRootX, kPluginRootY));
  GetLocalTime(&after);
  EXPECT_TRUE(SaveScreenshot("pluginbuttons_caption_clock.png", root));
  screen.SavePng("pluginbuttons_caption_clock_strip.png");

  // The strip inside the frame, (2, 2, 36, 20), against the face painted for each time the
  // clock may have read.
  const RECT face = {2, 2, kCell - 2, 20};
  auto differences = [&](int hour, int minute) {
    clockface::Canvas expected(kCell, 20);
    expected.Fill(RGB(255, 0, 255));
    clockface::PaintExpectedFace(expected.Dc(), clock, face, hour, minute);
    return clockface::CountDifferences(screen, 2, 2, expected, 2, 2, kCell - 4, 18);
  };
  int best = differences(before.wHour, before.wMinute);
  if (after.wMinute != before.wMinute)
    best = std::min(best, differences(after.wHour, after.wMinute));
  if (before.wMinute == 34) best = std::min(best, differences(12, 34));
  EXPECT_EQ(0, best) << "the caption shows no face of " << before.wHour << ":" << before.wMinute;
  if (before.wMinute != 34 && after.wMinute != 34) {
    EXPECT_GT(differences(12, 34), 0) << "the caption still shows the first face";
  }
  FreeLibrary(clock);
}

TEST_F(PluginButtonsEndToEnd, TranslucencyAndTheColourKeyMakeThePanelsLayered) {
  const struct {
    const char* name;
    std::vector<std::string> options;
    bool layered;
    DWORD flags;
    BYTE alpha;            // at start
    BYTE alphaAfterHover;  // once the pointer was over the panel
    COLORREF key;
  } cases[] = {
      {"opacity 200 with the key, idle translucency",
       {"IDS_SPANELALPHA=200", "IDS_SCOLORKEYFLG=1", "IDS_SCOLORKEY=65280", "IDS_SAUTOALPHA=1"},
       true,
       LWA_ALPHA | LWA_COLORKEY,
       200,
       255,
       RGB(0, 0xFF, 0)},
      {"full opacity, no key", {"IDS_SPANELALPHA=255", "IDS_SCOLORKEYFLG=0"}, false, 0, 0, 0, 0},
      {"full opacity with the key",
       {"IDS_SPANELALPHA=255", "IDS_SCOLORKEYFLG=1", "IDS_SCOLORKEY=255"},
       true,
       LWA_COLORKEY,
       0,
       0,
       RGB(0xFF, 0, 0)},
      {"opacity below the range, no idle translucency",
       {"IDS_SPANELALPHA=3", "IDS_SCOLORKEYFLG=0", "IDS_SAUTOALPHA=0"},
       true,
       LWA_ALPHA,
       10,
       10,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LauncherRun run;
    std::string why;
    MovePointer(1000, 740);
    ASSERT_TRUE(run.Start(SampleTree(run.RecorderPath()),
                          SettingsFile(kPluginRootX, kPluginRootY, PlainOptions(c.options)), &why))
        << why;
    HWND root = run.Root();
    PumpMessages(300);
    const bool layered = (GetWindowLongPtrA(root, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    EXPECT_EQ(c.layered, layered);
    if (layered) {
      COLORREF key = 0xDEAD;
      BYTE alpha = 0;
      DWORD flags = 0;
      ASSERT_TRUE(GetLayeredWindowAttributes(root, &key, &alpha, &flags));
      EXPECT_EQ(c.flags, flags);
      if (flags & LWA_ALPHA) {
        EXPECT_EQ(c.alpha, alpha);
      }
      if (flags & LWA_COLORKEY) {
        EXPECT_EQ(c.key, key);
      }

      // A sub-panel starts translucent too, opened while the pointer stays off it.
      const RECT rootRect = WindowRect(root);
      PostMessageA(root, WM_NEWPANEL, 0, 1);
      ASSERT_TRUE(WaitUntil([&] { return run.PanelsOwnedBy(root).size() == 1; }, 5000));
      HWND sub = run.PanelsOwnedBy(root)[0];
      ASSERT_NE(0, GetWindowLongPtrA(sub, GWL_EXSTYLE) & WS_EX_LAYERED);
      ASSERT_TRUE(GetLayeredWindowAttributes(sub, &key, &alpha, &flags));
      EXPECT_EQ(c.flags, flags);
      if (flags & LWA_ALPHA) {
        EXPECT_EQ(c.alpha, alpha);
      }

      // The pointer over the root panel makes it opaque when idle translucency is on.
      ASSERT_TRUE(MovePointer(rootRect.left + 19, rootRect.top + 5));
      PumpMessages(200);
      ASSERT_TRUE(MovePointer(rootRect.left + 20, rootRect.top + 6));
      EXPECT_TRUE(WaitUntil(
          [&] {
            GetLayeredWindowAttributes(root, &key, &alpha, &flags);
            return !(flags & LWA_ALPHA) || alpha == c.alphaAfterHover;
          },
          3000));
      EXPECT_EQ(c.flags, flags);
      if (flags & LWA_ALPHA) {
        EXPECT_EQ(c.alphaAfterHover, alpha);
      }
      MovePointer(1000, 740);
    }
    EXPECT_TRUE(run.Exit());
  }
}

}  // namespace
