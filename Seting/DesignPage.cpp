// Second page of the set-up wizard: one of the four design presets.
#include "DesignPage.h"

#include "WizardPage.h"
#include "resource.h"

DesignPage* DesignPage::s_page = nullptr;

DesignPage::DesignPage(HINSTANCE instance) : m_instance(instance), m_selection(0) {
  s_page = this;
}

DesignPage::~DesignPage() {
  if (s_page == this) s_page = nullptr;
}

HPROPSHEETPAGE DesignPage::CreatePage() {
  return CreateWizardPage(m_instance, IDD_DESIGN, DlgProc,
                          PSP_USEHEADERTITLE | PSP_USEHEADERSUBTITLE, "デザインの設定",
                          "・初期デザインを選択して下さい。");
}

INT_PTR CALLBACK DesignPage::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    DesignPage* self = s_page;
    if (self == nullptr) return FALSE;
    switch (message) {
      case WM_INITDIALOG:
        CheckRadioButton(dialog, IDC_DESIGN_FIRST, IDC_DESIGN_LAST, IDC_DESIGN_FIRST);
        return TRUE;
      case WM_COMMAND: {
        // A click on a sample panel chooses it, as a click on its radio button does.
        int id = LOWORD(wParam);
        if (HIWORD(wParam) == STN_CLICKED && id >= IDC_DESIGN_PICTURE_FIRST &&
            id <= IDC_DESIGN_PICTURE_LAST) {
          CheckRadioButton(dialog, IDC_DESIGN_FIRST, IDC_DESIGN_LAST,
                           IDC_DESIGN_FIRST + (id - IDC_DESIGN_PICTURE_FIRST));
          return TRUE;
        }
        break;
      }
      case WM_NOTIFY:
        return self->OnNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
      case WM_DESTROY:
        self->ReadSelection(dialog);
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

INT_PTR DesignPage::OnNotify(HWND dialog, const NMHDR* header) {
  // Only forward: the welcome page has nothing to go back to.
  if (header != nullptr && header->code == PSN_SETACTIVE) {
    PostMessageA(GetParent(dialog), PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
  }
  return FALSE;
}

void DesignPage::ReadSelection(HWND dialog) {
  m_selection = LastCheckedRadio(dialog, IDC_DESIGN_FIRST, IDC_DESIGN_LAST, m_selection);
}
