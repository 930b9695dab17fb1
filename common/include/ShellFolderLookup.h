// The path of one of the shell's special folders (desktop, Start menu, programs...). The shell's
// headers stay out of this one: they declare names (FolderItem) that callers use for their own.
#pragma once

#include <string>

// How far the lookup went.
enum class ShellFolderLookup {
  kFound,        // `path` holds the folder
  kNoAllocator,  // the shell's allocator could not be had (SHGetMalloc failed)
  kNoLocation,   // the shell knows no such folder here (SHGetSpecialFolderLocation failed)
  kNoPath,       // the folder is no file-system folder (SHGetPathFromIDList failed)
};

// The folder `csidl` names, as the shell gives it (no separator added) into `path`, which is
// left empty unless the answer is kFound.
ShellFolderLookup LookUpShellFolder(int csidl, std::string& path);
