// Second page of the set-up wizard: one of the four design presets.
#pragma once

#include <windows.h>
#include <prsht.h>

#include "resource.h"

// Lifetime: owned by SetupWizard; its dialog lives while the property sheet shows it. The
// dialog procedure finds the object through s_page (there is only one wizard). The pictures are
// the page's: made when its dialog is initialised and deleted when it is destroyed.
class DesignPage {
 public:
  explicit DesignPage(HINSTANCE instance);
  ~DesignPage();
  DesignPage(const DesignPage&) = delete;
  DesignPage& operator=(const DesignPage&) = delete;

  HPROPSHEETPAGE CreatePage();

  // The chosen preset (DesignPreset): 0 until the page's dialog has been destroyed.
  int GetSelection() const { return m_selection; }

 private:
  static INT_PTR CALLBACK DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR OnNotify(HWND dialog, const NMHDR* header);
  // The selection becomes the last checked radio button; called as the dialog goes.
  void ReadSelection(HWND dialog);
  // Each preset's sample panel, painted with the default settings and the preset, into its
  // picture control; FreePictures takes them out of the controls and deletes them.
  void MakePictures(HWND dialog);
  void FreePictures(HWND dialog);

  static DesignPage* s_page;
  HINSTANCE m_instance;
  int m_selection;
  HBITMAP m_pictures[IDC_DESIGN_PICTURE_LAST - IDC_DESIGN_PICTURE_FIRST + 1];
};
