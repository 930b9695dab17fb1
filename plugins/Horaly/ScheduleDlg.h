// The schedule settings dialog: six rows of month, day, hour, minute and weekday lists with a
// command path each, and the list of all buttons of the tree being edited to take paths from.
#pragma once

#include <windows.h>

#include <string>

#include "CmdListIterator.h"
#include "ModalDialogProc.h"
#include "ScheduleRules.h"

class CScheduleSetting;

namespace cmdlib {
class CCmdNode;
}

// Lifetime: on Configure's stack; the constructor runs the dialog modally and returns when it is
// closed, after which the rows are read. The iterator points into the owner's copy of the tree,
// which stays unchanged while the dialog is open.
class CScheduleDlg {
 public:
  static constexpr int kRows = 6;

  // Runs dialog 130 of `module` owned by `owner`, offering the buttons of `root`, with the rows
  // stored in `settings`.
  CScheduleDlg(HINSTANCE module, HWND owner, cmdlib::CCmdNode* root,
               const CScheduleSetting& settings);
  virtual ~CScheduleDlg();
  CScheduleDlg(const CScheduleDlg&) = delete;
  CScheduleDlg& operator=(const CScheduleDlg&) = delete;

  // 0 accepted, -1 cancelled or not shown.
  int GetResult() const { return m_result; }
  // Row `row`'s schedule text as the lists were accepted ("" for a row above 5). A row whose
  // stored text was too long to be taken keeps that text unless the user changed the row.
  std::string FormatSchedule(int row) const;
  // Row `row`'s command path, TAB-joined ("" for a row above 5).
  std::string GetRowPath(int row) const;

 private:
  friend INT_PTR CALLBACK ModalDialogProc<CScheduleDlg>(HWND, UINT, WPARAM, LPARAM);

  // The lists' contents: "*" and then the numbers first..last.
  struct Row {
    horaly::ScheduleFields stored;  // as parsed when the dialog opens
    bool refused = false;           // the stored schedule was too long to be taken
    std::string storedText;         // kept for a refused row
    bool pathSet = false;           // a Set button put a path into the row
    int month = -1, day = -1, hour = -1, minute = -1, weekday = -1;  // accepted list indices
    std::string path;
  };

  void OnInit(HWND dialog);
  // A row's Set button.
  INT_PTR OnCommand(HWND dialog, WPARAM wParam);
  void OnSet(HWND dialog, int row);
  void OnOK(HWND dialog);

  int m_result;
  CCmdListIterator m_list;
  Row m_rows[kRows];
};
