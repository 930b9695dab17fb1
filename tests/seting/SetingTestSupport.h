// Fixtures of the set-up program's Windows tests: shell folders pointed at test folders, folder
// trees made from lists, trees compared regardless of listing order, host links.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ShellFolderRedirect.h"

namespace cmdlib {
class CCmdNode;
}

namespace setingtest {

using testsupport::ShellFolderRedirect;

// The path the shell gives for a CSIDL, as the importers ask for it; "" when it gives none.
std::string ShellFolderPath(int csidl);

// Makes `base` + each entry: a name ending in "\" is a folder, any other a small file.
bool MakeTree(const std::string& base, const std::vector<std::string>& entries);

// The tree as one line, children of every panel sorted by their own text, so the file
// system's listing order does not matter: "name/[...]" for a panel, "name=value" for a command.
std::string SortedShape(const cmdlib::CCmdNode* node);

// A Unix symbolic link made in the Wine prefix's file system, removed at destruction (the
// link only, never what it points to).
class HostLink {
 public:
  HostLink(const std::string& windowsPath, const std::string& windowsTarget);
  ~HostLink();
  HostLink(const HostLink&) = delete;
  HostLink& operator=(const HostLink&) = delete;
  bool Made() const { return m_made; }

 private:
  std::string m_unixPath;
  bool m_made = false;
};

// The Unix path Wine maps a Windows path to; "" when it cannot.
std::string UnixPath(const std::string& windowsPath);

}  // namespace setingtest
