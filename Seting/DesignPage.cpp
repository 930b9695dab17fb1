// Second page of the set-up wizard: one of the four design presets.
#include "DesignPage.h"

#include "resource.h"

// Only forward: the welcome page has nothing to go back to.
DesignPage::DesignPage(HINSTANCE instance)
    : WizardPage(instance, IDD_DESIGN, PSP_USEHEADERTITLE | PSP_USEHEADERSUBTITLE, PSWIZB_NEXT,
                 "デザインの設定", "・初期デザインを選択して下さい。") {
  UseRadioChoice(IDC_DESIGN_FIRST, IDC_DESIGN_LAST);
}

INT_PTR DesignPage::OnCommand(HWND dialog, WPARAM wParam) {
  // A click on a sample panel chooses it, as a click on its radio button does.
  int id = LOWORD(wParam);
  if (HIWORD(wParam) == STN_CLICKED && id >= IDC_DESIGN_PICTURE_FIRST &&
      id <= IDC_DESIGN_PICTURE_LAST) {
    CheckRadioButton(dialog, IDC_DESIGN_FIRST, IDC_DESIGN_LAST,
                     IDC_DESIGN_FIRST + (id - IDC_DESIGN_PICTURE_FIRST));
    return TRUE;
  }
  return FALSE;
}
