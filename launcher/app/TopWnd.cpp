// The launcher's hidden top window: tray icon, popup menu, settings windows, timer, shutdown.
#include "TopWnd.h"

#include "AboutDlg.h"
#include "App.h"
#include "CBmpFile.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "DirPanel.h"
#include "EnvSetingWnd.h"
#include "ExecCmd.h"
#include "FileReplace.h"
#include "HotEdges.h"
#include "MainWnd.h"
#include "ModuleHelpers.h"
#include "MonitorPlacement.h"
#include "Parm.h"
#include "PelldeckH.h"
#include "SetingWnd.h"
#include "ToolTip.h"
#include "UserException.h"
#include "resource.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

// The tray record is the first version of the structure (88 bytes in the 32-bit build), which
// every shell accepts.
static_assert(sizeof(void*) != 4 || NOTIFYICONDATAA_V1_SIZE == 88,
              "the first-version tray record is 88 bytes");

namespace {

// Caption of the boxes this file shows: the name of the reporting source file.
const char kBoxCaption[] = "TopWnd";

// A text of the string table, or `fallback` when the resources lack it.
std::string ResourceText(UINT id, const char* fallback) {
  return LoadResourceText(App::Instance(), id, fallback);
}

}  // namespace

CTopWnd::CTopWnd()
    : m_toolTip(nullptr),
      m_rootPanel(nullptr),
      m_designWnd(nullptr),
      m_envWnd(nullptr),
      m_menu(nullptr),
      m_tray(),
      m_trayMessage(0),
      m_panelBitmap(nullptr),
      m_captionBitmap(nullptr),
      m_panelBitmapLoaded(false),
      m_captionBitmapLoaded(false),
      m_idle(),
      m_hotEdges(),
      m_timerId(0),
      m_menuNode(nullptr),
      m_trayAdded(false),
      m_exitPending(false),
      m_saved(false),
      m_sessionEnding(false),
      m_hookEnded(false),
      m_quitPosted(false) {
  m_trayMessage = RegisterWindowMessageA(kTrayMessageName);
  HWND window = Create(kClassName, "Tavrin", WS_OVERLAPPEDWINDOW, 100, 100, 10, 10, nullptr,
                       nullptr, App::Instance(), this);
  if (window) {
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    SetWindowLongPtrA(window, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CAPTION));
  }
}

CTopWnd::~CTopWnd() {
  // Normally On_Destroy has let go of everything; this is for an object that never got there.
  PrepareFatalExit();
  ReleaseWindows();
  FreeBitmaps();
}

void CTopWnd::ReleaseWindows() {
  DestroyRootPanel();
  DestroyOwned(m_designWnd);
  DestroyOwned(m_envWnd);
  DestroyOwned(m_toolTip);
  if (m_menu) {
    DestroyMenu(m_menu);
    m_menu = nullptr;
  }
}

void CTopWnd::Init() {
  CreateRootPanel(g_App ? g_App->GetRoot() : nullptr);
  BuildMenu();
  if (App::Setting(IDS_SBUTTONDISP)) CreateToolTip();
  if (App::Setting(IDS_STASKTRY)) AddTrayIcon();
  if (!SetHook()) {
    // Made at once, so that it takes the error of the failed installation.
    toollib::UserException error("Error PelldeckH::SetHook()", 0, nullptr, 0);
    App::FatalError(error.what());
  }
  // The id is only a number no other timer of this window has; KillTimer is given the answer.
  m_timerId = SetTimer(GetHwnd(), GetTickCount(), 1000, &CTopWnd::TimerProc);
}

void CTopWnd::BuildMenu() {
  if (m_menu) return;
  m_menu = CreatePopupMenu();
  if (!m_menu) return;
  struct Item {
    UINT id;
    const char* text;
  };
  static const Item kItems[] = {
      {IDM_BUTTONSETTING, "ボタン設定"},
      {IDM_DESIGNSETTING, "デザイン設定"},
      {IDM_ENVSETTING, "動作設定"},
      {0, nullptr},
      {IDM_VERSION, "バージョン情報"},
      {0, nullptr},
      {IDM_HELP, "ヘルプ表示"},
      {0, nullptr},
      {IDM_EXIT, "終了"},
  };
  for (const Item& item : kItems) {
    if (item.id == 0) {
      AppendMenuA(m_menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuA(m_menu, MF_STRING, item.id, ResourceText(item.id, item.text).c_str());
    }
  }
}

void CTopWnd::CreateRootPanel(cmdlib::CCmdDir* root) {
  if (!g_App || !g_App->GetParm()) return;
  CParm* parm = g_App->GetParm();
  int x = parm->GetPosX();
  int y = parm->GetPosY();
  m_rootPanel = new CDirPanel(GetHwnd(), x, y, root, true);
  KeepOnAMonitor(m_rootPanel->GetHwnd(), &x, &y);
  m_rootPanel->Show(SW_SHOW);
  if (parm->GetParmInt(IDS_STOPWINDOW)) {
    m_rootPanel->SetPos(HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
  } else {
    m_rootPanel->SetPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
  }
  // A fresh idle period for the new panel: nothing from the old one stays pending.
  m_idle.Restart(GetTickCount(), App::Setting(IDS_SCAPTIONONLY) != 0,
                 App::Setting(IDS_SAUTOALPHA) != 0);
  SetupHotEdges();
}

void CTopWnd::DestroyRootPanel() {
  // The menu's node belongs to the tree that may go with the panels.
  m_menuNode = nullptr;
  DestroyOwned(m_rootPanel);
}

void CTopWnd::DestroyPanels() {
  DestroyRootPanel();
  DestroyOwned(m_toolTip);
  FreeRetiredBitmaps();
  // The panels built next load their icons afresh: files and settings may have changed.
  m_iconCache.Forget();
}

void CTopWnd::ShowPanelMenu(int x, int y, int captionSize, cmdlib::CCmdNode* node) {
  if (!m_menu) return;
  m_menuNode = node;
  DeleteMenu(m_menu, IDM_LINKPANEL, MF_BYCOMMAND);
  if (captionSize == 0) {
    InsertMenuA(m_menu, IDM_BUTTONSETTING, MF_BYCOMMAND | MF_STRING, IDM_LINKPANEL,
                ResourceText(IDM_LINKPANEL, "連動パネル").c_str());
    const bool linked = node && node->GetType() == CMDTYPE_DIR &&
                        node->GetParmInt(PARM_HIDELINK) != HIDELINK_STANDALONE;
    CheckMenuItem(m_menu, IDM_LINKPANEL, MF_BYCOMMAND | (linked ? MF_CHECKED : MF_UNCHECKED));
  }
  TrackMenu(x, y);
}

void CTopWnd::TrackMenu(int x, int y) {
  App::CallScope busy;
  TrackPopupMenu(m_menu, TPM_LEFTBUTTON, x, y, 0, GetHwnd(), nullptr);
  // Lets the menu loop of the hidden owner end cleanly when it was opened from the tray.
  PostMessageA(GetHwnd(), WM_NULL, 0, 0);
}

void CTopWnd::On_TrayNotify(WPARAM, LPARAM lParam) {
  if (lParam != WM_LBUTTONDOWN && lParam != WM_RBUTTONDOWN) return;
  if (!m_menu) return;
  if (m_rootPanel) m_rootPanel->SetForeground();
  // The tray's menu is the root's: no link item, no panel node.
  m_menuNode = nullptr;
  DeleteMenu(m_menu, IDM_LINKPANEL, MF_BYCOMMAND);
  POINT cursor = {};
  GetCursorPos(&cursor);
  TrackMenu(cursor.x + 5, cursor.y + 5);
}

void CTopWnd::CreateToolTip() {
  if (m_toolTip || !g_App || !g_App->GetParm()) return;
  m_toolTip = new CToolTip(App::Instance(), "CTool", "Tool", WS_POPUP, 1, 1, 150, 30, GetHwnd(),
                           nullptr, *g_App->GetParm());
}

void CTopWnd::ShowTooltip(const char* text, int x, int y) {
  CreateToolTip();
  if (m_toolTip) m_toolTip->Show(text, x, y);
}

void CTopWnd::HideTooltip() {
  if (m_toolTip) m_toolTip->Show(SW_HIDE);
}

CBmpFile* CTopWnd::GetPanelBitmap() {
  if (!m_panelBitmapLoaded) LoadPanelBitmap();
  return m_panelBitmap;
}

CBmpFile* CTopWnd::GetCaptionBitmap() {
  if (!m_captionBitmapLoaded) LoadCaptionBitmap();
  return m_captionBitmap;
}

void CTopWnd::LoadPanelBitmap() {
  ReloadBitmap(IDS_SPANELBITMAP, m_panelBitmap, m_panelBitmapLoaded);
}

void CTopWnd::LoadCaptionBitmap() {
  ReloadBitmap(IDS_SCAPTIONBITMAP, m_captionBitmap, m_captionBitmapLoaded);
}

void CTopWnd::ReloadBitmap(int settingId, CBmpFile*& bitmap, bool& loaded) {
  // Panels built before may still paint with the old picture until the rebuild that follows a
  // settings update, so it is kept until the panels are gone.
  if (bitmap) {
    if (m_rootPanel) {
      m_retiredBitmaps.push_back(bitmap);
    } else {
      delete bitmap;
    }
    bitmap = nullptr;
  }
  loaded = true;
  if (!g_App || !g_App->GetParm()) return;
  const std::string file = g_App->GetParm()->GetParmString(settingId);
  if (file.empty() || GetFileAttributesW(WideFileNameOf(file).c_str()) == INVALID_FILE_ATTRIBUTES)
    return;
  HDC dc = GetDC(GetHwnd());
  bitmap = new CBmpFile(dc, file.c_str());
  if (dc) ReleaseDC(GetHwnd(), dc);
}

void CTopWnd::FreeRetiredBitmaps() {
  for (CBmpFile* bitmap : m_retiredBitmaps) delete bitmap;
  m_retiredBitmaps.clear();
}

void CTopWnd::FreeBitmaps() {
  FreeRetiredBitmaps();
  delete m_panelBitmap;
  m_panelBitmap = nullptr;
  delete m_captionBitmap;
  m_captionBitmap = nullptr;
}

void CTopWnd::AddTrayIcon() {
  if (m_trayAdded) return;
  std::memset(&m_tray, 0, sizeof m_tray);
  m_tray.cbSize = NOTIFYICONDATAA_V1_SIZE;
  m_tray.hWnd = GetHwnd();
  m_tray.uID = 0;
  m_tray.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  m_tray.uCallbackMessage = m_trayMessage;
  m_tray.hIcon = LoadIconA(App::Instance(), MAKEINTRESOURCEA(IDI_TRAY));  // shared: never destroyed
  std::strcpy(m_tray.szTip, "Tavrin");
  if (Shell_NotifyIconA(NIM_ADD, &m_tray)) {
    m_trayAdded = true;
  } else {
    MessageBoxA(nullptr, "Error Shell_NotifyIcon", kBoxCaption, MB_OK | MB_ICONINFORMATION);
  }
}

void CTopWnd::RemoveTrayIcon() {
  if (!m_trayAdded) return;
  Shell_NotifyIconA(NIM_DELETE, &m_tray);
  m_trayAdded = false;
}

void CTopWnd::StopTimer() {
  if (!m_timerId) return;
  KillTimer(GetHwnd(), m_timerId);
  m_timerId = 0;
}

void CTopWnd::PrepareFatalExit() {
  StopTimer();
  RemoveTrayIcon();
}

void CTopWnd::SaveRootPos() {
  if (!m_rootPanel || !m_rootPanel->GetHwnd() || !g_App || !g_App->GetParm()) return;
  RECT rect;
  if (GetWindowRect(m_rootPanel->GetHwnd(), &rect)) g_App->GetParm()->SetPos(rect.left, rect.top);
}

void CTopWnd::On_Command(int command) {
  switch (command) {
    case IDM_BUTTONSETTING:
      OpenButtonSettings();
      break;
    case IDM_DESIGNSETTING:
      OpenDesignSettings();
      break;
    case IDM_ENVSETTING:
      OpenEnvSettings();
      break;
    case IDM_VERSION:
      ShowVersion();
      break;
    case IDM_HELP:
      ShowHelp();
      break;
    case IDM_EXIT:
      Exit();
      break;
    case IDM_LINKPANEL:
      ToggleLinked();
      break;
    default:
      break;
  }
}

// The settings windows and the version dialog are added to the launcher one by one. Each opener
// below is the one place that makes its window: until the window's class is part of the build,
// its command saves the root position and opens nothing. A modal one runs inside an
// App::CallScope (the exit command and rebuilds wait for it); a modeless one is kept in its
// pointer, its item grayed until its "closed" message.
void CTopWnd::OpenButtonSettings() {
  SaveRootPos();
  // Modal: its menu item stays grayed until the window has closed.
  static bool open = false;
  if (open) return;
  open = true;
  if (m_menu) EnableMenuItem(m_menu, IDM_BUTTONSETTING, MF_BYCOMMAND | MF_GRAYED);
  {
    App::CallScope busy;
    CMainWnd window(GetHwnd(), CenterX(600), CenterY(400));
  }
  open = false;
  // Also when the window ended without telling (the session ended under it).
  if (m_menu) EnableMenuItem(m_menu, IDM_BUTTONSETTING, MF_BYCOMMAND | MF_ENABLED);
}

void CTopWnd::OpenEnvSettings() {
  SaveRootPos();
  if (m_envWnd || !g_App) return;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - 450) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - 400) / 2;
  m_envWnd = new CEnvSetingWnd(GetHwnd(), x, y, g_App->GetParm());
  m_envWnd->Show(SW_SHOWNORMAL);
  if (m_menu) EnableMenuItem(m_menu, IDM_ENVSETTING, MF_BYCOMMAND | MF_GRAYED);
}

void CTopWnd::OpenDesignSettings() {
  SaveRootPos();
  if (m_designWnd || !g_App) return;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - 570) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - 250) / 2;
  m_designWnd = new CSetingWnd(GetHwnd(), x, y, g_App->GetParm());
  m_designWnd->Show(SW_SHOWNORMAL);
  if (m_menu) EnableMenuItem(m_menu, IDM_DESIGNSETTING, MF_BYCOMMAND | MF_GRAYED);
}

void CTopWnd::ShowVersion() {
  // The dialog's loop serves every message of the launcher, the menu's commands among them: one
  // dialog at a time, and a rebuild or exit asked for meanwhile waits until it has closed.
  static bool showing = false;
  if (showing) return;
  showing = true;
  App::CallScope busy;
  CAboutDlg dialog(App::Instance(), GetHwnd());
  showing = false;
}

void CTopWnd::On_EnvWndClosed() {
  DestroyOwned(m_envWnd);
  if (m_menu) EnableMenuItem(m_menu, IDM_ENVSETTING, MF_BYCOMMAND | MF_ENABLED);
  // IDS_STASKTRY is read at start-up only: a change made in the behaviour window takes effect at
  // the next start, and the icon added at this start stays until exit.
}

void CTopWnd::On_DesignWndClosed() {
  DestroyOwned(m_designWnd);
  if (m_menu) EnableMenuItem(m_menu, IDM_DESIGNSETTING, MF_BYCOMMAND | MF_ENABLED);
}

void CTopWnd::ShowHelp() {
  const std::string address = ResourceText(IDS_HELPURL, "https://example.org/tavrin/help/");
  cmdlib::CCmdElem node("Help", address.c_str(), "", "", "Normal", "0", "");
  // The shell's error box is a nested loop.
  App::CallScope busy;
  toollib::CExecCmd().Exec(&node, nullptr);
}

void CTopWnd::ToggleLinked() {
  if (!m_menuNode || m_menuNode->GetType() != CMDTYPE_DIR) return;
  const bool linked = m_menuNode->GetParmInt(PARM_HIDELINK) != HIDELINK_STANDALONE;
  m_menuNode->SetParmInt(PARM_HIDELINK, linked ? HIDELINK_STANDALONE : HIDELINK_LINKAGE);
}

void CTopWnd::Exit() {
  // Not under a dialog, menu or plug-in call: the windows it runs in would be destroyed beneath
  // it. The exit runs when the last such call has returned (On_ResumeDeferred).
  if (g_App && g_App->InCall()) {
    m_exitPending = true;
    g_App->RequestResume();
    return;
  }
  m_exitPending = false;
  SaveRootPos();
  Destroy();
}

void CTopWnd::On_ResumeDeferred() {
  if (!g_App) return;
  g_App->RunDeferred();
  if (m_exitPending && !g_App->InCall()) Exit();
}

void CTopWnd::On_EndSession() {
  m_sessionEnding = true;
  SaveRootPos();
  On_Destroy();
}

void CTopWnd::On_Destroy() {
  StopTimer();
  // Windows that a running call (a dialog, a menu, a plug-in) still uses are torn down in the
  // second run, after the message loop; the files are saved now all the same.
  const bool busy = g_App && g_App->InCall();
  if (!busy) ReleaseWindows();
  RemoveTrayIcon();
  if (!busy) FreeBitmaps();
  if (!m_saved && g_App) {
    // Panels that a running call keeps alive store their places now: at a real log-off the
    // process may end before the second run could save them.
    if (m_rootPanel) m_rootPanel->StorePlaces();
    g_App->Save(m_sessionEnding);
    // Saved before the panels were gone: the second run saves again, after the call, with what
    // the call changed meanwhile.
    m_saved = !busy;
  }
  if (!m_hookEnded) {
    EndHook();
    m_hookEnded = true;
  }
  if (!m_quitPosted) {
    PostQuitMessage(0);
    m_quitPosted = true;
  }
}

void CTopWnd::SetupHotEdges() {
  std::array<bool, launcherlogic::kHotZoneCount> zoneOn{};
  for (int slot = 0; slot < launcherlogic::kHotZoneCount; ++slot) {
    zoneOn[slot] = App::Setting(launcherlogic::kHotZoneSettingIds[slot]) != 0;
  }
  const launcherlogic::HotZones zones = launcherlogic::BuildHotZones(
      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), zoneOn);
  for (int slot = 0; slot < launcherlogic::kHotZoneCount; ++slot) {
    const launcherlogic::Rect& zone = zones[slot];
    SetRect(&m_hotEdges[slot], zone.left, zone.top, zone.right, zone.bottom);
  }
  InitHookDll(GetHwnd());
}

LRESULT CTopWnd::On_HookEdgeMove(int x, int y) {
  launcherlogic::HotZones zones;
  for (int slot = 0; slot < launcherlogic::kHotZoneCount; ++slot) {
    const RECT& zone = m_hotEdges[slot];
    zones[slot] = launcherlogic::Rect{zone.left, zone.top, zone.right, zone.bottom};
  }
  const unsigned hits = launcherlogic::HotZoneHits(zones, launcherlogic::Point{x, y});
  if (hits == 0) return 0;
  // Every move inside a zone asks again; a panel that is not shrunk ignores the request.
  const int request = launcherlogic::HotEdgeRequestCode(App::Setting(IDS_SMOVECUR) != 0,
                                                        App::Setting(IDS_SMOVEPANEL) != 0);
  for (int slot = 0; slot < launcherlogic::kHotZoneCount; ++slot) {
    if (!(hits & (1u << slot))) continue;
    if (m_rootPanel && m_rootPanel->GetHwnd()) {
      SendMessageA(m_rootPanel->GetHwnd(), WM_SETCURSOR, 0, request);
    }
    ArmIdle();
  }
  return 0;
}

void CTopWnd::ArmIdle() {
  m_idle.Arm(GetTickCount(), App::Setting(IDS_SCAPTIONONLY) != 0,
             App::Setting(IDS_SAUTOALPHA) != 0);
}

void CTopWnd::IdleCheck() {
  // Without a root panel (inside a rebuild) the pending actions wait for the next run.
  if (!m_rootPanel || !m_rootPanel->GetHwnd()) return;
  const std::vector<launcherlogic::IdleRequest> requests =
      m_idle.Check(GetTickCount(), App::Setting(IDS_SPANELCHGTIMER));
  for (launcherlogic::IdleRequest request : requests) {
    // Fetched again for each step: closing sub-panels runs their handlers.
    CDirPanel* root = m_rootPanel;
    if (!root || !root->GetHwnd()) return;
    switch (request) {
      case launcherlogic::IdleRequest::HideChildPanels:
        SendMessageA(root->GetHwnd(), WM_HIDECHILDPANELS, 0, 0);
        break;
      case launcherlogic::IdleRequest::ShrinkToCaption:
        root->ShrinkToCaption();
        break;
      case launcherlogic::IdleRequest::SetTranslucent:
        root->SetTranslucent(true);
        break;
    }
  }
}

void CALLBACK CTopWnd::TimerProc(HWND, UINT, UINT_PTR, DWORD) {
  if (!g_TopWnd) return;
  // Ticks go on inside the modal loops of boxes, dialogs and menus, also one opened by a tick, and
  // reach every instance, that tick's own included: a plug-in whose tick runs a modal loop keeps
  // itself from doing its work twice (the scheduled commands claim their minute first).
  // Panels are never freed while a call is open (App::CallScope), so a tick that returns from a
  // nested loop finds the panels it was walking.
  // Called by DispatchMessage directly, outside every window procedure: nothing may pass here.
  baselib::ReportedCall(0, [] {
    App::CallScope busy;
    g_TopWnd->IdleCheck();
    if (CDirPanel* root = g_TopWnd->m_rootPanel) root->OnTick();
    return 0;
  });
}

LRESULT CTopWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_trayMessage != 0 && message == m_trayMessage) {
    On_TrayNotify(wParam, lParam);
    return 0;
  }
  switch (message) {
    case WM_CREATE:
      LoadPanelBitmap();
      return 0;
    case WM_ENDSESSION:
      // Also when the log-off was cancelled: the launcher ends after saving in either case.
      On_EndSession();
      return 1;
    case WM_DESTROY:
      On_Destroy();
      return 1;
    case WM_COMMAND:
      On_Command(LOWORD(wParam));
      return 0;
    case WM_CMDWNDCLOSED:
      if (m_menu) EnableMenuItem(m_menu, IDM_BUTTONSETTING, MF_BYCOMMAND | MF_ENABLED);
      return 0;
    case WM_DESIGNWNDCLOSED:
      On_DesignWndClosed();
      return 0;
    case WM_ENVWNDCLOSED:
      On_EnvWndClosed();
      return 0;
    case WM_HOOKEDGEMOVE:
      return On_HookEdgeMove(static_cast<int>(static_cast<LONG_PTR>(wParam)),
                             static_cast<int>(lParam));
    case WM_HOOKF1KEY:
      // Answered at once: the keyboard of the program that has the focus waits for it.
      return App::Setting(IDS_SF1DIS) != 0 ? -1 : 0;
    case WM_RESUMEDEFERRED:
      On_ResumeDeferred();
      return 0;
    default:
      break;
  }
  return CWndBase::WndProc(window, message, wParam, lParam);
}
