// Which recent documents the menu lists, and in what order, from the shortcuts of the recent
// folder. Window-free: the file system is reached through the two functions the caller gives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One shortcut of the recent folder.
struct RecentEntry {
  std::uint64_t lastWrite;  // the file's last-write time, as FILETIME's 64-bit count
  std::string fileName;     // "report.doc.lnk": a name of it the file calls open
};

// What a shortcut of the recent folder leads to.
struct RecentTarget {
  std::string path;       // what the entry opens: the target, or the shortcut itself
  std::string name;       // what the menu shows: the target's file name and extension
  std::wstring fullName;  // the target's full name as the system gives it, one for each file
};

// One entry of the menu.
struct RecentItem {
  std::string target;  // what the entry opens
  std::string name;    // its file name and extension
};

// At most this many recent documents are listed.
constexpr std::size_t kMostRecentItems = 18;

// The attribute bit of a folder, as the file system gives it.
constexpr std::uint32_t kDirectoryAttribute = 0x10;

struct RecentLookups {
  // What the shortcut at `shortcutPath` leads to (the shortcut itself when it cannot be read).
  std::function<RecentTarget(const std::string& shortcutPath)> resolve;
  // The attributes of the target; false when it does not exist.
  std::function<bool(const RecentTarget& target, std::uint32_t* attributes)> attributes;
};

// The menu's recent items: the shortcuts newest first, each resolved in `folder` (which ends in a
// separator), until kMostRecentItems are listed. A target already listed (by its full name: two
// files may show the same name in the code page), a target that does not exist and, with
// `leaveOutFolders`, a target whose attributes are exactly the folder bit are skipped (a read-only
// or system folder stays). Shortcuts with equal times keep their order.
std::vector<RecentItem> OrderRecent(std::vector<RecentEntry> entries, const std::string& folder,
                                    bool leaveOutFolders, const RecentLookups& lookups);
