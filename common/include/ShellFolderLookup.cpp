// The path of one of the shell's special folders (see ShellFolderLookup.h).
#include "ShellFolderLookup.h"

#include <windows.h>
#include <shlobj.h>

#include "CodePagePath.h"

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
  // Room for two MAX_PATH paths: some shells answer with more than MAX_PATH characters.
  wchar_t buffer[MAX_PATH * 2] = L"";
  const BOOL named = SHGetPathFromIDListW(list, buffer);
  allocator->Free(list);
  allocator->Release();
  if (!named) return ShellFolderLookup::kNoPath;
  buffer[MAX_PATH * 2 - 1] = L'\0';
  // A folder the ANSI calls can reach under neither name is out of their reach as a folder of
  // no file system is.
  const ModuleNameChoice name = CodePagePathOf(buffer);
  if (name.source == ModuleNameSource::kNone) return ShellFolderLookup::kNoPath;
  path = name.name;
  return ShellFolderLookup::kFound;
}
