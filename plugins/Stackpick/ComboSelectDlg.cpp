// The combo button's settings dialog (see ComboSelectDlg.h).
#include "ComboSelectDlg.h"

#include <vector>

#include "StackpickRes.h"
#include "TabToSlash.h"

CComboSelectDlg::CComboSelectDlg(HINSTANCE module, HWND owner, cmdlib::CCmdNode* root,
                                 const std::string& path)
    : m_result(-1), m_selected(path), m_list() {
  m_list.Build(root);
  const INT_PTR ended =
      DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_COMBOSELECT), owner,
                      &CComboSelectDlg::StaticDlgProc, reinterpret_cast<LPARAM>(this));
  m_result = ended == 0 ? 0 : -1;
}

CComboSelectDlg::~CComboSelectDlg() {}

INT_PTR CALLBACK CComboSelectDlg::StaticDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  try {
    if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    auto* self = reinterpret_cast<CComboSelectDlg*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (self == nullptr) return FALSE;
    return self->DlgProc(dialog, message, wParam);
  } catch (...) {
    // No exception leaves the procedure: a dialog that cannot go on is ended unaccepted.
    EndDialog(dialog, -1);
    return TRUE;
  }
}

INT_PTR CComboSelectDlg::DlgProc(HWND dialog, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(dialog);
      return TRUE;
    case WM_COMMAND:
      // The whole wParam: only the buttons' clicks.
      if (wParam == IDOK) {
        OnOK(dialog);
        return TRUE;
      }
      if (wParam == IDCANCEL) {
        EndDialog(dialog, -1);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

void CComboSelectDlg::OnInit(HWND dialog) {
  HWND listBox = GetDlgItem(dialog, IDC_COMBOLIST);
  const std::vector<std::string> paths = m_list.PathList();
  int select = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    SendMessageA(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TabToSlash(paths[i]).c_str()));
    if (paths[i] == m_selected) select = static_cast<int>(i);
  }
  SendMessageA(listBox, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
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
