// The path of one of the shell's special folders (desktop, Start menu, programs...). The shell's
// headers stay out of this one: they declare names (FolderItem) that callers use for their own.
#pragma once

#include <string>

// How far the lookup went.
enum class ShellFolderLookup {
  kFound,        // `path` holds the folder
  kNoAllocator,  // the shell's allocator could not be had (SHGetMalloc failed)
  kNoLocation,   // the shell knows no such folder here (SHGetSpecialFolderLocation failed)
  kNoPath,       // the folder is no file-system folder (SHGetPathFromIDList failed), or one
                 // the ANSI calls cannot name
};

// The folder `csidl` names (no separator added) into `path`, which is left empty unless the
// answer is kFound: the shell's name for it when the code page holds it exactly, else its short
// name, never a best-fit look-alike, which would be another folder or none.
ShellFolderLookup LookUpShellFolder(int csidl, std::string& path);
