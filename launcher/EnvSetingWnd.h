// The behaviour window: four pages (general, sub-panels, mouse, keyboard) over a copy of the
// settings, chosen from an icon list.
#pragma once

#include <windows.h>

#include "ListCtlCstm.h"
#include "SettingsPage.h"
#include "WndBase.h"

class CParm;

// Lifetime: the top window makes it (hidden), shows it and keeps it until it receives
// WM_ENVWNDCLOSED, which this window sends after Update or Cancel (also for WM_CLOSE, Alt+F4); the
// top window then destroys and deletes it inside that send, so nothing of the object is touched
// after it. The pages go in WM_DESTROY, the settings copy with the object.
class CEnvSetingWnd : public baselib::CWndBase {
 public:
  static constexpr const char* kClassName = "TavrinEnv";
  static constexpr int kPageCount = 4;

  CEnvSetingWnd(HWND parent, int x, int y, CParm* settings);
  ~CEnvSetingWnd() override;

  CSettingsPage* GetPage(int index) const {
    return index >= 0 && index < kPageCount ? m_pages[index] : nullptr;
  }

 protected:
  LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void On_Create();
  void On_Destroy();
  void On_SelChange();
  void On_Update();
  void On_Cancel();

  HWND m_owner;
  CParm* m_settings;
  CListCtlCstm m_pageList;
  CSettingsPage* m_pages[kPageCount];
  int m_currentPage;
};

// The pages. Each loads its controls at WM_INITDIALOG and saves them all at Update.
class CEnvSetingWndAll : public CSettingsPage {
 public:
  CEnvSetingWndAll(HWND parent, CParm* settings);
  void Load() override;
  bool Save() override;

 protected:
  bool OnMessage(UINT, WPARAM, LPARAM, INT_PTR*) override { return false; }
};

class CEnvSetingWndSubPanel : public CSettingsPage {
 public:
  CEnvSetingWndSubPanel(HWND parent, CParm* settings);
  void Load() override;
  bool Save() override;

 protected:
  bool OnMessage(UINT, WPARAM, LPARAM, INT_PTR*) override { return false; }
};

class CEnvSetingWndMouseAction : public CSettingsPage {
 public:
  CEnvSetingWndMouseAction(HWND parent, CParm* settings);
  void Load() override;
  bool Save() override;

 protected:
  bool OnMessage(UINT, WPARAM, LPARAM, INT_PTR*) override { return false; }
};

class CEnvSetingWndKeyAction : public CSettingsPage {
 public:
  CEnvSetingWndKeyAction(HWND parent, CParm* settings);
  void Load() override;
  bool Save() override;

 protected:
  bool OnMessage(UINT, WPARAM, LPARAM, INT_PTR*) override { return false; }
};
