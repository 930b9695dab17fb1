// The combo button's settings dialog (see ComboSelectDlg.h).
#include "ComboSelectDlg.h"

#include <vector>

#include "StackpickRes.h"
#include "PathListBox.h"

CComboSelectDlg::CComboSelectDlg(HINSTANCE module, HWND owner, cmdlib::CCmdNode* root,
                                 const std::string& path)
    : m_result(-1), m_selected(path), m_list() {
  m_list.Build(root);
  const INT_PTR ended =
      DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_COMBOSELECT), owner,
                      &ModalDialogProc<CComboSelectDlg>, reinterpret_cast<LPARAM>(this));
  m_result = ended == 0 ? 0 : -1;
}

CComboSelectDlg::~CComboSelectDlg() {}

void CComboSelectDlg::OnInit(HWND dialog) {
  FillPathList(GetDlgItem(dialog, IDC_COMBOLIST), m_list.PathList(), &m_selected);
}

void CComboSelectDlg::OnOK(HWND dialog) {
  const LRESULT selection = SendDlgItemMessageA(dialog, IDC_COMBOLIST, LB_GETCURSEL, 0, 0);
  const std::vector<std::string> paths = m_list.PathList();
  // No selection (a tree without any button gives an empty list): nothing to accept; the dialog
  // stays open until it is cancelled.
  if (selection < 0 || selection >= static_cast<LRESULT>(paths.size())) {
    MessageBeep(MB_OK);
    return;
  }
  m_selected = paths[static_cast<std::size_t>(selection)];
  EndDialog(dialog, 0);
}
