// The path of one of the shell's special folders (see ShellFolderLookup.h).
#include "ShellFolderLookup.h"

#include <windows.h>
#include <shlobj.h>

ShellFolderLookup LookUpShellFolder(int csidl, std::string& path) {
  path.clear();
  // The item list is the shell's memory and goes back through the shell's allocator.
  IMalloc* allocator = nullptr;
  if (FAILED(SHGetMalloc(&allocator)) || allocator == nullptr) {
    return ShellFolderLookup::kNoAllocator;
  }
  LPITEMIDLIST list = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)) || list == nullptr) {
    allocator->Release();
    return ShellFolderLookup::kNoLocation;
  }
  // Room for two MAX_PATH paths: some shells answer with more than MAX_PATH bytes.
  char buffer[MAX_PATH * 2] = "";
  const BOOL named = SHGetPathFromIDListA(list, buffer);
  allocator->Free(list);
  allocator->Release();
  if (!named) return ShellFolderLookup::kNoPath;
  buffer[sizeof buffer - 1] = '\0';
  path = buffer;
  return ShellFolderLookup::kFound;
}
