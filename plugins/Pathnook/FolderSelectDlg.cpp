// The special-folder menu's settings dialog (see FolderSelectDlg.h).
#include "FolderSelectDlg.h"

#include "FolderKeyTable.h"

CFolderSelectDlg::CFolderSelectDlg(HINSTANCE module, HWND owner, const std::string& option,
                                   const std::string& work)
    : m_module(module), m_owner(owner), m_result(-1), m_option(option), m_work(work) {}

int CFolderSelectDlg::Run() {
  // The call blocks until the dialog ends, so the pointer to this object stays valid for as long
  // as the dialog uses it.
  const INT_PTR ended =
      DialogBoxParamA(m_module, MAKEINTRESOURCEA(kDialogId), m_owner, &CFolderSelectDlg::DialogProc,
                      reinterpret_cast<LPARAM>(this));
  m_result = ended == 0 ? 0 : -1;
  return m_result;
}

INT_PTR CALLBACK CFolderSelectDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  // No exception may pass into the system code that calls this procedure; one thrown while the
  // texts are built ends the dialog as a cancel does.
  try {
    if (message == WM_INITDIALOG) {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      auto* self = reinterpret_cast<CFolderSelectDlg*>(lParam);
      if (self) self->OnInit(dialog);
      return TRUE;
    }
    // Messages that come before WM_INITDIALOG, such as WM_SETFONT, find no pointer stored yet,
    // hence the test of self below.
    auto* self = reinterpret_cast<CFolderSelectDlg*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (message == WM_COMMAND && self) {
      if (wParam == IDOK) {
        self->OnOk(dialog);
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (wParam == IDCANCEL) {
        EndDialog(dialog, -1);
        return TRUE;
      }
    }
  } catch (...) {
    EndDialog(dialog, -1);
  }
  return FALSE;
}

void CFolderSelectDlg::OnInit(HWND dialog) {
  for (int i = 0; i < CFolderKeyTable::kChoices; ++i) {
    SendDlgItemMessageA(dialog, kFolderList, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(CFolderKeyTable::ListText(i).c_str()));
  }
  // The table index selects the right text only while the rows stand in the order they were added,
  // so the list box must not sort.
  SendDlgItemMessageA(dialog, kFolderList, LB_SETCURSEL,
                      static_cast<WPARAM>(CFolderKeyTable::IndexOf(m_option)), 0);
  SendDlgItemMessageA(dialog, kIconCheck, BM_SETCHECK, IsIconOn(m_work) ? BST_CHECKED : 0, 0);
}

void CFolderSelectDlg::OnOk(HWND dialog) {
  const LRESULT row = SendDlgItemMessageA(dialog, kFolderList, LB_GETCURSEL, 0, 0);
  // With no row selected the key becomes empty, which IndexOf reads back as the desktop.
  m_option = row == LB_ERR ? std::string() : CFolderKeyTable::KeyAt(static_cast<int>(row));
  m_work = FlagString(SendDlgItemMessageA(dialog, kIconCheck, BM_GETCHECK, 0, 0) == BST_CHECKED);
}
