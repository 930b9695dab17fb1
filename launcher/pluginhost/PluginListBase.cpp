// The plug-in registry's store and its unloading at exit (see PluginListBase.h).
#include "PluginListBase.h"

#include "ITvPlugin.h"

namespace pluginlib {

CPluginListBase::CPluginListBase() {}

CPluginListBase::~CPluginListBase() {
  UnloadAll();
}

void CPluginListBase::UnloadAll() {
  for (auto& entry : m_plugins) {
    HMODULE module = entry.second.module;
    if (module == nullptr) continue;
    entry.second.module = nullptr;
    FARPROC found = GetProcAddress(module, TVPLUGIN_UNLOAD_EXPORT);
    if (found != nullptr) {
      auto unload = reinterpret_cast<TvPluginUnLoadProc>(reinterpret_cast<void (*)()>(found));
      try {
        unload();
      } catch (...) {
        // The library is freed all the same: the launcher is exiting.
      }
    }
    FreeLibrary(module);
  }
  m_plugins.clear();
}

}  // namespace pluginlib
