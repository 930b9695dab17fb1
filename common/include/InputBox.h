// The modal one-line box "Input Parm" that supplies the text for "%InputBox%" in a command.
#pragma once

#include <windows.h>

#include <string>

// Lifetime: made on the stack of CExecCmd::Exec. The constructor shows the box and returns when
// the user has closed it with Enter; the object outlives the box window, and the destructor
// cleans up only if the window is somehow still there.
//
// The box has no buttons and no close box: Enter is the only way out (Escape does nothing).
// It hands back at most kMaxPathLength characters (UTF-16 units), the most a path takes: Enter
// with a longer text shows a box that says so and leaves the text for the user to shorten.
// Its template is built in memory, and the object is found through the window property
// "CPP_CLASS".
class CInputBox {
 public:
  static constexpr int kEditId = 399;

  explicit CInputBox(HWND owner);
  ~CInputBox();
  CInputBox(const CInputBox&) = delete;
  CInputBox& operator=(const CInputBox&) = delete;

  // The text entered; empty when nothing was typed or the box could not be shown.
  std::string GetText() const { return m_text; }

  static INT_PTR CALLBACK StaticDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Binds the object to `dialog` (false for a null handle): sets "CPP_CLASS" and, when the
  // dialog's procedure is another one, puts StaticDlgProc in its place and keeps the other.
  bool Attach(HWND dialog);
  INT_PTR DlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // Undoes Attach: the replaced procedure back, the property removed.
  void Detach();

  HWND m_edit;
  std::string m_text;
  HWND m_owner;
  HWND m_dialog;
  DLGPROC m_previous;
};
