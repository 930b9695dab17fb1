// Fixtures of the plug-in host tests (see PluginTestSupport.h).
#include "PluginTestSupport.h"

#include "PluginConst.h"

namespace plugintest {

// Environment variables belong to the whole process, so a second PluginFolder alive at the same
// time would redirect the first one's log and INI, and whichever dies first clears both variables
// for the other.
PluginFolder::PluginFolder() {
  m_folder.MakeFolder("Plugin");
  SetEnvironmentVariableA(testplugin::kLogVariable, LogPath().c_str());
  SetEnvironmentVariableA(testplugin::kIniVariable, m_folder.File("TestPlugin.ini").c_str());
}

PluginFolder::~PluginFolder() {
  SetEnvironmentVariableA(testplugin::kLogVariable, nullptr);
  SetEnvironmentVariableA(testplugin::kIniVariable, nullptr);
}

bool PluginFolder::Install(const std::vector<std::string>& files) const {
  bool all = true;
  // The copy stands left of && so that it still runs after an earlier file has failed; one failure
  // makes the answer false, and an empty list answers true.
  for (const std::string& file : files) all = testplugin::Install(m_folder, file) && all;
  return all;
}

void PluginFolder::SetIni(const std::string& section, const std::string& key,
                          const std::string& value) const {
  WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                             m_folder.File("TestPlugin.ini").c_str());
}

std::vector<testplugin::LogEntry> PluginFolder::Log() const {
  return testplugin::ReadLog(LogPath());
}

namespace {
const char kHostClass[] = "TavrinPluginTestHost";
}

HostWindow::HostWindow() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kHostClass;
  RegisterClassA(&windowClass);  // fails harmlessly when a previous test registered it
  // The last argument reaches Procedure in WM_NCCREATE as lpCreateParams and ties the window to
  // this object.
  m_window = CreateWindowExA(WS_EX_TOOLWINDOW, kHostClass, "host", WS_POPUP, 0, 0, 10, 10, nullptr,
                             nullptr, GetModuleHandleA(nullptr), this);
}

HostWindow::~HostWindow() {
  if (m_window != nullptr) DestroyWindow(m_window);
}

// Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object in the user
// data yet and get default handling.
LRESULT CALLBACK HostWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_PANELCHGICON:
    case WM_PANELREDRAW:
    case WM_GETROOTNODE:
    case WM_GETPLUGINMODULE:
      // The parameters are kept raw: for WM_GETPLUGINMODULE wParam points to the sender's name
      // text, which may be gone once the send returns.
      self->m_received.push_back({message, wParam, lParam});
      break;
    case WM_NCDESTROY:
      // Both links are cut here, so a window destroyed from outside is not destroyed again by
      // ~HostWindow.
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      self->m_window = nullptr;
      break;
    default:
      break;
  }
  switch (message) {
    case WM_GETROOTNODE:
      return reinterpret_cast<LRESULT>(self->m_root);
    case WM_GETPLUGINMODULE: {
      const char* name = reinterpret_cast<const char*>(wParam);
      if (self->m_list == nullptr || name == nullptr) return 0;
      return reinterpret_cast<LRESULT>(self->m_list->GetModule(name));
    }
    case WM_PANELCHGICON:
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace plugintest
