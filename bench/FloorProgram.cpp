// The floor of the start-up benchmark: the platform work the launcher cannot do without before
// its panel shows, and nothing else. It starts COM, makes a hidden top window with a tray icon,
// installs the hooks of PelldeckH.dll (imported as the launcher imports it) and shows one tool
// window; it runs its message loop until that window closes.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include "PelldeckH.h"

namespace {

constexpr UINT kTrayMessage = WM_APP + 1;

LRESULT CALLBACK TopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool Register(HINSTANCE instance, const char* name, WNDPROC procedure) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  return RegisterClassA(&windowClass) != 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (FAILED(CoInitialize(nullptr))) return 1;
  if (!Register(instance, "TavrinFloorTop", TopProc) ||
      !Register(instance, "TavrinFloorWindow", PanelProc)) {
    return 1;
  }
  HWND top = CreateWindowExA(0, "TavrinFloorTop", "Floor", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             instance, nullptr);
  if (!top) return 1;

  NOTIFYICONDATAA icon = {};
  icon.cbSize = sizeof icon;
  icon.hWnd = top;
  icon.uID = 1;
  icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  icon.uCallbackMessage = kTrayMessage;
  icon.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
  lstrcpynA(icon.szTip, "Floor", sizeof icon.szTip);
  Shell_NotifyIconA(NIM_ADD, &icon);

  InitHookDll(top);
  if (!SetHook()) return 2;

  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, "TavrinFloorWindow", "Floor", WS_POPUP, 100, 100,
                                38, 200, top, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  EndHook();
  Shell_NotifyIconA(NIM_DELETE, &icon);
  DestroyWindow(top);
  CoUninitialize();
  return 0;
}
