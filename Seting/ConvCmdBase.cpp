// Base of the command-list importers: walks shell folders into a command tree.
#include "ConvCmdBase.h"

#include <windows.h>
#include <vector>

#include "CmdDir.h"
#include "FolderWalk.h"
#include "ImportPath.h"
#include "ModuleHelpers.h"
#include "ShellFolderLookup.h"

namespace {

// Lists a folder with FindFirstFile: every entry, hidden and system ones included.
class FindFileLister : public seting::FolderLister {
 public:
  bool List(const std::string& pattern, std::vector<seting::FolderEntry>& entries) override {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return false;
    do {
      seting::FolderEntry entry;
      // cFileName is always terminated within its MAX_PATH bytes.
      entry.name = found.cFileName;
      entry.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      entry.isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
      entries.push_back(std::move(entry));
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return true;
  }
};

void ShowFailure(const char* caption, const char* text) {
  MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONINFORMATION);
}

// The path of a shell folder, with a separator at its end, into `path`; false after showing why
// not.
bool ShellFolderPath(const char* caption, int csidl, const char* failureText, std::string& path) {
  switch (LookUpShellFolder(csidl, path)) {
    case ShellFolderLookup::kFound:
      path = seting::FolderWithSeparator(path);
      return true;
    case ShellFolderLookup::kNoAllocator:
      ShowFailure(caption, "SHGetMalloc(&Memory)");
      return false;
    case ShellFolderLookup::kNoLocation:
      ShowFailure(caption, failureText);
      return false;
    case ShellFolderLookup::kNoPath:
      ShowFailure(caption, "SHGetPathFromIDList(Root,Buffer)");
      return false;
  }
  return false;
}

}  // namespace

ConvCmdBase::ConvCmdBase() = default;

ConvCmdBase::~ConvCmdBase() = default;

cmdlib::CCmdDir* ConvCmdBase::Convert() {
  return nullptr;
}

void ConvCmdBase::WalkFolder(const std::string& folder, cmdlib::CCmdDir* node) {
  FindFileLister lister;
  seting::FolderWalk walk(lister);
  walk.WalkFolder(folder, node);
}

cmdlib::CCmdDir* ConvCmdBase::FindDir(cmdlib::CCmdDir* node, const std::string& name) {
  return seting::FolderWalk::FindDir(node, name);
}

cmdlib::CCmdDir* ConvCmdBase::ConvertFolders(const char* caption, const ShellFolder& first,
                                             const ShellFolder* second) {
  std::string path;
  if (ShellFolderPath(caption, first.csidl, first.failureText, path)) {
    m_root.reset(seting::FolderWalk::NewRoot());
    WalkFolder(path, m_root.get());
    if (second != nullptr && IsNT() &&
        ShellFolderPath(caption, second->csidl, second->failureText, path)) {
      WalkFolder(path, m_root.get());
    }
  }
  return m_root.get();
}
