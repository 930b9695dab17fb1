// Last page of the set-up wizard: where the first command list comes from.
#include "ImportPage.h"

#include "WizardPage.h"
#include "resource.h"

ImportPage* ImportPage::s_page = nullptr;

ImportPage::ImportPage(HINSTANCE instance) : m_instance(instance), m_selection(0), m_finished(0) {
  s_page = this;
}

ImportPage::~ImportPage() {
  if (s_page == this) s_page = nullptr;
}

HPROPSHEETPAGE ImportPage::CreatePage() {
  return CreateWizardPage(m_instance, IDD_IMPORT, DlgProc,
                          PSP_USEHEADERTITLE | PSP_USEHEADERSUBTITLE, "コマンド・リストの設定",
                          "・コマンド・リストの取り込み元を選択して下さい。");
}

INT_PTR CALLBACK ImportPage::DlgProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  try {
    ImportPage* self = s_page;
    if (self == nullptr) return FALSE;
    switch (message) {
      case WM_INITDIALOG:
        CheckRadioButton(dialog, IDC_IMPORT_FIRST, IDC_IMPORT_LAST, IDC_IMPORT_FIRST);
        return TRUE;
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

INT_PTR ImportPage::OnNotify(HWND dialog, const NMHDR* header) {
  if (header == nullptr) return FALSE;
  switch (header->code) {
    case PSN_SETACTIVE:
      PostMessageA(GetParent(dialog), PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
      break;
    case PSN_WIZFINISH:
      m_finished = 1;
      break;
  }
  // 0 in the message result: activation and Finish are both accepted.
  return FALSE;
}

void ImportPage::ReadSelection(HWND dialog) {
  m_selection = LastCheckedRadio(dialog, IDC_IMPORT_FIRST, IDC_IMPORT_LAST, m_selection);
}
