// First page of the set-up wizard: an exterior page with the read-me.
#pragma once

#include "WizardPage.h"

// Lifetime: as every wizard page (WizardPage.h).
class WelcomePage : public WizardPage {
 public:
  explicit WelcomePage(HINSTANCE instance);

 private:
  void OnInitDialog(HWND dialog) override;
};
