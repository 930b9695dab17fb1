// Where the special-folder menu's entries come from: a folder of the shell listed as it is, the
// Start menu's programs, or the recent documents.
#pragma once

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// One entry of the menu.
struct FolderItem {
  std::string path;
  std::string name;
  HICON icon;  // owned by the source's icon cache; null when icons are off or the file has none
};

// The entries in menu order.
class CItemList {
 public:
  void Add(const std::string& path, const std::string& name, HICON icon);
  void Clear() { m_items.clear(); }
  int Size() const { return static_cast<int>(m_items.size()); }
  const FolderItem& At(int index) const { return m_items[static_cast<std::size_t>(index)]; }

 private:
  std::vector<FolderItem> m_items;
};

// Lifetime: owned by the menu window (CFolderMenuWnd), deleted with it; its destructor destroys
// every cached icon. Used on the launcher's window thread only.
class CFolderSource {
 public:
  explicit CFolderSource(bool iconOn);
  virtual ~CFolderSource();
  CFolderSource(const CFolderSource&) = delete;
  CFolderSource& operator=(const CFolderSource&) = delete;

  // Resolves the special folder `csidl`; a folder the shell cannot name leaves the path empty, so
  // the menu lists nothing rather than some other place.
  void SetFolder(int csidl);
  // Lists the entries anew from the file system.
  virtual void Build() = 0;
  // Empties the list; the cached icons stay.
  void Clear() { m_items.Clear(); }

  int GetCount() const { return m_items.Size(); }
  const FolderItem* GetItem(int index) const;
  std::string GetPath(int index) const;
  const std::string& GetFolderPath() const { return m_folderPath; }

 protected:
  // The small icon of `path`, extracted once per path for the source's whole life.
  HICON GetIcon(const std::string& path);
  // Adds every entry of `dir` (ending in a separator; "" lists nothing) but "." and "..", in the
  // order the system gives them, unless `skip` answers true for its name as the system gives it
  // (a std::wstring).
  template <class Skip>
  void ScanFolder(const std::string& dir, Skip skip);

  std::string m_folderPath;  // ends in a separator; "" when the folder could not be resolved
  CItemList m_items;
  bool m_iconOn;
  int m_csidl;
  std::map<std::string, HICON> m_icons;
};

// A folder listed as it is; on NT the desktop and the programs folder list the user's entries,
// then the common ones.
class CPlainFolderSource final : public CFolderSource {
 public:
  using CFolderSource::CFolderSource;
  void Build() override;

 private:
  std::string m_userFolder;
  bool m_commonResolved = false;
};

// The Start menu's programs: the user's, then the common ones whose names the user's folder lacks.
class CStartProgramsSource final : public CFolderSource {
 public:
  using CFolderSource::CFolderSource;
  void Build() override;

 private:
  void ScanPrograms(const std::string& programs);

  std::string m_userPrograms;
  std::set<std::wstring> m_userNames;  // the names in the user's programs folder at this build
  bool m_resolved = false;
};

// The recent documents: the targets of the newest shortcuts of the recent folder.
class CRecentFilesSource final : public CFolderSource {
 public:
  CRecentFilesSource(bool iconOn, bool leaveOutFolders);
  void Build() override;

 private:
  bool m_leaveOutFolders;
};
