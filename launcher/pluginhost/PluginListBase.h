// The plug-in registry's store: plug-in name -> file, kinds and module, and the unloading at exit.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace pluginlib {

// One registered plug-in.
struct PluginInfo {
  std::string path;           // the library file, full path as the scan found it
  unsigned char commandKind;  // PLUGIN_KIND_COMMAND when "CommandPlugin" is "1", else 0
  unsigned char captionKind;  // PLUGIN_KIND_CAPTION when "CaptionPlugin" is "1", else 0
  HMODULE module;             // null until the library is loaded (or after a failed load)
  DWORD loadError;            // GetLastError of the last failed load, 0 otherwise (diagnostics)
};

// Lifetime: App owns the one registry and deletes it at exit, after every panel, and so every
// plug-in object, is gone. Destruction calls each loaded library's TvPlugin_UnLoad and frees it;
// libraries are never freed earlier. Used on the window thread only.
class CPluginListBase {
 public:
  CPluginListBase();
  virtual ~CPluginListBase();
  CPluginListBase(const CPluginListBase&) = delete;
  CPluginListBase& operator=(const CPluginListBase&) = delete;

 protected:
  // For every entry in ascending name order whose library is loaded: TvPlugin_UnLoad when the
  // library has it, then FreeLibrary; then the registry is empty. Safe to call twice.
  void UnloadAll();

  // Keyed by "ProductName", in ascending byte order of the names.
  std::map<std::string, PluginInfo> m_plugins;
};

}  // namespace pluginlib
