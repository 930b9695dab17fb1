// The name of a file kept beside another one (a save's new file, the copy of a damaged data file):
// the other's name with a suffix added, cut short where the suffix would pass the file system's
// limit for one name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The most a single name in a folder may hold: 255 UTF-16 units on Windows (NTFS, the long names
// of FAT; a Japanese character counts one), 255 bytes on POSIX systems (NAME_MAX).
constexpr std::size_t kLongestFileName = 255;

// Stands between a name cut short and its suffix.
constexpr char kCutNameMark = '~';

// How a file system counts a name and separates the folders of a path.
enum class NameRules {
  kWindows,  // UTF-16 units: a Shift_JIS character of one byte or two counts one; '\\' or '/'
  kPosix,    // bytes; '/'
};

// The path of the file beside `path` (in the ANSI code page) that `suffix` (ASCII) names:
// - `path` + `suffix`, where the last name of that holds at most kLongestFileName;
// - else the last name of `path` cut short at a character, then kCutNameMark, then `suffix`: at
//   most kLongestFileName less the suffix's length, so always shorter than the last name itself.
// Either way it ends in `suffix` and is never the file itself. A cut name ends in "~" and
// `suffix`, so it is never the uncut name of a data file's (".dat" and `suffix`); two files whose
// long names begin alike may share it.
std::string PathBeside(const std::string& path, std::string_view suffix, NameRules rules);
// The same for a path in UTF-16 on Windows: a cut never splits a surrogate pair.
std::u16string PathBeside(const std::u16string& path, std::u16string_view suffix);
