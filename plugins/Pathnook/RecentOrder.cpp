// Which recent documents the menu lists (see RecentOrder.h).
#include "RecentOrder.h"

#include <algorithm>

#include "FolderKeyTable.h"

std::vector<RecentItem> OrderRecent(std::vector<RecentEntry> entries, const std::string& folder,
                                    bool leaveOutFolders, const RecentLookups& lookups) {
  std::stable_sort(entries.begin(), entries.end(), [](const RecentEntry& a, const RecentEntry& b) {
    return a.lastWrite > b.lastWrite;
  });
  std::vector<RecentItem> items;
  for (const RecentEntry& entry : entries) {
    if (items.size() >= kMostRecentItems) break;
    const std::string target = lookups.resolve(folder + entry.fileName);
    const bool listed = std::any_of(items.begin(), items.end(),
                                    [&](const RecentItem& item) { return item.target == target; });
    if (listed) continue;
    std::uint32_t attributes = 0;
    if (!lookups.attributes(target, &attributes)) continue;
    if (leaveOutFolders && attributes == kDirectoryAttribute) continue;
    items.push_back({target, FileNamePart(target)});
  }
  return items;
}
