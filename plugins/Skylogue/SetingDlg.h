// The weather button's settings dialog: the station from the station list and the items shown.
#pragma once

#include <windows.h>

#include <string>

// Lifetime: on the stack of Configure for the dialog's modal run; the dialog procedure finds the
// object through the dialog's user data, set at WM_INITDIALOG.
class CSetingDlg {
 public:
  CSetingDlg(HINSTANCE module, HWND owner, const std::string& option, const std::string& work);

  // Runs dialog 102 modally: 0 after its OK button (Option and Work then hold the new texts), -1
  // after cancel or when the dialog could not be shown.
  int Run();

  const std::string& GetOption() const { return m_option; }
  const std::string& GetWork() const { return m_work; }

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void OnOk(HWND dialog);

  HINSTANCE m_module;
  HWND m_owner;
  int m_result;
  std::string m_option;
  std::string m_work;
};
