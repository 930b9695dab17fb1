// Path texts of the command-list import: Shift_JIS-aware separator checks, the length limit
// (kMaxPathLength, counted as the system counts it) and the box that names the paths left out.
#pragma once

#include <cstddef>
#include <functional>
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

// The most paths the box of entries left out names, one after another; the rest are counted.
constexpr std::size_t kLeftOutListed = 10;

// How the box of entries left out fits on the screen: every line of its text at most `width`
// wide as `measure` draws it (in the box's own font), and at most `lines` lines in all.
struct LeftOutLayout {
  std::function<long(const std::string&)> measure;
  long width;
  std::size_t lines;
};

// `path` in lines of at most the layout's width, each broken after its last separator where that
// keeps at least half the width on the line, else between two characters (a double-byte
// character is never split). A character wider than the width alone has a line of its own.
std::vector<std::string> PathLines(const std::string& path, const LeftOutLayout& layout);

// The text of the box that names the entries the import left out because their paths are longer
// than kMaxPathLength (a folder's with its final backslash), each path in lines of PathLines; empty
// when there are none. It names the first paths, at most kLeftOutListed and as many as the
// layout's lines hold (always the first), and counts the rest in its last line.
std::string LeftOutText(const std::vector<std::string>& paths, const LeftOutLayout& layout);

}  // namespace seting
