// A stand-in panel and plug-in objects made through a library's export (see PluginHostWindow.h).
#include "PluginHostWindow.h"

#include "Harness.h"
#include "PluginConst.h"

namespace testsupport {

namespace {

// Gives a plug-in a real window to post to and the creation blocks a panel would pass it. A test
// loads a library, fills a block with the host's handle, creates the object from it, then collects
// the repaint requests that reach the window's queue. The host must outlive the objects that hold
// its handle, as its destructor destroys the window.
const char kClassName[] = "TavrinTestPluginHost";

}  // namespace

PluginHostWindow::PluginHostWindow() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClassName;
  // The result is not checked: for a second host in the same process registration fails because
  // the class already exists, and the window is created from that class.
  RegisterClassA(&windowClass);
  m_window = CreateWindowExA(0, kClassName, "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
}

PluginHostWindow::~PluginHostWindow() {
  if (m_window) DestroyWindow(m_window);
}

std::vector<MSG> PluginHostWindow::TakeRedraws() {
  std::vector<MSG> taken;
  MSG message;
  while (PeekMessageA(&message, m_window, WM_PANELREDRAW, WM_PANELREDRAW, PM_REMOVE)) {
    taken.push_back(message);
  }
  return taken;
}

std::vector<MSG> PluginHostWindow::PumpAndCollect(DWORD ms) {
  std::vector<MSG> taken;
  const DWORD start = GetTickCount();
  for (;;) {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 0x20,
    // 32 ms.
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= ms) break;
    // Sleeps until a message arrives or the remaining time is up, so the loop does not spin.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      // Kept back from dispatch, as DefWindowProcA would drop the request unseen.
      if (message.hwnd == m_window && message.message == WM_PANELREDRAW) {
        taken.push_back(message);
        continue;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  return taken;
}

PluginInitBlock ButtonBlock(HWND host, int index, const RECT& face, COLORREF buttonColour,
                            const char* option) {
  PluginInitBlock block = {};
  block.hWnd = host;
  block.Index = index;
  block.Rect = face;
  block.UNo = 1;
  block.Option = option;
  block.ButtonColor = buttonColour;
  return block;
}

PluginInitBlock CaptionBlock(HWND host, const RECT& face, COLORREF buttonColour) {
  PluginInitBlock block = {};
  block.hWnd = host;
  block.Index = PLUGIN_INDEX_CAPTION;
  block.Rect = face;
  block.ButtonColor = buttonColour;
  block.PanelColor = RGB(0x80, 0x80, 0x80);
  block.ColorKey = RGB(0, 0, 0xFF);
  return block;
}

HMODULE LoadBuiltPlugin(const std::string& fileName) {
  return LoadLibraryA((harness::BinDir() + "Plugin\\" + fileName).c_str());
}

// Accepts a null library, so the result of LoadBuiltPlugin can be passed straight in; a missing
// export gives null too.
ITvPlugin* CreatePluginObject(HMODULE library, const PluginInitBlock& block) {
  if (!library) return nullptr;
  auto create = reinterpret_cast<TvPluginCreateInstanceProc>(
      reinterpret_cast<void (*)()>(GetProcAddress(library, TVPLUGIN_CREATE_EXPORT)));
  return create ? create(&block) : nullptr;
}

}  // namespace testsupport
