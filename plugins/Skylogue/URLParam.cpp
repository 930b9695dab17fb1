// The weather plug-in's station list "Skylogue.INI".
#include "URLParam.h"

#include <windows.h>

#include <cstdio>

#include "ModuleHelpers.h"
#include "ProfileFile.h"

URLParam::URLParam() : m_count(0) {}

void URLParam::Load(const std::string& path) {
  std::string file = path;
  if (file.empty()) {
    // Without a program folder that can be named no file is read: every value is as without
    // one (a bare name would be looked up in the Windows folder).
    const std::string folder = GetModuleDir();
    if (!folder.empty()) file = folder + "Skylogue.INI";
  }
  m_stations.clear();
  if (file.empty()) {
    m_host = " ";
    m_count = 1;
    m_stations[" "] = " ";
    return;
  }
  // Names and paths whole: a cut name is no station of the list, a cut path another page.
  CProfileFile list(file);
  m_host = list.Read("BASE", "HOST", " ");
  m_count = static_cast<int>(GetPrivateProfileIntA("BASE", "URLCOUNT", 1, file.c_str()));
  // A hand-edited count must not make the launcher read keys for minutes.
  if (m_count < 0) m_count = 0;
  if (m_count > kMaxStations) m_count = kMaxStations;
  for (int i = 0; i < m_count; ++i) {
    char nameKey[24], urlKey[24];
    std::snprintf(nameKey, sizeof nameKey, "NAME%d", i);
    std::snprintf(urlKey, sizeof urlKey, "URL%d", i);
    m_stations[list.Read("LIST", nameKey, " ")] = list.Read("LIST", urlKey, " ");
  }
}

std::string URLParam::GetURL(const std::string& name) const {
  const auto found = m_stations.find(name);
  return found == m_stations.end() ? std::string() : found->second;
}

std::string URLParam::GetServer() const {
  const std::string::size_type first = m_host.find_first_not_of(" \t");
  if (first == std::string::npos) return kDefaultHost;
  const std::string::size_type last = m_host.find_last_not_of(" \t");
  return m_host.substr(first, last - first + 1);
}
