// Entry of the set-up program Seting.exe: the application object and its message loop.
#include <windows.h>

#include <new>

#include "SetingApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  SetingApp* app = new (std::nothrow) SetingApp(instance);
  if (app == nullptr) return 1;
  try {
    app->Run();
  } catch (...) {
    // Whatever failed, the program still ends through its loop and never starts the launcher
    // from a half-done set-up.
    PostQuitMessage(1);
  }
  MSG msg;
  int result;
  while ((result = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  delete app;
  return result == 0 ? static_cast<int>(msg.wParam) : 1;
}
