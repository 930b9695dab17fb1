// The combo button's settings dialog: every path of the tree being edited, one to choose.
#pragma once

#include <windows.h>

#include <string>

#include "CmdListIterator.h"
#include "ModalDialogProc.h"

namespace cmdlib {
class CCmdNode;
}

// Lifetime: on Configure's stack; the constructor runs the dialog modally and returns when it is
// closed. The iterator points into the owner's copy of the tree, which stays unchanged while the
// dialog is open.
class CComboSelectDlg {
 public:
  // Runs dialog 102 of `module` owned by `owner` over `root`, with `path` selected when present.
  CComboSelectDlg(HINSTANCE module, HWND owner, cmdlib::CCmdNode* root, const std::string& path);
  virtual ~CComboSelectDlg();
  CComboSelectDlg(const CComboSelectDlg&) = delete;
  CComboSelectDlg& operator=(const CComboSelectDlg&) = delete;

  // 0 accepted, -1 cancelled or not shown.
  int GetResult() const { return m_result; }
  const std::string& GetSelectedPath() const { return m_selected; }

 private:
  friend INT_PTR CALLBACK ModalDialogProc<CComboSelectDlg>(HWND, UINT, WPARAM, LPARAM);

  void OnInit(HWND dialog);
  void OnOK(HWND dialog);
  // The dialog has no buttons but OK and Cancel.
  INT_PTR OnCommand(HWND, WPARAM) { return FALSE; }

  int m_result;
  std::string m_selected;
  CCmdListIterator m_list;
};
