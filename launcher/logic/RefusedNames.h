// Files the system hands over by UTF-16 names (a drop, the file chooser, the icon picker): the two
// texts the launcher keeps of one it takes, and the text of the box that names those it cannot.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace launcherlogic {

struct TakenName {
  std::string path;     // the name stored, opened or run: exact in the code page, or the short one
  std::string display;  // the long name as the code page best shows it: a button's text only
};

// The most names the box lists, one a line; the rest are counted on the line after them.
constexpr std::size_t kRefusedNamesListed = 10;

// `format` with its first "%s" replaced by the list of `names` (after it, past an empty line, when
// it has none). Beyond kRefusedNamesListed names, the list ends in `more` with its first "%d"
// replaced by how many were left out of it.
std::wstring RefusedNamesText(const std::wstring& format, const std::wstring& more,
                              const std::vector<std::wstring>& names);

}  // namespace launcherlogic
