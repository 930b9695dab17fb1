// First page of the set-up wizard: an exterior page with the read-me.
#pragma once

#include <windows.h>
#include <prsht.h>

// Lifetime: owned by SetupWizard; its dialog lives while the property sheet shows it. The
// dialog procedure finds the object through s_page (there is only one wizard).
class WelcomePage {
 public:
  explicit WelcomePage(HINSTANCE instance);
  ~WelcomePage();
  WelcomePage(const WelcomePage&) = delete;
  WelcomePage& operator=(const WelcomePage&) = delete;

  // The property-sheet page for the sheet (null on failure); the sheet destroys it.
  HPROPSHEETPAGE CreatePage();

 private:
  static INT_PTR CALLBACK DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR OnNotify(HWND dialog, const NMHDR* header);

  static WelcomePage* s_page;
  HINSTANCE m_instance;
};
