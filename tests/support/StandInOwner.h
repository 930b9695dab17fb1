// Test stand-ins for the windows a tree-walking plug-in talks to: an owner that answers
// WM_GETROOTNODE with a fixture tree (as the button-settings window answers with its copy), and a
// script of steps run on this thread's timer inside a plug-in's modal dialog.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace cmdlib {
class CCmdNode;
}

namespace testsupport {

// A hidden popup window answering WM_GETROOTNODE with `Tree()` (null: no tree) and
// WM_GETPLUGINMODULE with 0; it counts both questions.
class StandInOwner {
 public:
  StandInOwner();
  ~StandInOwner();
  StandInOwner(const StandInOwner&) = delete;
  StandInOwner& operator=(const StandInOwner&) = delete;

  HWND Handle() const { return m_window; }
  void SetTree(cmdlib::CCmdNode* tree) { m_tree = tree; }
  int RootAsks() const { return m_rootAsks; }
  int ModuleAsks() const { return m_moduleAsks; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_window;
  cmdlib::CCmdNode* m_tree;
  int m_rootAsks;
  int m_moduleAsks;
};

// Runs `steps` one after another from a thread timer of this thread, so they run inside whatever
// modal loop the thread is in while `body` runs. A step answers true when it is done, false to be
// tried again at the next tick. After `timeoutMs` every dialog of this process still shown is
// cancelled, so a broken dialog cannot hang the test. Answers whether every step was done.
bool RunWithSteps(const std::function<void()>& body, std::vector<std::function<bool()>> steps,
                  DWORD timeoutMs = 15000);

// The visible dialog of this process with this caption; null when there is none.
HWND FindDialog(const char* caption);

}  // namespace testsupport
