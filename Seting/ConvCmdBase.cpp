// Base of the command-list importers: walks shell folders into a command tree.
#include "ConvCmdBase.h"

#include <windows.h>
#include <vector>

#include "CmdDir.h"
#include "CodePagePath.h"
#include "FolderWalk.h"
#include "ImportPath.h"
#include "LeftOutBox.h"
#include "ModuleHelpers.h"
#include "ShellFolderLookup.h"

namespace {

// Lists a folder through the wide calls: every entry, hidden and system ones included. An entry
// is named by its exact name in the code page, else by its short name, and left out when it has
// neither; a best-fit look-alike would name another file or none.
class FindFileLister : public seting::FolderLister {
 public:
  bool List(const std::string& pattern, std::vector<seting::FolderEntry>& entries) override {
    return ListFolder(pattern, [&](const WIN32_FIND_DATAW& found, const std::string& name) {
      seting::FolderEntry entry;
      entry.name = name;
      entry.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      entry.isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
      std::string exact;
      if (!ToCodePageExactly(found.cFileName, &exact)) {
        entry.shownName = DisplayText(found.cFileName);
        entry.longName = found.cFileName;
      }
      entries.push_back(std::move(entry));
    });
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

cmdlib::CCmdDir* ConvCmdBase::FindDir(cmdlib::CCmdDir* node, const std::string& name) {
  return seting::FolderWalk::FindDir(node, name);
}

cmdlib::CCmdDir* ConvCmdBase::ConvertFolders(const char* caption, const ShellFolder& first,
                                             const ShellFolder* second) {
  std::string path;
  if (ShellFolderPath(caption, first.csidl, first.failureText, path)) {
    m_root.reset(seting::FolderWalk::NewRoot());
    // One walk for both folders: it knows which of its panels merge.
    FindFileLister lister;
    seting::FolderWalk walk(lister);
    walk.WalkFolder(path, m_root.get());
    if (second != nullptr && IsNT() &&
        ShellFolderPath(caption, second->csidl, second->failureText, path)) {
      walk.WalkFolder(path, m_root.get());
    }
    // What the walks left out is named, not dropped without a word.
    ShowLeftOutBox(caption, walk.LeftOut());
  }
  return m_root.get();
}
