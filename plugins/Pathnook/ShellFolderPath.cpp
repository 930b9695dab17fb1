// The path of one of the shell's special folders (see ShellFolderPath.h).
#include "ShellFolderPath.h"

#include <windows.h>
#include <shlobj.h>

#include "FolderKeyTable.h"

std::string ShellFolderPath(int csidl) {
  LPITEMIDLIST list = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)) || !list) return std::string();
  char path[MAX_PATH * 2] = "";
  const BOOL named = SHGetPathFromIDListA(list, path);
  CoTaskMemFree(list);
  if (!named) return std::string();
  path[sizeof path - 1] = '\0';
  return FolderWithSeparator(path);
}
