// Path texts of the command-list import: Shift_JIS-aware separator checks and the length limit.
#pragma once

#include <cstddef>
#include <string>

namespace seting {

// The longest path, in bytes, the import builds: one less than the 260-byte buffers of the
// ANSI file functions, so a terminator always fits.
constexpr std::size_t kMaxImportPath = 259;

// True when the last character of `path` is a backslash. A path that ends in a double-byte
// character whose second byte is 0x5C (such as "ソ") does not end in a separator.
bool EndsWithSeparator(const std::string& path);

// `path` with one backslash after it, unless its last character already is one ("C:\").
std::string FolderWithSeparator(const std::string& path);

// The pattern that lists a folder (`folder` ends in a separator): folder + "*.*".
std::string ListPattern(const std::string& folder);

// The folder path of a sub-folder entry, folder + name + "\", when that folder can itself be
// listed within the limit; otherwise false (the entry is skipped).
bool SubFolderPath(const std::string& folder, const std::string& name, std::string& path);

// The full path of a file entry, folder + name, when it fits within the limit.
bool FilePath(const std::string& folder, const std::string& name, std::string& path);

}  // namespace seting
