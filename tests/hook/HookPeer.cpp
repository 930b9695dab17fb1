// Helper program of the hook tests: another process for the global hooks to run in.
//   hookpeer --window  covers the screen with a window whose focused edit control counts the F1
//                      key events it receives; the test asks for the counts with messages.
//   hookpeer --query   loads the hook library itself, reports IsHooking in its exit code and
//                      feeds HookProc one made-up move, which reaches the target window only
//                      when the target written by the test process is visible here.
#include <windows.h>

#include <cstring>
#include <string>

#include "HookPeerProtocol.h"

namespace {

HWND g_edit = nullptr;
WNDPROC g_editProcedure = nullptr;
LRESULT g_f1Down = 0;
LRESULT g_f1Up = 0;

LRESULT CALLBACK EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (wParam == VK_F1 && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) ++g_f1Down;
  if (wParam == VK_F1 && (message == WM_KEYUP || message == WM_SYSKEYUP)) ++g_f1Up;
  return CallWindowProcA(g_editProcedure, window, message, wParam, lParam);
}

void TakeFocus(HWND window) {
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetFocus(g_edit);
}

LRESULT CALLBACK PeerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case hookpeer::kGetF1Down:
      return g_f1Down;
    case hookpeer::kGetF1Up:
      return g_f1Up;
    case hookpeer::kIsLibraryLoaded:
      return GetModuleHandleA("PelldeckH.dll") != nullptr;
    case hookpeer::kResetAndFocus:
      g_f1Down = g_f1Up = 0;
      TakeFocus(window);
      return GetFocus() == g_edit;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int RunWindow(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = PeerProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = hookpeer::kWindowClass;
  if (!RegisterClassA(&windowClass)) return 2;
  // The whole screen, so that every pointer move and key press of the test arrives here.
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  HWND window = CreateWindowExA(0, hookpeer::kWindowClass, "hook peer", WS_POPUP | WS_VISIBLE, 0, 0,
                                width, height, nullptr, nullptr, instance, nullptr);
  if (!window) return 3;
  g_edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, width, height,
                           window, nullptr, instance, nullptr);
  if (!g_edit) return 4;
  g_editProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(g_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProcedure)));
  TakeFocus(window);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}

int RunQuery() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 2;
  std::string library(path, length);
  library.erase(library.find_last_of('\\') + 1);
  library += "PelldeckH.dll";
  HMODULE module = LoadLibraryA(library.c_str());
  if (!module) return 3;
  using IsHookingFunction = bool(WINAPI*)();
  auto isHooking = reinterpret_cast<IsHookingFunction>(
      reinterpret_cast<void*>(GetProcAddress(module, "IsHooking")));
  auto hookProc =
      reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module, "HookProc")));
  if (!isHooking || !hookProc) return 4;
  MOUSEHOOKSTRUCT move = {};
  move.pt.x = hookpeer::kQueryMoveX;
  move.pt.y = hookpeer::kQueryMoveY;
  hookProc(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&move));
  return isHooking() ? hookpeer::kQueryHooking : hookpeer::kQueryNotHooking;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  if (std::strstr(commandLine, "--window")) return RunWindow(instance);
  if (std::strstr(commandLine, "--query")) return RunQuery();
  return 1;
}
