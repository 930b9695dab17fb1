// Second page of the set-up wizard: one of the four design presets, each shown as the launcher
// paints it (the pictures are resources painted by the launcher's panel painting).
#pragma once

#include "WizardPage.h"
#include "resource.h"

// Lifetime: as every wizard page (WizardPage.h). GetSelection() is the chosen preset
// (DesignPreset). The pictures are the page's: made when its dialog is initialised and deleted
// when it is destroyed (or with the page, should the dialog never go).
class DesignPage : public WizardPage {
 public:
  explicit DesignPage(HINSTANCE instance);
  ~DesignPage() override;

 private:
  void OnInitDialog(HWND dialog) override;
  INT_PTR OnCommand(HWND dialog, WPARAM wParam) override;
  void OnDestroy(HWND dialog) override;
  // Each preset's picture resource into its picture control, centred in the control's box;
  // FreePictures takes them out of the controls and deletes them.
  void MakePictures(HWND dialog);
  void FreePictures(HWND dialog);

  HBITMAP m_pictures[IDC_DESIGN_PICTURE_LAST - IDC_DESIGN_PICTURE_FIRST + 1];
};
