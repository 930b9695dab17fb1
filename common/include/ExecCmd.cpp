// Runs a command node through the shell: shortcut target, "%InputBox%", working folder, show mode.
#include "ExecCmd.h"

#include "CmdConst.h"
#include "CmdNode.h"
#include "ExecText.h"
#include "InputBox.h"
#include "ModuleHelpers.h"

#include <shellapi.h>

#include <string>

static_assert(kShowMinimize == SW_MINIMIZE && kShowMaximized == SW_SHOWMAXIMIZED &&
                  kShowDefault == SW_SHOWDEFAULT,
              "show modes as windows.h numbers them");

namespace toollib {

namespace {

std::string TextOf(const char* text) {
  return text ? text : "";
}

}  // namespace

CExecCmd::CExecCmd() = default;

CExecCmd::~CExecCmd() = default;

int CExecCmd::Exec(cmdlib::CCmdNode* node, HWND owner) {
  if (!node) return -1;
  // Everything is taken from the node before the input box runs its modal loop, in which timers
  // and settings windows may replace (and delete) the tree the node belongs to.
  const std::string value = TextOf(node->GetParmString(PARM_VALUE));
  std::string arguments = TextOf(node->GetParmString(PARM_OPTION));
  std::string folder = TextOf(node->GetParmString(PARM_WORK));
  const int show = ShowModeForSize(node->GetParmInt(PARM_SIZE));

  const std::string file = ResolveLink(value);
  if (HasInputBoxMarker(arguments)) {
    std::string typed;
    {
      CInputBox box(owner);
      typed = box.GetText();
    }
    arguments = ReplaceInputBoxMarker(arguments, typed);
  }
  if (folder.empty()) folder = "C:\\";

  const HINSTANCE result =
      ShellExecuteA(owner, nullptr, file.c_str(), arguments.c_str(), folder.c_str(), show);
  if (reinterpret_cast<INT_PTR>(result) > 32) return 0;
  MessageBoxA(nullptr, " Error ShellExecute", __FILE__, MB_OK | MB_ICONINFORMATION);
  return -1;
}

}  // namespace toollib
