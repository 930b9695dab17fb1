// Test stand-ins for the windows a tree-walking plug-in talks to (see StandInOwner.h).
#include "StandInOwner.h"

#include <string>

#include "PluginConst.h"

namespace testsupport {

namespace {

const char kClassName[] = "TavrinTestStandInOwner";

struct StepRun {
  std::vector<std::function<bool()>> steps;
  std::size_t next = 0;
  DWORD deadline = 0;
  bool timedOut = false;
};
// A thread timer's callback receives no pointer of the caller's, so the running script is reached
// through this global. It is null whenever RunWithSteps is not running.
StepRun* g_run = nullptr;

BOOL CALLBACK CancelDialog(HWND window, LPARAM) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[32] = "";
  GetClassNameA(window, className, sizeof className);
  // "#32770" is the window class of the system's dialog boxes; windows of other processes and
  // hidden ones are passed over.
  if (process == GetCurrentProcessId() && std::string(className) == "#32770" &&
      IsWindowVisible(window)) {
    // Posted rather than sent, so the enumeration does not wait for the dialog to act on it.
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  }
  return TRUE;
}

void CALLBACK StepTimer(HWND, UINT, UINT_PTR, DWORD) {
  StepRun* run = g_run;
  if (run == nullptr) return;
  // Checked before the one-step guard, so a box opened by a step that never returns is still
  // cancelled. Each later tick cancels again, which also closes a dialog that was underneath or
  // opened afterwards.
  if (GetTickCount() > run->deadline) {
    run->timedOut = true;
    EnumWindows(&CancelDialog, 0);
    return;
  }
  // A step may open a box of its own, inside which this timer runs again: one step at a time.
  static bool inStep = false;
  if (inStep || run->next >= run->steps.size()) return;
  inStep = true;
  // A step answering false leaves `next` where it is and is called again at the following tick,
  // about 50 ms later.
  if (run->steps[run->next]()) ++run->next;
  inStep = false;
}

BOOL CALLBACK FindCaption(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<std::pair<const char*, HWND>*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  if (std::string(text) == search->first) {
    search->second = window;
    // FALSE ends the enumeration, so the first match is the one reported.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

StandInOwner::StandInOwner() : m_window(nullptr), m_tree(nullptr), m_rootAsks(0), m_moduleAsks(0) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = &StandInOwner::WindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClassName;
  // Fails for a second owner in the same process because the class already exists; the window is
  // then made from the earlier registration.
  RegisterClassA(&windowClass);
  m_window = CreateWindowExA(0, kClassName, "stand-in owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                             nullptr, GetModuleHandleA(nullptr), this);
}

StandInOwner::~StandInOwner() {
  if (m_window) DestroyWindow(m_window);
}

LRESULT CALLBACK StandInOwner::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The constructor's `this` arrives here and is kept with the window. The message still goes on
  // to DefWindowProcA, whose answer lets the creation continue; anything handled before this finds
  // a null `self`.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<StandInOwner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self != nullptr && message == WM_GETROOTNODE) {
    ++self->m_rootAsks;
    return reinterpret_cast<LRESULT>(self->m_tree);
  }
  if (self != nullptr && message == WM_GETPLUGINMODULE) {
    ++self->m_moduleAsks;
    return 0;
  }
  if (message == WM_NCDESTROY) SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  return DefWindowProcA(window, message, wParam, lParam);
}

bool RunWithSteps(const std::function<void()>& body, std::vector<std::function<bool()>> steps,
                  DWORD timeoutMs) {
  StepRun run;
  run.steps = std::move(steps);
  run.deadline = GetTickCount() + timeoutMs;
  g_run = &run;
  // Without a window the requested id is ignored, so the returned one must be kept for KillTimer.
  // The callback runs only when this thread dispatches messages: a body that never does so runs no
  // step.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &StepTimer);
  body();
  KillTimer(nullptr, timer);
  g_run = nullptr;
  // A body that returns early with steps left counts as failure, even within the time limit.
  return !run.timedOut && run.next == run.steps.size();
}

HWND FindDialog(const char* caption) {
  std::pair<const char*, HWND> search(caption, nullptr);
  EnumWindows(&FindCaption, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

}  // namespace testsupport
