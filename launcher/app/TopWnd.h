// The launcher's hidden top window: owner of the root panel, the tray icon, the popup menu, the
// settings windows and the bitmaps; receiver of the tray, menu, hook and "closed" messages; home
// of the one-second timer.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include "IconCache.h"
#include "IdleClock.h"
#include "WndBase.h"

#include <vector>

class CBmpFile;
class CDirPanel;
class CToolTip;
namespace cmdlib {
class CCmdDir;
class CCmdNode;
}  // namespace cmdlib

// Lifetime: App::Init makes the one object (g_TopWnd) and App::Exit deletes it after the message
// loop. Its window is destroyed by the exit command or, after WM_ENDSESSION, by App::Exit.
// On_Destroy may run twice (WM_ENDSESSION, then WM_DESTROY): each of its steps is done once, and
// the steps that tear down windows wait while an App::CallScope is open.
//
// The root panel exists from Init to On_Destroy, except inside a rebuild between DestroyPanels
// and CreateRootPanel; everything that reaches it (timer, menu, hook messages) checks first.
class CTopWnd : public baselib::CWndBase {
 public:
  static constexpr const char* kClassName = "Tavrin";
  static constexpr const char* kTrayMessageName = "TvBarDlgMessage";

  // Registers "TvBarDlgMessage" and creates the hidden window (null handle on failure).
  CTopWnd();
  ~CTopWnd() override;

  // The rest of start-up: root panel, menu, tool tip, tray icon, hooks, timer. A failure to
  // install the hooks ends the program through the "Tavrin Exception" box, exit code 2.
  void Init();
  // Builds the root panel over App::GetRoot (the argument is always that root).
  void CreateRootPanel(cmdlib::CCmdDir* root);
  // Destroys and deletes the root panel (and with it every sub-panel, button and plug-in
  // instance) and the tool tip window. Only App's rebuild calls it, then CreateRootPanel.
  void DestroyPanels();

  // The popup menu for a panel at the screen point (x, y); "連動パネル" is offered for a
  // sub-panel (captionSize 0) and checked when `node` is linked. Runs a menu loop.
  void ShowPanelMenu(int x, int y, int captionSize, cmdlib::CCmdNode* node);
  void ShowTooltip(const char* text, int x, int y);
  void HideTooltip();

  // The bitmaps of the design settings, loaded on first use; null when there is none.
  CBmpFile* GetPanelBitmap();
  CBmpFile* GetCaptionBitmap();
  // Replace the bitmap from the current settings.
  void LoadPanelBitmap();
  void LoadCaptionBitmap();

  // Hot screen edges and idle actions. SetupHotEdges builds the zones the settings switch on for
  // the current screen size and points the hook library at this window; On_HookEdgeMove sends the
  // root panel its restore request for a move into a zone and re-arms the idle clock; ArmIdle
  // restarts the idle clock for the idle actions that are on; IdleCheck (every second) closes the
  // root panel's sub-panels and shrinks it or makes it translucent once the set time has passed.
  void SetupHotEdges();
  LRESULT On_HookEdgeMove(int x, int y);
  void ArmIdle();
  void IdleCheck();
  // Zone `slot` (0 to 7) as last built, and the idle clock.
  const RECT& GetHotEdge(int slot) const { return m_hotEdges[slot]; }
  const launcherlogic::CIdleClock& GetIdleClock() const { return m_idle; }

  // Before a fatal exit: stops the timer and removes the tray icon, so that neither outlives
  // the process nor runs while the error box is open.
  void PrepareFatalExit();
  void RemoveTrayIcon();

  // The button pictures shared by the panels; emptied when they are rebuilt.
  CIconCache& GetIconCache() { return m_iconCache; }

  CDirPanel* GetRootPanel() const { return m_rootPanel; }
  UINT GetTrayMessage() const { return m_trayMessage; }
  HMENU GetMenu() const { return m_menu; }
  bool IsTrayIconAdded() const { return m_trayAdded; }

  static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);

 protected:
  LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void BuildMenu();
  void AddTrayIcon();
  void On_TrayNotify(WPARAM wParam, LPARAM lParam);
  // Tracks the popup menu at (x, y) as a call that a rebuild or an exit waits for.
  void TrackMenu(int x, int y);
  void SaveRootPos();
  void On_Command(int command);
  void OpenButtonSettings();
  void OpenEnvSettings();
  void OpenDesignSettings();
  void On_EnvWndClosed();
  void On_DesignWndClosed();
  void ShowVersion();
  void ShowHelp();
  void ToggleLinked();
  void Exit();
  void On_ResumeDeferred();
  void On_EndSession();
  void On_Destroy();
  // Replaces `bitmap` from the file named by the text setting `settingId`.
  void ReloadBitmap(int settingId, CBmpFile*& bitmap, bool& loaded);
  void FreeRetiredBitmaps();
  void FreeBitmaps();
  // Tears down the panels, the settings windows, the tool tip and the menu.
  void ReleaseWindows();
  // Destroys and deletes the root panel with every sub-panel, and forgets the menu's node.
  void DestroyRootPanel();
  // Kills the one-second timer once it runs.
  void StopTimer();
  // Makes the tool tip window from the live settings when there is none.
  void CreateToolTip();
  // Destroys and deletes one owned window object, clearing the pointer.
  template <typename Window>
  static void DestroyOwned(Window*& window) {
    if (!window) return;
    window->Destroy();
    delete window;
    window = nullptr;
  }

  // Owned windows. The two modeless settings windows are held by their base: the top window
  // creates, destroys and deletes them and calls nothing else of theirs.
  CToolTip* m_toolTip;
  CDirPanel* m_rootPanel;
  baselib::CWndBase* m_designWnd;
  baselib::CWndBase* m_envWnd;
  HMENU m_menu;
  NOTIFYICONDATAA m_tray;
  UINT m_trayMessage;
  CBmpFile* m_panelBitmap;
  CBmpFile* m_captionBitmap;
  bool m_panelBitmapLoaded;
  bool m_captionBitmapLoaded;
  // Replaced bitmaps that panels built before the replacement may still paint with; freed with
  // those panels.
  std::vector<CBmpFile*> m_retiredBitmaps;

  // Hot edges (screen coordinates, in slot order; an empty rectangle for a zone that is off) and
  // the idle clock with its pending actions.
  launcherlogic::CIdleClock m_idle;
  RECT m_hotEdges[8];

  CIconCache m_iconCache;

  UINT_PTR m_timerId;
  cmdlib::CCmdNode* m_menuNode;

  bool m_trayAdded;
  bool m_exitPending;
  bool m_saved;
  bool m_sessionEnding;
  bool m_hookEnded;
  bool m_quitPosted;
};
