// Hot screen edges, idle actions and the F1 key end to end: Tavrin.exe with its real hook library,
// real pointer and key input on the X display, looked at through its windows.
//
// The hooks run in whichever process takes the input. A screen-covering window of the hook tests'
// helper (hookpeer.exe) takes the pointer moves and keys beside the launcher's panels, so the
// moves into the edge zones and the F1 key are seen by the hooks in that process and reach the
// launcher only through the hook library, as on a desktop full of other programs. The root panel
// is kept on top of it (IDS_STOPWINDOW).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "HookPeerProtocol.h"
#include "PanelTestSupport.h"

using namespace harness;
using namespace paneltest;

namespace {

// Where the pointer rests: over the helper's window, away from every panel and edge.
constexpr POINT kAway = {600, 500};

const RECT kFull = {kRootX, kRootY, kRootX + kCell, kRootY + kCaption + kRootChildren* kCell};

RECT CaptionOnlyAt(int x, int y) {
  return MakeRect(x, y, kCell, kCaption);
}

// Idle after 2 seconds with the caption-only action, no snapping (so that a panel moved to the
// pointer lands exactly there), the root panel on top; `more` adds settings or replaces these (the
// settings file takes the first line of a key).
std::vector<std::string> IdleOptions(const std::vector<std::string>& more) {
  std::vector<std::string> options =
      QuietOptions({"IDS_STOPWINDOW=1", "IDS_SAJST=0", "IDS_SPANELANIM=0", "IDS_SCAPTIONONLY=1",
                    "IDS_SAUTOALPHA=0", "IDS_SPANELCHGTIMER=2"});
  for (const std::string& line : more) {
    const std::string key = line.substr(0, line.find('=') + 1);
    bool replaced = false;
    for (std::string& option : options) {
      if (option.compare(0, key.size(), key) == 0) {
        option = line;
        replaced = true;
      }
    }
    if (!replaced) options.push_back(line);
  }
  return options;
}

class HotEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(1024, GetSystemMetrics(SM_CXSCREEN));  // the Xvfb screen of the test run
    ASSERT_EQ(768, GetSystemMetrics(SM_CYSCREEN));
    ASSERT_TRUE(MovePointer(kAway.x, kAway.y));
    ASSERT_TRUE(peer_.Start(TestBinDir() + "hookpeer.exe", "--window"));
    peerWindow_ = WaitForWindow(hookpeer::kWindowClass, peer_.Id(), 10000);
    ASSERT_NE(nullptr, peerWindow_);
  }

  void TearDown() override {
    if (run_.ProcessHandle().Running()) {
      EXPECT_TRUE(run_.Exit()) << "the launcher did not exit";
    }
  }

  void StartLauncher(const std::vector<std::string>& options) {
    std::string why;
    ASSERT_TRUE(run_.StartSample(options, &why)) << why;
  }

  RECT Root() const { return WindowRect(run_.Root()); }

  bool WaitForRoot(const RECT& rect, DWORD timeoutMs) {
    return WaitUntil([&] { return SameRect(rect, Root()); }, timeoutMs);
  }

  // With the pointer away from the panels, the root panel shrinks to its caption strip.
  void WaitForShrink(int x = kRootX, int y = kRootY) {
    ASSERT_TRUE(MovePointer(kAway.x, kAway.y));
    ASSERT_TRUE(WaitForRoot(CaptionOnlyAt(x, y), 10000)) << RectText(Root());
  }

  LRESULT AskPeer(UINT question) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(peerWindow_, question, 0, 0, SMTO_NORMAL, 5000, &answer)) return -1;
    return static_cast<LRESULT>(answer);
  }

  Process peer_;
  HWND peerWindow_ = nullptr;
  LauncherRun run_;
};

TEST_F(HotEdges, TheIdleRootPanelShrinksAndAnEdgeZoneBringsItBackInPlace) {
  StartLauncher(IdleOptions({"IDS_SMOUSETOPLEFT=1", "IDS_SMOVECUR=0", "IDS_SMOVEPANEL=0"}));
  ASSERT_TRUE(SameRect(kFull, Root())) << RectText(Root());
  // A sub-panel open before the idle time: the idle action closes it.
  ASSERT_TRUE(ClickAt(kRootX + kCell / 2, kRootY + kCaption + kCell + kCell / 2));
  ASSERT_TRUE(WaitUntil([&] { return run_.Panels().size() == 2u; }, 5000));
  HWND sub = run_.Panels()[0] == run_.Root() ? run_.Panels()[1] : run_.Panels()[0];
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(sub) != FALSE; }, 5000));

  WaitForShrink();
  EXPECT_FALSE(IsWindowVisible(sub));
  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("hotedges_shrunk.png"));

  // Zones that are off do nothing.
  for (POINT at : {POINT{500, 1}, POINT{1022, 400}, POINT{1, 400}, POINT{1022, 766}}) {
    ASSERT_TRUE(MovePointer(at.x, at.y));
    PumpMessages(300);
    EXPECT_TRUE(SameRect(CaptionOnlyAt(kRootX, kRootY), Root()))
        << "(" << at.x << ", " << at.y << ") " << RectText(Root());
  }

  // The top-left corner: back in place, the pointer where it was.
  ASSERT_TRUE(MovePointer(1, 1));
  ASSERT_TRUE(WaitForRoot(kFull, 5000)) << RectText(Root());
  POINT cursor;
  ASSERT_TRUE(GetCursorPos(&cursor));
  EXPECT_EQ(1, cursor.x);
  EXPECT_EQ(1, cursor.y);

  // The zone re-armed the idle clock: the panel shrinks again, once the time has passed anew.
  WaitForShrink();
}

TEST_F(HotEdges, AZoneCanMoveThePanelToThePointer) {
  StartLauncher(IdleOptions({"IDS_SMOUSETOP=1", "IDS_SMOVECUR=0", "IDS_SMOVEPANEL=1"}));
  WaitForShrink();
  ASSERT_TRUE(MovePointer(500, 1));
  ASSERT_TRUE(WaitForRoot(MakeRect(500, 1, kCell, kCaption + kRootChildren * kCell), 5000))
      << RectText(Root());
  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("hotedges_moved_to_pointer.png"));
}

TEST_F(HotEdges, AZoneCanMoveThePointerToThePanel) {
  StartLauncher(IdleOptions({"IDS_SMOUSERIGHT=1", "IDS_SMOVECUR=1", "IDS_SMOVEPANEL=0"}));
  WaitForShrink();
  // Not through MovePointer, which waits for the pointer to stay where it was put.
  ASSERT_TRUE(RunHost("/usr/bin/xdotool mousemove 1022 400"));
  ASSERT_TRUE(WaitForRoot(kFull, 5000)) << RectText(Root());
  POINT cursor = {0, 0};
  EXPECT_TRUE(WaitUntil(
      [&] { return GetCursorPos(&cursor) && cursor.x == kRootX && cursor.y == kRootY; }, 5000))
      << "pointer at (" << cursor.x << ", " << cursor.y << ")";
}

TEST_F(HotEdges, BothZoneActionsSetBringThePanelBackInPlace) {
  StartLauncher(IdleOptions({"IDS_SMOUSEBOTMRIGHT=1", "IDS_SMOVECUR=1", "IDS_SMOVEPANEL=1"}));
  WaitForShrink();
  ASSERT_TRUE(MovePointer(1022, 766));
  ASSERT_TRUE(WaitForRoot(kFull, 5000)) << RectText(Root());
  PumpMessages(300);
  POINT cursor;
  ASSERT_TRUE(GetCursorPos(&cursor));
  EXPECT_EQ(1022, cursor.x);
  EXPECT_EQ(766, cursor.y);
}

TEST_F(HotEdges, TheIdleActionCanMakeThePanelTranslucentInstead) {
  StartLauncher(IdleOptions({"IDS_SCAPTIONONLY=0", "IDS_SAUTOALPHA=1", "IDS_SPANELALPHA=128"}));
  auto alpha = [&] {
    BYTE value = 0;
    DWORD flags = 0;
    if (!GetLayeredWindowAttributes(run_.Root(), nullptr, &value, &flags)) return -1;
    return (flags & LWA_ALPHA) ? static_cast<int>(value) : 255;
  };
  // Translucent from the start; opaque while the pointer is on it.
  EXPECT_EQ(128, alpha());
  ASSERT_TRUE(MovePointer(kRootX + kCell / 2, kRootY + kCaption / 2));
  ASSERT_TRUE(WaitUntil([&] { return alpha() == 255; }, 5000)) << alpha();
  // Away for the idle time: translucent again, and still full size.
  ASSERT_TRUE(MovePointer(kAway.x, kAway.y));
  ASSERT_TRUE(WaitUntil([&] { return alpha() == 128; }, 10000)) << alpha();
  EXPECT_TRUE(SameRect(kFull, Root())) << RectText(Root());
}

// Presses and releases F1 with the helper's edit window focused; true when it saw both.
class F1Key : public HotEdges {
 protected:
  bool PeerSawF1() {
    EXPECT_EQ(1, AskPeer(hookpeer::kResetAndFocus));
    EXPECT_TRUE(PressKey("F1"));
    return WaitUntil(
        [&] { return AskPeer(hookpeer::kGetF1Down) == 1 && AskPeer(hookpeer::kGetF1Up) == 1; },
        3000);
  }
};

TEST_F(F1Key, IsSwallowedWhenSwitchedOff) {
  StartLauncher(IdleOptions({"IDS_SF1DIS=1"}));
  EXPECT_FALSE(PeerSawF1());
  EXPECT_EQ(0, AskPeer(hookpeer::kGetF1Down));
  EXPECT_EQ(0, AskPeer(hookpeer::kGetF1Up));
  // The launcher only answered: it is still there and the helper gets other keys.
  EXPECT_TRUE(run_.ProcessHandle().Running());
}

TEST_F(F1Key, ReachesOtherProgramsOtherwise) {
  StartLauncher(IdleOptions({"IDS_SF1DIS=0"}));
  EXPECT_TRUE(PeerSawF1());
}

}  // namespace
