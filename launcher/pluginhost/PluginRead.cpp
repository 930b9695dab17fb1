// The start-up scan of the "Plugin" folder (see PluginRead.h).
#include "PluginRead.h"

#include <windows.h>

#include "CodePagePath.h"
#include "FileNameCheck.h"
#include "ModuleHelpers.h"
#include "PluginList.h"

namespace pluginlib {

CPluginRead::CPluginRead() {}

CPluginRead::CPluginRead(const std::string& programFolder) : m_programFolder(programFolder) {}

CPluginRead::~CPluginRead() {}

bool CPluginRead::ReadDir(CPluginList* list, const char* pattern) {
  if (list == nullptr || pattern == nullptr) return false;
  const std::string folder = PluginFolder();
  if (folder.empty()) return false;
  const std::string search = folder + pattern;
  // The search also matches short (8.3) aliases: a copy "Titlechime.tvx_old" is found as
  // "TITLEC~1.TVX" and would stand in for the live library. Only names that really end as the
  // pattern does are taken.
  const std::string patternText(pattern);
  const std::string::size_type dot = patternText.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : patternText.substr(dot);
  // Listed through the wide calls: a library whose name the code page cannot hold is read by its
  // short name, and left out when it has none.
  return ListFolder(search, [&](const WIN32_FIND_DATAW& entry, const std::string& name) {
    // A folder that happens to match the pattern is no library.
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
    if (!extension.empty() && extension.find_first_of("*?") == std::string::npos &&
        !HasExtension(DisplayText(entry.cFileName), extension.c_str()))
      return;
    ReadFile(name.c_str(), list);
  });
}

void CPluginRead::ReadFile(const char* fileName, CPluginList* list) {
  if (fileName == nullptr || list == nullptr) return;
  list->Add(PluginFolder() + fileName);
}

std::string CPluginRead::PluginFolder() const {
  const std::string program = m_programFolder.empty() ? GetModuleDir() : m_programFolder;
  return program.empty() ? std::string() : program + "Plugin\\";
}

}  // namespace pluginlib
