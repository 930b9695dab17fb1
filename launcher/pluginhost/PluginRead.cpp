// The start-up scan of the "Plugin" folder (see PluginRead.h).
#include "PluginRead.h"

#include <windows.h>

#include "FileNameCheck.h"
#include "ModuleHelpers.h"
#include "ScopedHandle.h"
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
  WIN32_FIND_DATAA found;
  kernel::ScopedFind finder(FindFirstFileA(search.c_str(), &found));
  if (!finder) return false;
  // The search also matches short (8.3) aliases: a copy "Titlechime.tvx_old" is found as
  // "TITLEC~1.TVX" and would stand in for the live library. Only names that really end as the
  // pattern does are taken.
  const std::string patternText(pattern);
  const std::string::size_type dot = patternText.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : patternText.substr(dot);
  do {
    // A folder that happens to match the pattern is no library.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    if (!extension.empty() && extension.find_first_of("*?") == std::string::npos &&
        !HasExtension(found.cFileName, extension.c_str()))
      continue;
    ReadFile(found.cFileName, list);
  } while (FindNextFileA(finder.Get(), &found));
  return true;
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
