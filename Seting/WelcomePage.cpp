// First page of the set-up wizard: an exterior page with the read-me.
#include "WelcomePage.h"

#include "ReadMeText.h"
#include "WizardPage.h"
#include "resource.h"

WelcomePage* WelcomePage::s_page = nullptr;

WelcomePage::WelcomePage(HINSTANCE instance) : m_instance(instance) {
  s_page = this;
}

WelcomePage::~WelcomePage() {
  if (s_page == this) s_page = nullptr;
}

HPROPSHEETPAGE WelcomePage::CreatePage() {
  return CreateWizardPage(m_instance, IDD_WELCOME, DlgProc, PSP_HIDEHEADER);
}

INT_PTR CALLBACK WelcomePage::DlgProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  try {
    WelcomePage* self = s_page;
    if (self == nullptr) return FALSE;
    switch (message) {
      case WM_INITDIALOG:
        SetDlgItemTextA(dialog, IDC_README, kReadMeText);
        return TRUE;
      case WM_NOTIFY:
        return self->OnNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    }
  } catch (...) {
  }
  return FALSE;
}

INT_PTR WelcomePage::OnNotify(HWND dialog, const NMHDR* header) {
  if (header != nullptr && header->code == PSN_SETACTIVE) {
    PostMessageA(GetParent(dialog), PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
  }
  return FALSE;
}
