// The start-up scan of the "Plugin" folder below the program folder.
#pragma once

#include <string>

namespace pluginlib {

class CPluginList;

// Lifetime: a temporary of App::Init, or of a test.
class CPluginRead {
 public:
  // Scans below the running program's folder (GetModuleDir).
  CPluginRead();
  // Scans below `programFolder` (ending in a backslash) instead: for tests.
  explicit CPluginRead(const std::string& programFolder);
  virtual ~CPluginRead();

  // Registers every match of `pattern` ("*.tvx") in the plug-in folder with CPluginList::Add, in
  // the order the file system delivers them; false when nothing matches.
  bool ReadDir(CPluginList* list, const char* pattern);
  // Registers one file of the plug-in folder, given by its name.
  void ReadFile(const char* fileName, CPluginList* list);

 private:
  // The program folder, then "Plugin\".
  std::string PluginFolder() const;

  std::string m_programFolder;  // empty: the running program's folder
};

}  // namespace pluginlib
