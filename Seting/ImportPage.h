// Last page of the set-up wizard: where the first command list comes from.
#pragma once

#include "WizardPage.h"

// Lifetime: as every wizard page (WizardPage.h). GetSelection() is the chosen importer:
// 0 desktop, 1 Start menu, 2 Start menu with all users' entries.
class ImportPage : public WizardPage {
 public:
  explicit ImportPage(HINSTANCE instance);

  // 1 once the user pressed Finish.
  int IsFinished() const { return m_finished; }

 private:
  INT_PTR OnNotify(HWND dialog, const NMHDR* header) override;

  int m_finished = 0;
};
