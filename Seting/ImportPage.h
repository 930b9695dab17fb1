// Last page of the set-up wizard: where the first command list comes from.
#pragma once

#include <windows.h>
#include <prsht.h>

// Lifetime: owned by SetupWizard; its dialog lives while the property sheet shows it. The
// dialog procedure finds the object through s_page (there is only one wizard).
class ImportPage {
 public:
  explicit ImportPage(HINSTANCE instance);
  ~ImportPage();
  ImportPage(const ImportPage&) = delete;
  ImportPage& operator=(const ImportPage&) = delete;

  HPROPSHEETPAGE CreatePage();

  // The chosen importer: 0 desktop, 1 Start menu, 2 Start menu with all users' entries.
  int GetSelection() const { return m_selection; }
  // 1 once the user pressed Finish.
  int IsFinished() const { return m_finished; }

 private:
  static INT_PTR CALLBACK DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR OnNotify(HWND dialog, const NMHDR* header);
  void ReadSelection(HWND dialog);

  static ImportPage* s_page;
  HINSTANCE m_instance;
  int m_selection;
  int m_finished;
};
