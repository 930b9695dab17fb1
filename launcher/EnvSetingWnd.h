// The behaviour window: four pages (general, sub-panels, mouse, keyboard) over a copy of the
// settings, chosen from an icon list.
#pragma once

#include <windows.h>

#include "SettingsPage.h"
#include "SettingsWnd.h"

class CParm;

// Lifetime: see CSettingsWnd; the closing message is WM_ENVWNDCLOSED. The settings copy goes with
// the object.
class CEnvSetingWnd : public CSettingsWnd {
 public:
  static constexpr const char* kClassName = "TavrinEnv";

  CEnvSetingWnd(HWND parent, int x, int y, CParm* settings);
  ~CEnvSetingWnd() override;

 protected:
  LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void On_Create();
  void On_Destroy();

  CParm* m_settings;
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
