// Runs a command node through the shell: shortcut target, "%InputBox%", working folder, show mode.
#pragma once

#include <windows.h>

namespace cmdlib {
class CCmdNode;
}

namespace toollib {

// Made on the stack around one Exec call; keeps nothing between calls.
class CExecCmd {
 public:
  CExecCmd();
  virtual ~CExecCmd();
  CExecCmd(const CExecCmd&) = delete;
  CExecCmd& operator=(const CExecCmd&) = delete;

  // Runs `node` (any node answering PARM_VALUE, PARM_OPTION, PARM_WORK and PARM_SIZE) with
  // `owner` (may be null) as owner of the input box and of the shell's windows. Answers 0 when
  // the shell accepted the command; -1 after the box " Error ShellExecute" when it did not.
  // The node is read before the input box opens: the box's modal loop may replace the tree.
  int Exec(cmdlib::CCmdNode* node, HWND owner);
};

}  // namespace toollib
