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
  std::string fileName;     // "report.doc.lnk"
};

// One entry of the menu.
struct RecentItem {
  std::string target;  // the shortcut's target path
  std::string name;    // its file name and extension
};

// At most this many recent documents are listed.
constexpr std::size_t kMostRecentItems = 18;

// The attribute bit of a folder, as the file system gives it.
constexpr std::uint32_t kDirectoryAttribute = 0x10;

struct RecentLookups {
  // The target of the shortcut at `shortcutPath` (its path unchanged when it cannot be read).
  std::function<std::string(const std::string& shortcutPath)> resolve;
  // The attributes of `path`; false when it does not exist.
  std::function<bool(const std::string& path, std::uint32_t* attributes)> attributes;
};

// The menu's recent items: the shortcuts newest first, each resolved in `folder` (which ends in a
// separator), until kMostRecentItems are listed. A target already listed, a target that does not
// exist and, with `leaveOutFolders`, a target whose attributes are exactly the folder bit are
// skipped (a read-only or system folder stays). Shortcuts with equal times keep their order.
std::vector<RecentItem> OrderRecent(std::vector<RecentEntry> entries, const std::string& folder,
                                    bool leaveOutFolders, const RecentLookups& lookups);
