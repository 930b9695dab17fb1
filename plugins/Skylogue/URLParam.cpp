// The weather plug-in's station list "Skylogue.INI".
#include "URLParam.h"

#include <windows.h>

#include <cstdio>

#include "ModuleHelpers.h"
#include "SjisText.h"

namespace {

constexpr DWORD kValueSize = 260;

// A value cut by the buffer may end in half a character; that half is dropped.
std::string ReadText(const char* section, const char* key, const std::string& file) {
  if (file.empty()) return " ";
  char value[kValueSize] = "";
  GetPrivateProfileStringA(section, key, " ", value, kValueSize, file.c_str());
  return SjisCut(value, kValueSize - 1);
}

}  // namespace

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
  m_host = ReadText("BASE", "HOST", file);
  m_count = file.empty()
                ? 1
                : static_cast<int>(GetPrivateProfileIntA("BASE", "URLCOUNT", 1, file.c_str()));
  // A hand-edited count must not make the launcher read keys for minutes.
  if (m_count < 0) m_count = 0;
  if (m_count > kMaxStations) m_count = kMaxStations;
  for (int i = 0; i < m_count; ++i) {
    char nameKey[24], urlKey[24];
    std::snprintf(nameKey, sizeof nameKey, "NAME%d", i);
    std::snprintf(urlKey, sizeof urlKey, "URL%d", i);
    m_stations[ReadText("LIST", nameKey, file)] = ReadText("LIST", urlKey, file);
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
