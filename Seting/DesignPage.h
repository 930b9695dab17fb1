// Second page of the set-up wizard: one of the four design presets.
#pragma once

#include "WizardPage.h"

// Lifetime: as every wizard page (WizardPage.h). GetSelection() is the chosen preset
// (DesignPreset).
class DesignPage : public WizardPage {
 public:
  explicit DesignPage(HINSTANCE instance);

 private:
  INT_PTR OnCommand(HWND dialog, WPARAM wParam) override;
};
