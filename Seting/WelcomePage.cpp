// First page of the set-up wizard: an exterior page with the read-me.
#include "WelcomePage.h"

#include "ReadMeText.h"
#include "resource.h"

WelcomePage::WelcomePage(HINSTANCE instance)
    : WizardPage(instance, IDD_WELCOME, PSP_HIDEHEADER, PSWIZB_NEXT) {}

void WelcomePage::OnInitDialog(HWND dialog) {
  SetDlgItemTextA(dialog, IDC_README, kReadMeText);
}
