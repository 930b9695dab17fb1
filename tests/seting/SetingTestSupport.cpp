// Fixtures of the set-up program's Windows tests: shell folders pointed at test folders, folder
// trees made from lists, trees compared regardless of listing order, host links.
#include "SetingTestSupport.h"

#include <shlobj.h>

#include <algorithm>

#include "CmdNode.h"
#include "CmdConst.h"
#include "Harness.h"
#include "ShellFolderLookup.h"

namespace setingtest {

// Prepares what the set-up program reads and makes its results comparable. MakeTree lays out the
// folders and files that an import is to find, and SortedShape turns the command tree read back
// afterwards into one line of text. HostLink relies on UnixPath to translate both of its names
// before the host's shell makes the link, which lasts as long as the object.
std::string ShellFolderPath(int csidl) {
  std::string path;
  LookUpShellFolder(csidl, path);
  return path;
}

// Entries are made in list order, one level each, so a folder must come before what it holds:
// "desk\" before "desk\メモ帳.lnk". The first failure ends the work and leaves the earlier entries in
// place.
bool MakeTree(const std::string& base, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    std::string path = base + entry;
    if (!entry.empty() && entry.back() == '\\') {
      path.pop_back();
      // A folder that exists already counts as made, so several tests can add to one base.
      if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return false;
      }
    } else if (!harness::WriteFileBytes(path, "fixture " + entry)) {
      return false;
    }
  }
  return true;
}

std::string SortedShape(const cmdlib::CCmdNode* node) {
  std::vector<std::string> children;
  for (int i = 0; i < node->Size(); ++i) {
    const cmdlib::CCmdNode* child = node->GetCNode(i);
    if (child == nullptr) continue;
    if (child->IsDir()) {
      children.push_back(std::string(child->GetName()) + "/[" + SortedShape(child) + "]");
    } else {
      children.push_back(std::string(child->GetName()) + "=" + child->GetParmString(PARM_VALUE));
    }
  }
  // Each child's text is complete by now, nested panels included, so sorting whole strings settles
  // the order at every depth. An empty panel gives "name/[]".
  std::sort(children.begin(), children.end());
  std::string out;
  for (const std::string& child : children) {
    if (!out.empty()) out += ' ';
    out += child;
  }
  return out;
}

std::string UnixPath(const std::string& windowsPath) {
  using UnixName = char*(CDECL*)(const WCHAR*);
  // Only Wine's kernel32 exports this function; elsewhere the lookup gives null and the result is
  // "".
  auto toUnix = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (toUnix == nullptr) return "";
  int length = MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, nullptr, 0);
  if (length <= 0) return "";
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, &wide[0], length);
  char* unixName = toUnix(wide.c_str());
  if (unixName == nullptr) return "";
  std::string result = unixName;
  // Wine allocates the name on the process heap and leaves freeing it to the caller, hence the
  // copy beforehand.
  HeapFree(GetProcessHeap(), 0, unixName);
  return result;
}

HostLink::HostLink(const std::string& windowsPath, const std::string& windowsTarget) {
  std::string target = UnixPath(windowsTarget);
  m_unixPath = UnixPath(windowsPath);
  if (target.empty() || m_unixPath.empty()) return;
  m_made = harness::RunHost("ln -s '" + target + "' '" + m_unixPath + "'");
}

HostLink::~HostLink() {
  // Without a link of its own the object removes nothing.
  if (m_made) harness::RunHost("rm -f '" + m_unixPath + "'");
}

}  // namespace setingtest
