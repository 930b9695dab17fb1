// Benchmark-only hook library: loaded into the launcher by a WH_GETMESSAGE hook on its window
// thread, it turns the trigger message into a measured click on a panel button of the root panel:
// the time from the press to the moment the sub-panel it opens is visible and painted, taken in
// the launcher's own process with the launcher's own message handling in between. For the
// yardstick it shows and paints a plain window of a given size the same way. Hooked into any
// program, it reads the processor time that program's process has used.
#include <windows.h>

#include <windowsx.h>

#include <vector>

#include "BenchProcess.h"
#include "PanelProbeProtocol.h"

namespace {

using bench::Now;

// The panel message that closes a panel's linked sub-panels.
constexpr UINT kHideChildPanels = 5734;

struct OwnedSearch {
  HWND owner;
  std::vector<HWND> visible;
};

BOOL CALLBACK CollectVisibleOwned(HWND window, LPARAM parameter) {
  OwnedSearch* search = reinterpret_cast<OwnedSearch*>(parameter);
  if (GetWindow(window, GW_OWNER) == search->owner && IsWindowVisible(window)) {
    search->visible.push_back(window);
  }
  return TRUE;
}

std::vector<HWND> VisibleOwnedBy(HWND owner) {
  OwnedSearch search = {owner, {}};
  EnumThreadWindows(GetCurrentThreadId(), &CollectVisibleOwned, reinterpret_cast<LPARAM>(&search));
  return search.visible;
}

bool Contains(const std::vector<HWND>& windows, HWND window) {
  for (HWND w : windows) {
    if (w == window) return true;
  }
  return false;
}

// Serves the thread's messages until `done` holds; false after five seconds.
template <typename Done>
bool ServeUntil(Done done) {
  const double start = Now();
  while (!done()) {
    if (Now() - start > 5000) return false;
    MSG message;
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
  }
  return true;
}

bool Painted(HWND window) {
  return IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE);
}

double OpenSubPanel(HWND root, LPARAM point) {
  // The sub-panel opened last is closed first, outside the measure: under Wine hiding a window
  // can wait up to seconds for the X server, which says nothing about building a panel.
  SendMessageA(root, kHideChildPanels, 0, 0);
  const double settle = Now();
  ServeUntil([&] { return Now() - settle > 100; });
  const std::vector<HWND> before = VisibleOwnedBy(root);
  HWND opened = nullptr;
  const double start = Now();
  SendMessageA(root, WM_NCLBUTTONDOWN, HTCAPTION, point);
  SendMessageA(root, WM_NCLBUTTONUP, HTCAPTION, point);
  const bool done = ServeUntil([&] {
    if (!opened) {
      for (HWND window : VisibleOwnedBy(root)) {
        if (!Contains(before, window)) opened = window;
      }
    }
    return opened && Painted(opened);
  });
  return done ? Now() - start : -1;
}

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

double PlainWindow(int width, int height) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = PlainProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = "TavrinBenchPlainWindow";
  RegisterClassA(&windowClass);
  const double start = Now();
  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, windowClass.lpszClassName, "", WS_POPUP, 200, 10,
                                width, height, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!window) return -1;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  const bool done = ServeUntil([&] { return Painted(window); });
  const double elapsed = Now() - start;
  DestroyWindow(window);
  return done ? elapsed : -1;
}

double ProcessorTime() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
  const auto value = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime) /
           10000.0;
  };
  return value(kernel) + value(user);
}

void Report(double milliseconds) {
  HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, panelprobe::kResultName);
  if (!mapping) return;
  auto* result = static_cast<panelprobe::Result*>(
      MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(panelprobe::Result)));
  if (result) {
    result->milliseconds = milliseconds;
    InterlockedIncrement(&result->done);
    UnmapViewOfFile(result);
  }
  CloseHandle(mapping);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    PanelProbeGetMsgProc(int code, WPARAM wParam, LPARAM lParam) {
  static const UINT trigger = RegisterWindowMessageA(panelprobe::kTriggerMessage);
  MSG* message = reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && message && trigger != 0 &&
      message->message == trigger) {
    const MSG request = *message;
    // The trigger itself goes on to the panel as a message it does not know.
    message->message = WM_NULL;
    if (request.wParam == panelprobe::kOpenSubPanel) {
      Report(OpenSubPanel(request.hwnd, request.lParam));
    } else if (request.wParam == panelprobe::kPlainWindow) {
      Report(PlainWindow(GET_X_LPARAM(request.lParam), GET_Y_LPARAM(request.lParam)));
    } else if (request.wParam == panelprobe::kProcessorTime) {
      Report(ProcessorTime());
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
