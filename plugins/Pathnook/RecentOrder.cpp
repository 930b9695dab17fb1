// Which recent documents the menu lists (see RecentOrder.h).
#include "RecentOrder.h"

#include <algorithm>

// Sorts the shortcuts by time and walks them once, calling the lookups for one shortcut at a time,
// so that none is resolved once the list is full.
std::vector<RecentItem> OrderRecent(std::vector<RecentEntry> entries, const std::string& folder,
                                    bool leaveOutFolders, const RecentLookups& lookups) {
  std::stable_sort(entries.begin(), entries.end(), [](const RecentEntry& a, const RecentEntry& b) {
    return a.lastWrite > b.lastWrite;
  });
  std::vector<RecentItem> items;
  std::vector<std::wstring> listed;  // the full names of the items' targets
  for (const RecentEntry& entry : entries) {
    if (items.size() >= kMostRecentItems) break;
    const RecentTarget target = lookups.resolve(folder + entry.fileName);
    if (std::find(listed.begin(), listed.end(), target.fullName) != listed.end()) continue;
    std::uint32_t attributes = 0;
    if (!lookups.attributes(target, &attributes)) continue;
    if (leaveOutFolders && attributes == kDirectoryAttribute) continue;
    // Reached after all the filters, so skipped targets take no place: with 3 missing targets
    // among 21 otherwise listable shortcuts, 18 are still listed.
    listed.push_back(target.fullName);
    items.push_back({target.path, target.name});
  }
  return items;
}
