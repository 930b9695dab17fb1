// The top window's hot edges and idle clock from inside a running launcher: the zones built from
// the settings, moves outside every zone that change nothing (not even the idle clock), and the
// idle actions held to the idle time the behaviour window allows, once per arming.
//
// Each test copies this program into a fresh program folder (with the hook library, the recording
// program, a data file and a settings file) and runs one child test there, where App::Init is the
// launcher's own start-up. The child tests are disabled in a normal run; the parent runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App.h"
#include "DirPanel.h"
#include "Harness.h"
#include "InLauncherChild.h"
#include "LauncherInProcess.h"
#include "PanelTestSupport.h"
#include "PelldeckH.h"
#include "TopWnd.h"

using namespace harness;
using namespace inlauncher;
using namespace paneltest;

namespace {

// ---- Parent side --------------------------------------------------------------------------------

void RunChild(const std::string& name, const std::vector<std::string>& options) {
  ProgramFolder folder;
  ASSERT_TRUE(WriteInLauncherFolder(folder, QuietOptions(options)));
  RunChildIn(folder, name);
}

TEST(HotEdgesInLauncher, ZonesFollowTheSettingsAndOnlyMovesIntoThemCount) {
  RunChild("Zones", {"IDS_SMOUSETOPLEFT=1", "IDS_SMOUSERIGHT=1", "IDS_SMOUSEBOTMRIGHT=1",
                     "IDS_SCAPTIONONLY=1", "IDS_SAUTOALPHA=0", "IDS_SPANELCHGTIMER=60",
                     "IDS_SMOVECUR=0", "IDS_SMOVEPANEL=0"});
}

TEST(HotEdgesInLauncher, IdleActionsComeOncePerArmingAfterTheHeldIdleTime) {
  // 0 seconds would shrink the panel at every tick after any contact: it is held to 2.
  RunChild("IdleOncePerArming", {"IDS_SCAPTIONONLY=1", "IDS_SAUTOALPHA=1", "IDS_SPANELALPHA=128",
                                 "IDS_SPANELCHGTIMER=0", "IDS_SPANELANIM=0"});
}

TEST(HotEdgesInLauncher, WithBothIdleActionsOffThePanelStaysAsItIs) {
  RunChild("IdleOff", {"IDS_SCAPTIONONLY=0", "IDS_SAUTOALPHA=0", "IDS_SPANELCHGTIMER=2",
                       "IDS_SMOUSETOPLEFT=1"});
}

// ---- Child side ---------------------------------------------------------------------------------

// The launcher in this process, the pointer put off its panels without waiting.
class InLauncher : public LauncherInProcess {
 protected:
  InLauncher() : LauncherInProcess(Pointer::kMovedAway) {}

  // A move as the hook library reports it.
  static void EdgeMove(int x, int y) {
    SendMessageA(g_TopWnd->GetHwnd(), WM_HOOKEDGEMOVE, static_cast<WPARAM>(x),
                 static_cast<LPARAM>(y));
  }
};

TEST_F(InLauncher, DISABLED_Zones) {
  ASSERT_EQ(1024, GetSystemMetrics(SM_CXSCREEN));
  ASSERT_EQ(768, GetSystemMetrics(SM_CYSCREEN));
  const RECT expected[8] = {
      {0, 0, 2, 2},         {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {1020, 2, 1024, 764}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1020, 764, 1024, 768},
  };
  for (int slot = 0; slot < 8; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(SameRect(expected[slot], g_TopWnd->GetHotEdge(slot)))
        << RectText(g_TopWnd->GetHotEdge(slot));
  }

  // Moves outside the zones that are on: no request, and the idle clock is not re-armed.
  CDirPanel* root = Root();
  root->ShrinkToCaption();
  const DWORD armed = g_TopWnd->GetIdleClock().ArmedAt();
  Sleep(50);
  for (POINT at : {POINT{2, 1}, POINT{1, 2}, POINT{500, 0}, POINT{1019, 767}, POINT{0, 767},
                   POINT{1020, 1}, POINT{-3, 100}}) {
    EdgeMove(at.x, at.y);
    EXPECT_TRUE(root->IsShrunk()) << at.x << ", " << at.y;
  }
  EXPECT_EQ(armed, g_TopWnd->GetIdleClock().ArmedAt());

  // Into a zone: the panel comes back in place and the clock restarts.
  EdgeMove(1023, 767);
  EXPECT_FALSE(root->IsShrunk());
  EXPECT_TRUE(
      SameRect(MakeRect(300, 200, 38, 10 + kRootChildren * 38), WindowRect(root->GetHwnd())));
  EXPECT_NE(armed, g_TopWnd->GetIdleClock().ArmedAt());
  EXPECT_TRUE(g_TopWnd->GetIdleClock().ShrinkPending());
  // A panel that is not shrunk ignores the repeated request.
  EdgeMove(1021, 400);
  EXPECT_TRUE(
      SameRect(MakeRect(300, 200, 38, 10 + kRootChildren * 38), WindowRect(root->GetHwnd())));
  // The hook library points at this window.
  EXPECT_TRUE(IsHooking());
}

TEST_F(InLauncher, DISABLED_IdleOncePerArming) {
  CDirPanel* root = Root();
  // A contact (the pointer over the panel) makes it opaque and arms both actions.
  g_TopWnd->ArmIdle();
  root->SetTranslucent(false);
  const DWORD armed = GetTickCount();
  // Right after arming nothing happens, even though the settings file says 0 seconds.
  g_TopWnd->IdleCheck();
  EXPECT_FALSE(root->IsShrunk());
  EXPECT_FALSE(root->IsTranslucent());

  // The one-second timer does it once 2 seconds have passed: both actions in the same run.
  ASSERT_TRUE(WaitUntil([&] { return root->IsShrunk(); }, 5000));
  EXPECT_GE(GetTickCount() - armed, 2000u);
  EXPECT_TRUE(root->IsTranslucent());
  EXPECT_FALSE(g_TopWnd->GetIdleClock().ShrinkPending());
  EXPECT_FALSE(g_TopWnd->GetIdleClock().TranslucentPending());

  // Once per arming: brought back without a contact, it stays as it is.
  SendMessageA(root->GetHwnd(), WM_SETCURSOR, 0, 0);
  root->SetTranslucent(false);
  ASSERT_FALSE(root->IsShrunk());
  PumpMessages(3000);
  EXPECT_FALSE(root->IsShrunk());
  EXPECT_FALSE(root->IsTranslucent());

  // A new contact arms it again.
  g_TopWnd->ArmIdle();
  EXPECT_TRUE(WaitUntil([&] { return root->IsShrunk() && root->IsTranslucent(); }, 5000));
}

TEST_F(InLauncher, DISABLED_IdleOff) {
  CDirPanel* root = Root();
  const DWORD armed = g_TopWnd->GetIdleClock().ArmedAt();
  Sleep(50);
  // Neither arming nor a zone move starts the clock; nothing fires.
  g_TopWnd->ArmIdle();
  EdgeMove(1, 1);
  EXPECT_EQ(armed, g_TopWnd->GetIdleClock().ArmedAt());
  PumpMessages(3500);
  EXPECT_FALSE(root->IsShrunk());
  EXPECT_FALSE(root->IsTranslucent());
}

}  // namespace
