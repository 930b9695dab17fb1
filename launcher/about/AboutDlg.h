// The version dialog: the launcher's version, the processor, the Windows version, the memory
// status and the installed plug-ins in one read-only text, and a button to the plug-in page.
#pragma once

#include <windows.h>

#include <string>

#include "DlgBase.h"

// Lifetime: made on the stack by the top window; the constructor runs the dialog modally and
// returns when it has ended.
class CAboutDlg : public baselib::CDlgBase {
 public:
  CAboutDlg(HINSTANCE instance, HWND parent);

  static std::string GetVersionString();
  static std::string GetOSVersionString();
  static std::string GetMemoryStatusString();
  static std::string GetPluginListString();

 protected:
  INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnInitDialog(HWND dialog);
  // Whether a cancel command from `control` is a click on "Pluginの取得" rather than Esc.
  static bool IsPluginButtonClick(HWND dialog, HWND control);
  void OpenPluginPage();
};
