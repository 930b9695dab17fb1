// Runs one plug-in button of the command tree from inside a plug-in: a temporary instance of its
// plug-in is made, executed once and released.
#pragma once

#include <windows.h>

namespace cmdlib {
class CCmdNode;
}

namespace toollib {

// Made on the caller's stack around one Exec call; keeps nothing between calls.
class CExecPlugin {
 public:
  CExecPlugin();
  virtual ~CExecPlugin();
  CExecPlugin(const CExecPlugin&) = delete;
  CExecPlugin& operator=(const CExecPlugin&) = delete;

  // Asks `window` (the calling plug-in's own panel) for the module of `node`'s plug-in with
  // WM_GETPLUGINMODULE, makes an instance with Index 0 and the node's UNo, Option and Work,
  // executes it and releases it before returning. 0 when an instance was made and executed
  // (whatever its Execute answered); -1 when the window answers no module or the wrapper cannot
  // be allocated. Whatever modal loop the other plug-in opens runs inside this call.
  int Exec(cmdlib::CCmdNode* node, HWND window);
};

}  // namespace toollib
