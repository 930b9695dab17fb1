// The behaviour window: four pages (general, sub-panels, mouse, keyboard) over a copy of the
// settings, chosen from an icon list.
#pragma once

#include <windows.h>

#include <cstddef>

#include "SettingsPage.h"
#include "SettingsPages.h"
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

  CParm* m_settings;
};

// A page of the window. Each loads its controls at WM_INITDIALOG and saves them all at Update;
// its check boxes load and save by its table, and a page with more controls adds to both.
class CEnvSetingPage : public CSettingsPage {
 public:
  void Load() override;
  bool Save() override;

 protected:
  template <std::size_t kCount>
  CEnvSetingPage(HWND parent, int templateId, CParm* settings,
                 const launcherlogic::CheckBinding (&checks)[kCount])
      : CSettingsPage(parent, templateId, settings), m_checks(checks), m_checkCount(kCount) {}

 private:
  const launcherlogic::CheckBinding* m_checks;
  std::size_t m_checkCount;
};

class CEnvSetingWndAll : public CEnvSetingPage {
 public:
  CEnvSetingWndAll(HWND parent, CParm* settings);
  void Load() override;
  bool Save() override;
};

class CEnvSetingWndSubPanel : public CEnvSetingPage {
 public:
  CEnvSetingWndSubPanel(HWND parent, CParm* settings);
};

class CEnvSetingWndMouseAction : public CEnvSetingPage {
 public:
  CEnvSetingWndMouseAction(HWND parent, CParm* settings);
  void Load() override;
  bool Save() override;
};

class CEnvSetingWndKeyAction : public CEnvSetingPage {
 public:
  CEnvSetingWndKeyAction(HWND parent, CParm* settings);
};
