// Last page of the set-up wizard: where the first command list comes from.
#include "ImportPage.h"

#include "resource.h"

ImportPage::ImportPage(HINSTANCE instance)
    : WizardPage(instance, IDD_IMPORT, PSP_USEHEADERTITLE | PSP_USEHEADERSUBTITLE,
                 PSWIZB_BACK | PSWIZB_FINISH, "コマンド・リストの設定",
                 "・コマンド・リストの取り込み元を選択して下さい。") {
  UseRadioChoice(IDC_IMPORT_FIRST, IDC_IMPORT_LAST);
}

INT_PTR ImportPage::OnNotify(HWND, const NMHDR* header) {
  if (header->code == PSN_WIZFINISH) m_finished = 1;
  // 0 in the message result: activation and Finish are both accepted.
  return FALSE;
}
