// Path texts of the command-list import: Shift_JIS-aware separator checks and the length limit
// (kLongestPath, counted as the system counts it).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace seting {

// True when the last character of `path` is a backslash. A path that ends in a double-byte
// character whose second byte is 0x5C (such as "ソ") does not end in a separator.
bool EndsWithSeparator(const std::string& path);

// `path` with one backslash after it, unless its last character already is one ("C:\").
std::string FolderWithSeparator(const std::string& path);

// The pattern that lists a folder (`folder` ends in a separator): folder + "*.*".
std::string ListPattern(const std::string& folder);

// Whether the folder `folder` (ending in a separator) can be listed: its pattern fits the limit.
bool CanList(const std::string& folder);

// The folder path of a sub-folder entry, folder + name + "\", when that folder can itself be
// listed within the limit; otherwise false (the entry is left out).
bool SubFolderPath(const std::string& folder, const std::string& name, std::string& path);

// The full path of a file entry, folder + name, when it fits within the limit.
bool FilePath(const std::string& folder, const std::string& name, std::string& path);

// The most paths the box of entries left out lists, one a line; the rest are counted after them.
constexpr std::size_t kLeftOutListed = 10;

// The text of the box that names the entries the import left out because their paths are longer
// than kLongestPath (a folder's with its final backslash), a long path in several lines broken
// after its separators; empty when there are none.
std::string LeftOutText(const std::vector<std::string>& paths);

}  // namespace seting
