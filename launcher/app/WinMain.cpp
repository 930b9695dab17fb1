// Entry point of the launcher Tavrin.exe: the application object and the message loop of the one
// window thread.
#include <windows.h>

#include <exception>

#include "App.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  try {
    App* app = new App(instance);
    g_App = app;
    if (!app->Init()) {
      delete app;
      g_App = nullptr;
      return 1;
    }
    MSG msg = {};
    int exitCode = 0;
    for (;;) {
      const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
      if (got == 0) {
        exitCode = static_cast<int>(msg.wParam);
        break;
      }
      if (got == -1) break;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    app->Exit();
    delete app;
    g_App = nullptr;
    return exitCode;
  } catch (const std::exception& error) {
    App::FatalError(error.what());
  } catch (...) {
    App::FatalError("unknown exception");
  }
}
