// Fixtures of the plug-in host tests: a program folder whose test plug-in log and INI file are
// its own, and a window that answers a plug-in's messages as a panel does and records them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "PluginList.h"
#include "TestPlugin.h"

namespace plugintest {

// A program folder with a Plugin subfolder; points the test plug-in's log and INI file into it
// for as long as it lives.
class PluginFolder {
 public:
  PluginFolder();
  ~PluginFolder();
  PluginFolder(const PluginFolder&) = delete;
  PluginFolder& operator=(const PluginFolder&) = delete;

  const harness::ProgramFolder& Folder() const { return m_folder; }
  const std::string& Path() const { return m_folder.Path(); }
  std::string PluginPath(const std::string& file) const { return Path() + "Plugin\\" + file; }
  // Copies test libraries into Plugin\.
  bool Install(const std::vector<std::string>& files) const;
  // Sets a key of the test plug-in's INI file.
  void SetIni(const std::string& section, const std::string& key, const std::string& value) const;
  std::vector<testplugin::LogEntry> Log() const;
  std::string LogPath() const { return m_folder.File("calls.log"); }

 private:
  harness::ProgramFolder m_folder;
};

// A top-level window standing in for a panel: answers WM_GETPLUGINMODULE through a registry and
// WM_GETROOTNODE with a given node, and records the plug-in messages it receives.
class HostWindow {
 public:
  struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };

  HostWindow();
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND Handle() const { return m_window; }
  void SetRegistry(pluginlib::CPluginList* list) { m_list = list; }
  void SetRoot(void* root) { m_root = root; }
  const std::vector<Received>& Messages() const { return m_received; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_window = nullptr;
  pluginlib::CPluginList* m_list = nullptr;
  void* m_root = nullptr;
  std::vector<Received> m_received;
};

}  // namespace plugintest
