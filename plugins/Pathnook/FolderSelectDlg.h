// The special-folder menu's settings dialog: which folder, and whether icons show.
#pragma once

#include <windows.h>

#include <string>

// Lifetime: made on the stack by CPathnook::Configure around one modal run.
class CFolderSelectDlg {
 public:
  static constexpr int kDialogId = 102;
  static constexpr int kFolderList = 1001;
  static constexpr int kIconCheck = 1002;

  CFolderSelectDlg(HINSTANCE module, HWND owner, const std::string& option,
                   const std::string& work);

  // Runs the dialog; 0 when it was ended with its OK button (Option and Work then hold the new
  // texts), -1 otherwise.
  int Run();
  const std::string& GetOption() const { return m_option; }
  const std::string& GetWork() const { return m_work; }

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInit(HWND dialog);
  void OnOk(HWND dialog);

  HINSTANCE m_module;
  HWND m_owner;
  int m_result;
  std::string m_option;
  std::string m_work;
};
