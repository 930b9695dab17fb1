// Where the special-folder menu's entries come from (see FolderSource.h).
#include "FolderSource.h"

#include "FolderKeyTable.h"
#include "ModuleHelpers.h"
#include "RecentOrder.h"
#include "ShellFolderLookup.h"

namespace {

// The shell's special-folder numbers the sources use beyond the table's.
constexpr int kDesktop = 0;
constexpr int kPrograms = 2;
constexpr int kCommonStartMenu = 22;
constexpr int kCommonPrograms = 23;
constexpr int kCommonDesktop = 25;

// Names of the Start menu's programs folder on Japanese systems, for a system that cannot name
// the programs folder itself.
constexpr const char* kProgramsNameNT = "プログラム\\";
constexpr const char* kProgramsName9x = "ﾌﾟﾛｸﾞﾗﾑ\\";

// Closes a search handle on every path.
class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : m_handle(handle) {}
  ~FindHandle() {
    if (m_handle != INVALID_HANDLE_VALUE) FindClose(m_handle);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  bool Valid() const { return m_handle != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return m_handle; }

 private:
  HANDLE m_handle;
};

// The folder `csidl` names, with one separator at its end; "" when the shell cannot name it.
std::string ShellFolderPath(int csidl) {
  std::string path;
  if (LookUpShellFolder(csidl, path) != ShellFolderLookup::kFound) return std::string();
  return FolderWithSeparator(path);
}

bool IsDotEntry(const char* name) {
  return (name[0] == '.' && name[1] == '\0') ||
         (name[0] == '.' && name[1] == '.' && name[2] == '\0');
}

// The programs folder `csidl` as the shell names it, else the folder of that name below the Start
// menu `startMenu`; "" when neither is known.
std::string ProgramsFolder(int csidl, const std::string& startMenu, const char* name) {
  const std::string named = ShellFolderPath(csidl);
  if (!named.empty()) return named;
  return startMenu.empty() ? std::string() : startMenu + name;
}

}  // namespace

void CItemList::Add(const std::string& path, const std::string& name, HICON icon) {
  m_items.push_back({path, name, icon});
}

int CItemList::FindPath(const std::string& path) const {
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

CFolderSource::CFolderSource(bool iconOn) : m_iconOn(iconOn), m_csidl(-1) {}

CFolderSource::~CFolderSource() {
  m_items.Clear();
  for (auto& cached : m_icons) {
    if (cached.second) DestroyIcon(cached.second);
  }
}

void CFolderSource::SetFolder(int csidl) {
  m_csidl = csidl;
  m_folderPath = ShellFolderPath(csidl);
}

const FolderItem* CFolderSource::GetItem(int index) const {
  return index >= 0 && index < m_items.Size() ? &m_items.At(index) : nullptr;
}

std::string CFolderSource::GetPath(int index) const {
  const FolderItem* item = GetItem(index);
  return item ? item->path : std::string();
}

HICON CFolderSource::GetIcon(const std::string& path) {
  auto cached = m_icons.find(path);
  if (cached != m_icons.end()) return cached->second;
  HICON icon = GetFileIcon(16, path.c_str(), 0);
  m_icons.emplace(path, icon);
  return icon;
}

template <class Skip>
void CFolderSource::ScanFolder(const std::string& dir, Skip skip) {
  if (dir.empty()) return;
  WIN32_FIND_DATAA found;
  FindHandle search(FindFirstFileA((dir + "*.*").c_str(), &found));
  if (!search.Valid()) return;
  do {
    if (IsDotEntry(found.cFileName)) continue;
    const std::string name = found.cFileName;
    if (skip(name)) continue;
    const std::string path = dir + name;
    m_items.Add(path, name, m_iconOn ? GetIcon(path) : nullptr);
  } while (FindNextFileA(search.Get(), &found));
}

void CPlainFolderSource::Build() {
  Clear();
  // On NT the user's desktop and programs come first, then the common (All Users) ones; the
  // common folder is resolved once per source.
  if (IsNT() && !m_commonResolved && (m_csidl == kDesktop || m_csidl == kPrograms)) {
    m_commonResolved = true;
    m_userFolder = m_folderPath;
    SetFolder(m_csidl == kDesktop ? kCommonDesktop : kCommonPrograms);
  }
  const auto keepAll = [](const std::string&) { return false; };
  ScanFolder(m_userFolder, keepAll);
  ScanFolder(m_folderPath, keepAll);
}

void CStartProgramsSource::Build() {
  Clear();
  // The programs folder has a name of its own in every language and version: the shell names it.
  // Only a system that cannot is looked at through the Japanese name below the Start menu.
  if (!m_resolved) {
    m_resolved = true;
    if (IsNT()) {
      m_userPrograms = ProgramsFolder(kPrograms, m_folderPath, kProgramsNameNT);
      SetFolder(kCommonStartMenu);
      m_folderPath = ProgramsFolder(kCommonPrograms, m_folderPath, kProgramsNameNT);
    } else {
      m_folderPath = ProgramsFolder(kPrograms, m_folderPath, kProgramsName9x);
    }
  }
  if (!m_userPrograms.empty()) ScanPrograms(m_userPrograms);
  if (m_folderPath != m_userPrograms) ScanPrograms(m_folderPath);
}

void CStartProgramsSource::ScanPrograms(const std::string& programs) {
  const bool common = programs != m_userPrograms;
  ScanFolder(programs, [&](const std::string& name) {
    // A common entry whose name the user's programs folder also has is listed once.
    return common && !m_userPrograms.empty() && m_items.FindPath(m_userPrograms + name) >= 0;
  });
}

CRecentFilesSource::CRecentFilesSource(bool iconOn, bool leaveOutFolders)
    : CFolderSource(iconOn), m_leaveOutFolders(leaveOutFolders) {}

void CRecentFilesSource::Build() {
  Clear();
  if (m_folderPath.empty()) return;
  std::vector<RecentEntry> entries;
  {
    WIN32_FIND_DATAA found;
    FindHandle search(FindFirstFileA((m_folderPath + "*.lnk").c_str(), &found));
    if (search.Valid()) {
      do {
        if (IsDotEntry(found.cFileName)) continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::uint64_t time =
            (static_cast<std::uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) |
            found.ftLastWriteTime.dwLowDateTime;
        entries.push_back({time, found.cFileName});
      } while (FindNextFileA(search.Get(), &found));
    }
  }
  RecentLookups lookups;
  lookups.resolve = [](const std::string& shortcut) { return ResolveLink(shortcut); };
  lookups.attributes = [](const std::string& path, std::uint32_t* attributes) {
    const DWORD found = GetFileAttributesA(path.c_str());
    if (found == INVALID_FILE_ATTRIBUTES) return false;
    *attributes = found;
    return true;
  };
  for (const RecentItem& item : OrderRecent(entries, m_folderPath, m_leaveOutFolders, lookups)) {
    m_items.Add(item.target, item.name, m_iconOn ? GetIcon(item.target) : nullptr);
  }
}
