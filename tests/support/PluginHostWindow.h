// For tests that drive one plug-in library directly: a window standing in for a panel, which
// collects the plug-in's repaint requests, and the library's objects made through its export.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ITvPlugin.h"

namespace testsupport {

class PluginHostWindow {
 public:
  PluginHostWindow();
  ~PluginHostWindow();
  PluginHostWindow(const PluginHostWindow&) = delete;
  PluginHostWindow& operator=(const PluginHostWindow&) = delete;

  HWND Handle() const { return m_window; }
  // The WM_PANELREDRAW requests waiting in the queue, taken out.
  std::vector<MSG> TakeRedraws();
  // Serves this thread's messages for `ms` (timers included) and answers the WM_PANELREDRAW
  // requests posted to this window meanwhile, which are not dispatched.
  std::vector<MSG> PumpAndCollect(DWORD ms);

 private:
  HWND m_window = nullptr;
};

// A button's creation block as a panel fills it: `face` in the panel, the button colour.
PluginInitBlock ButtonBlock(HWND host, int index, const RECT& face, COLORREF buttonColour,
                            const char* option = nullptr);
// A caption's creation block: index -1, no Option.
PluginInitBlock CaptionBlock(HWND host, const RECT& face, COLORREF buttonColour);

// A plug-in library of the build's Plugin folder (say "Gaugelet.tvx"), loaded once per test
// program; null when it cannot be loaded.
HMODULE LoadBuiltPlugin(const std::string& fileName);
// A new object of the library, made through its TvPlugin_CreateInstance; null on failure.
ITvPlugin* CreatePluginObject(HMODULE library, const PluginInitBlock& block);

}  // namespace testsupport
