// The small dialog that asks what to do with files dropped on a command button: run the command
// with them, add them to the panel as buttons, or nothing.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "DlgBase.h"
#include "DroppedFiles.h"

// Lifetime: made on the stack by the panel that received the drop; the constructor runs the
// dialog modally (owned by the panel's window) and returns when it has ended, after which only
// the result is read. The caller holds an App::CallScope around it: the dialog's loop serves
// every message of the launcher, so a rebuild asked for meanwhile must wait.
class CDropCtlDlg : public baselib::CDlgBase {
 public:
  // Runs dialog IDD_DROPCTL: `name` is the command's name (its button reads "<name>から開く"),
  // `paths` the dropped files in the order the shell gave them.
  CDropCtlDlg(HINSTANCE instance, HWND owner, const std::string& name,
              const std::vector<std::string>& paths);

  // DROP_OPEN, DROP_ADDBUTTON or DROP_CANCEL. Only the three buttons change it (Esc and the close
  // box arrive as the cancel button); a dialog that could not be shown, or ended any other way,
  // leaves DROP_CANCEL.
  int GetResult() const { return m_result; }

 protected:
  INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnInitDialog(HWND dialog);
  void Finish(HWND dialog, int result);

  int m_result;
  std::vector<std::string> m_paths;
  std::string m_label;
};
