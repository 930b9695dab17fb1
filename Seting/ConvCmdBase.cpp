// Base of the command-list importers: walks shell folders into a command tree.
#include "ConvCmdBase.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "CmdDir.h"
#include "FolderWalk.h"
#include "ImportPath.h"
#include "ModuleHelpers.h"

namespace {

// Size of the path buffer taken from the shell's allocator (two MAX_PATH paths' worth).
constexpr ULONG kPathBufferSize = 520;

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

// Memory of the shell's allocator, freed through it.
class ShellMemory {
 public:
  explicit ShellMemory(IMalloc* allocator) : m_allocator(allocator), m_memory(nullptr) {}
  ~ShellMemory() {
    if (m_memory != nullptr) m_allocator->Free(m_memory);
  }
  ShellMemory(const ShellMemory&) = delete;
  ShellMemory& operator=(const ShellMemory&) = delete;
  void** Address() { return &m_memory; }
  void Reset(void* memory) { m_memory = memory; }
  void* Get() const { return m_memory; }

 private:
  IMalloc* m_allocator;
  void* m_memory;
};

// The path of a shell folder into `buffer`; false after showing why not.
bool ShellFolderPath(IMalloc* allocator, const char* caption, int csidl, const char* failureText,
                     char* buffer) {
  ShellMemory items(allocator);
  LPITEMIDLIST list = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)) || list == nullptr) {
    ShowFailure(caption, failureText);
    return false;
  }
  items.Reset(list);
  if (!SHGetPathFromIDListA(list, buffer)) {
    ShowFailure(caption, "SHGetPathFromIDList(Root,Buffer)");
    return false;
  }
  return true;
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
  IMalloc* allocator = nullptr;
  if (FAILED(SHGetMalloc(&allocator)) || allocator == nullptr) {
    ShowFailure(caption, "SHGetMalloc(&Memory)");
    return m_root.get();
  }
  {
    ShellMemory bufferMemory(allocator);
    bufferMemory.Reset(allocator->Alloc(kPathBufferSize));
    char* buffer = static_cast<char*>(bufferMemory.Get());
    if (buffer == nullptr) {
      ShowFailure(caption, "SHGetMalloc(&Memory)");
    } else if (ShellFolderPath(allocator, caption, first.csidl, first.failureText, buffer)) {
      buffer[kPathBufferSize - 1] = '\0';
      m_root.reset(seting::FolderWalk::NewRoot());
      WalkFolder(seting::FolderWithSeparator(buffer), m_root.get());
      if (second != nullptr && IsNT() &&
          ShellFolderPath(allocator, caption, second->csidl, second->failureText, buffer)) {
        buffer[kPathBufferSize - 1] = '\0';
        WalkFolder(seting::FolderWithSeparator(buffer), m_root.get());
      }
    }
  }
  allocator->Release();
  return m_root.get();
}
