// The launcher started inside a child test's own process (see LauncherInProcess.h).
#include "LauncherInProcess.h"

#include "App.h"
#include "ButtonBase.h"
#include "DirPanel.h"
#include "Harness.h"
#include "TopWnd.h"

namespace inlauncher {

void LauncherInProcess::SetUp() {
  g_App = new App(GetModuleHandleA(nullptr));
  ASSERT_TRUE(g_App->Init());
  ASSERT_NE(nullptr, g_TopWnd);
  ASSERT_NE(nullptr, g_TopWnd->GetRootPanel());
  if (m_pointer == Pointer::kLeft) return;
  // Keep the real pointer off the panels unless a test puts it there.
  SetCursorPos(900, 700);
  if (m_pointer == Pointer::kMovedAwaySettled) harness::PumpMessages(200);
}

void LauncherInProcess::TearDown() {
  if (!g_App) return;
  g_App->Exit();
  delete g_App;
  g_App = nullptr;
}

CDirPanel* LauncherInProcess::Root() {
  return g_TopWnd->GetRootPanel();
}

POINT LauncherInProcess::ButtonCentre(CDirPanel* panel, int index) {
  const RECT square = panel->GetButton(index)->GetRect();
  POINT at = {(square.left + square.right) / 2, (square.top + square.bottom) / 2};
  ClientToScreen(panel->GetHwnd(), &at);
  return at;
}

}  // namespace inlauncher
