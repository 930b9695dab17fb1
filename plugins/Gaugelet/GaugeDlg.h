// The CPU meter's settings dialog: the style (bar or fire), the foreground and background colours
// and the frame flag, read from and written to the settings text.
#pragma once

#include <windows.h>

#include <string>

#include "MeterLogic.h"

// Dialog resource 102 and its controls.
constexpr int IDD_GAUGE = 102;
constexpr int IDC_GAUGE_FRAME = 1001;
constexpr int IDC_GAUGE_BAR = 1002;
constexpr int IDC_GAUGE_FIRE = 1003;
constexpr int IDC_GAUGE_FOREGROUND = 1004;
constexpr int IDC_GAUGE_BACKGROUND = 1005;
constexpr int IDC_GAUGE_FOREGROUND_SAMPLE = 103;
constexpr int IDC_GAUGE_BACKGROUND_SAMPLE = 104;

// Lifetime: a local object of CGaugelet::Configure; the modal dialog ends before it goes. The
// dialog finds the object through its window's DWLP_USER.
class CGaugeDlg {
 public:
  CGaugeDlg(HINSTANCE module, HWND owner, const std::string& text);
  ~CGaugeDlg();
  CGaugeDlg(const CGaugeDlg&) = delete;
  CGaugeDlg& operator=(const CGaugeDlg&) = delete;

  // Runs the dialog: 0 after OK (the text then holds the new settings), -1 otherwise.
  int Run();
  const std::string& GetText() const { return m_text; }

 private:
  static INT_PTR CALLBACK DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInit(HWND dialog);
  void OnColor(HWND dialog, int id);
  void OnOK(HWND dialog);
  INT_PTR OnCtlColorStatic(HWND control);
  void FreeBrushes();

  HINSTANCE m_module;
  HWND m_owner;
  std::string m_text;
  gaugelet::GaugeSetting m_setting;
  HBRUSH m_foregroundBrush;
  HBRUSH m_backgroundBrush;
};
