// The data files ("*.dat") of the program folder and which one is current.
#include "DataFileList.h"

#include "CodePagePath.h"
#include "FileNameCheck.h"
#include "ModuleHelpers.h"

#include <utility>

CDataFileList::CDataFileList() : m_current(0) {
  Load();
}

CDataFileList::~CDataFileList() = default;

int CDataFileList::Load() {
  m_names.clear();
  m_current = 0;
  const std::string folder = GetModuleDir();
  if (folder.empty()) return 0;
  // Listed through the wide calls: a name the code page cannot hold is taken by its short name,
  // and left out when it has none, never by a look-alike that names another file.
  ListFolder(folder + "*.dat", [this](const WIN32_FIND_DATAW& entry, const std::string& name) {
    // The search also matches short (8.3) aliases: "notes.data" is found as "NOTES~1.DAT".
    // Only names that really end in ".dat" are data files; anything else picked from the
    // list would be overwritten at exit.
    if (HasDatExtension(DisplayText(entry.cFileName))) m_names.push_back(name);
  });
  return static_cast<int>(m_names.size());
}

int CDataFileList::Find(std::string name) {
  for (std::size_t i = 0; i < m_names.size(); ++i) {
    if (m_names[i] == name) {
      m_current = static_cast<int>(i);
      return m_current;
    }
  }
  return -1;
}

bool CDataFileList::Add(std::string name) {
  if (!IsPlainFileName(name)) return false;
  m_names.push_back(std::move(name));
  return true;
}

std::string CDataFileList::GetCurrentName() const {
  if (m_current < 0 || static_cast<std::size_t>(m_current) >= m_names.size()) return std::string();
  return m_names[m_current];
}

std::string CDataFileList::GetCurrentPath() const {
  const std::string name = GetCurrentName();
  const std::string folder = name.empty() ? std::string() : GetModuleDir();
  return folder.empty() ? std::string() : folder + name;
}
