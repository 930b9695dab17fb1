// Where the special-folder menu's entries come from (see FolderSource.h).
#include "FolderSource.h"

#include "CodePagePath.h"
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

// The folder `csidl` names, with one separator at its end; "" when the shell cannot name it.
std::string ShellFolderPath(int csidl) {
  std::string path;
  if (LookUpShellFolder(csidl, path) != ShellFolderLookup::kFound) return std::string();
  return FolderWithSeparator(path);
}

bool IsDotEntry(const std::string& name) {
  return name == "." || name == "..";
}

// The file name and extension of the full name `path`, as the code page best shows it. Cut
// before the conversion, which may make a separator of a look-alike character.
std::string ShownFileName(const std::wstring& path) {
  const std::wstring::size_type last = path.find_last_of(L"\\/");
  return DisplayText(last == std::wstring::npos ? path : path.substr(last + 1));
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
  // Listed through the wide calls: an entry is opened by its exact name, else by its short name,
  // and left out when it has neither; a best-fit look-alike would open another file or none. The
  // menu shows its long name as the code page best shows it.
  ListFolder(dir + "*.*", [&](const WIN32_FIND_DATAW& entry, const std::string& name) {
    if (IsDotEntry(name)) return;
    if (skip(std::wstring(entry.cFileName))) return;
    const std::string path = dir + name;
    m_items.Add(path, DisplayText(entry.cFileName), m_iconOn ? GetIcon(path) : nullptr);
  });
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
  const auto keepAll = [](const std::wstring&) { return false; };
  ScanFolder(m_userFolder, keepAll);
  ScanFolder(m_folderPath, keepAll);
}

void CStartProgramsSource::Build() {
  Clear();
  m_userNames.clear();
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
  ScanFolder(programs, [&](const std::wstring& name) {
    if (!common) {
      m_userNames.insert(name);
      return false;
    }
    // A common entry whose name the user's programs folder also has is listed once. The names
    // are compared as the system gives them: in the code page "Zoë" and "Zoe" would be one.
    return m_userNames.count(name) != 0;
  });
}

CRecentFilesSource::CRecentFilesSource(bool iconOn, bool leaveOutFolders)
    : CFolderSource(iconOn), m_leaveOutFolders(leaveOutFolders) {}

void CRecentFilesSource::Build() {
  Clear();
  if (m_folderPath.empty()) return;
  const std::wstring wideFolder = WideFromCodePage(m_folderPath);
  std::vector<RecentEntry> entries;
  std::map<std::string, std::wstring> fullNames;  // each shortcut's path -> its long name in full
  ListFolder(m_folderPath + "*.lnk", [&](const WIN32_FIND_DATAW& entry, const std::string& name) {
    if (IsDotEntry(name)) return;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return;
    const std::uint64_t time =
        (static_cast<std::uint64_t>(entry.ftLastWriteTime.dwHighDateTime) << 32) |
        entry.ftLastWriteTime.dwLowDateTime;
    entries.push_back({time, name});
    fullNames[m_folderPath + name] = wideFolder + entry.cFileName;
  });
  RecentLookups lookups;
  lookups.resolve = [&](const std::string& shortcut) {
    RecentTarget found;
    ShortcutTarget read;
    // The shortcut is read under the name the listing gave it, which may be its short name, so
    // its ending is not looked at again: the listing picked it.
    if (ReadShortcut(shortcut, &read) && !read.target.empty()) {
      found.fullName = read.target;
      // A target the ANSI calls cannot name is opened through the shortcut, as the shell
      // resolves it.
      found.path = read.path.empty() ? shortcut : read.path;
    } else {
      // Unreadable, or leading to no file: the shortcut itself is listed.
      found.fullName = fullNames[shortcut];
      found.path = shortcut;
    }
    found.name = ShownFileName(found.fullName);
    return found;
  };
  lookups.attributes = [](const RecentTarget& target, std::uint32_t* attributes) {
    const DWORD found = GetFileAttributesW(target.fullName.c_str());
    if (found == INVALID_FILE_ATTRIBUTES) return false;
    *attributes = found;
    return true;
  };
  for (const RecentItem& item : OrderRecent(entries, m_folderPath, m_leaveOutFolders, lookups)) {
    m_items.Add(item.target, item.name, m_iconOn ? GetIcon(item.target) : nullptr);
  }
}
