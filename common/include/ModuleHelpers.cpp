// Small helpers of the window code: the program folder, the platform test, shortcut targets,
// file icons and centring on the screen.
#include "ModuleHelpers.h"

#include "ExecText.h"
#include "IconDirectoryCheck.h"
#include "ProgramFileCheck.h"
#include "ScopedHandle.h"
#include "SjisText.h"

#include <objbase.h>

#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace {

// Owns one COM interface pointer; released on every path.
template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    if (m_pointer) m_pointer->Release();
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;

  Interface* operator->() const { return m_pointer; }
  Interface* Get() const { return m_pointer; }
  void** Out() { return reinterpret_cast<void**>(&m_pointer); }

 private:
  Interface* m_pointer = nullptr;
};

// The program's full path in the ANSI code page. The wide call tells reliably when its buffer
// was too small (the ANSI one, converting into a byte buffer, may hand back a cut path as if it
// were whole), so the buffer grows until the whole path fits, and the conversion is sized to it.
std::string ModuleFileName() {
  std::vector<wchar_t> wide(MAX_PATH);
  DWORD length = 0;
  for (;;) {
    length = GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
    if (length == 0) return std::string();
    if (length < wide.size()) break;
    if (wide.size() >= 32768) return std::string();
    wide.resize(wide.size() * 2);
  }
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(length), nullptr,
                                        0, nullptr, nullptr);
  if (bytes <= 0) return std::string();
  std::string path(static_cast<std::size_t>(bytes), '\0');
  if (WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(length), &path[0], bytes,
                          nullptr, nullptr) != bytes) {
    return std::string();
  }
  return path;
}

// The file the system's icon readers open for `file`: ExtractIconEx looks the name up along the
// search path (the program's folder first), so a bare file name is found where it finds it.
std::string IconReaderPath(const std::string& file) {
  const DWORD needed = SearchPathA(nullptr, file.c_str(), nullptr, 0, nullptr, nullptr);
  if (needed == 0) return file;
  std::vector<char> found(needed);
  const DWORD length = SearchPathA(nullptr, file.c_str(), nullptr, needed, found.data(), nullptr);
  if (length == 0 || length >= needed) return file;
  return std::string(found.data(), length);
}

// Reads exactly `size` bytes at `offset` of `file`, without moving its file pointer.
bool ReadAt(HANDLE file, std::uint64_t offset, void* out, std::size_t size) {
  auto* into = static_cast<unsigned char*>(out);
  while (size > 0) {
    OVERLAPPED place = {};
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 20));
    DWORD read = 0;
    if (!ReadFile(file, into, chunk, &read, &place) || read == 0) return false;
    into += read;
    offset += read;
    size -= read;
  }
  return true;
}

// Reads a file of `fileSize` bytes through whole pages, kept while the object lives. A program
// file's check makes many small reads, mostly close together (a library of many icons, thousands),
// and each read of the system costs far more than a copy.
class PageReader {
 public:
  PageReader(HANDLE file, std::uint64_t fileSize) : m_file(file), m_fileSize(fileSize) {}

  bool Read(std::uint64_t offset, void* out, std::size_t size) {
    if (offset > m_fileSize || size > m_fileSize - offset) return false;
    if (size > kLargeRead) return ReadAt(m_file, offset, out, size);
    auto* into = static_cast<unsigned char*>(out);
    while (size > 0) {
      const std::uint64_t start = offset / kPageBytes * kPageBytes;
      const std::vector<unsigned char>* page = Page(start);
      if (page == nullptr) return false;
      const std::size_t at = static_cast<std::size_t>(offset - start);
      const std::size_t part = std::min(size, page->size() - at);
      std::copy(page->begin() + static_cast<std::ptrdiff_t>(at),
                page->begin() + static_cast<std::ptrdiff_t>(at + part), into);
      into += part;
      offset += part;
      size -= part;
    }
    return true;
  }

 private:
  static constexpr std::size_t kPageBytes = 4096;
  static constexpr std::size_t kLargeRead = 4 * kPageBytes;
  // At most 256 KiB kept; past that the pages start again, which no sound tree needs.
  static constexpr std::size_t kMaxPages = 64;

  const std::vector<unsigned char>* Page(std::uint64_t start) {
    const auto found = m_pages.find(start);
    if (found != m_pages.end()) return &found->second;
    if (m_pages.size() >= kMaxPages) m_pages.clear();
    std::vector<unsigned char> page(
        static_cast<std::size_t>(std::min<std::uint64_t>(kPageBytes, m_fileSize - start)));
    if (!ReadAt(m_file, start, page.data(), page.size())) return nullptr;
    return &(m_pages[start] = std::move(page));
  }

  HANDLE m_file;
  std::uint64_t m_fileSize;
  std::map<std::uint64_t, std::vector<unsigned char>> m_pages;
};

}  // namespace

bool IsDamagedIconFile(const std::string& file) {
  if (file.empty()) return false;
  kernel::ScopedHandle handle(CreateFileA(IconReaderPath(file).c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle || GetFileType(handle.Get()) != FILE_TYPE_DISK) return false;
  LARGE_INTEGER size = {};
  if (!GetFileSizeEx(handle.Get(), &size) || size.QuadPart < 0) return false;
  const std::uint64_t fileSize = static_cast<std::uint64_t>(size.QuadPart);

  // Every read goes through the pages: the first one serves the icon directory's header and the
  // program file's headers alike.
  PageReader pages(handle.Get(), fileSize);
  std::vector<unsigned char> head(
      static_cast<std::size_t>(std::min<std::uint64_t>(kIconDirectoryHeaderBytes, fileSize)));
  if (!pages.Read(0, head.data(), head.size())) return false;
  const std::size_t needed = IconDirectoryBytes(head.data(), head.size());
  if (needed == 0) {
    // A program or library: its headers and resource directories.
    const ProgramFileReader read = [&pages](std::uint64_t offset, void* out, std::size_t bytes) {
      return pages.Read(offset, out, bytes);
    };
    return CheckProgramFile(read, fileSize) == ProgramFileCheck::kDamaged;
  }
  // Never more than the directory (at most 1 MiB), and never more than the file holds.
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(needed, fileSize));
  if (head.size() == kIconDirectoryHeaderBytes && wanted > head.size()) {
    const std::size_t had = head.size();
    head.resize(wanted);
    if (!pages.Read(had, head.data() + had, wanted - had)) head.resize(had);
  }
  return CheckIconFile(head.data(), head.size(), fileSize) == IconFileCheck::kDamaged;
}

namespace {

int CenterOn(int screen, int size) {
  const long long offset = (static_cast<long long>(screen) - size) / 2;
  return offset < 0 ? 0 : static_cast<int>(offset);
}

}  // namespace

std::string GetModuleDir() {
  const std::string path = ModuleFileName();
  if (path.empty()) return ".\\";
  return SjisFolderOfPath(path);
}

bool IsNT() {
  OSVERSIONINFOA version = {};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExA(&version)) return true;
  return version.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS;
}

std::string ResolveLink(std::string path) {
  if (!IsShortcutPath(path)) return path;

  ComRef<IShellLinkA> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              link.Out()))) {
    return path;
  }
  ComRef<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.Out()))) return path;

  wchar_t widePath[1024];
  if (MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath, 1024) == 0) return path;
  if (FAILED(file->Load(widePath, 0))) return path;

  char target[1024] = "";
  if (FAILED(link->GetPath(target, sizeof target, nullptr, SLGP_UNCPRIORITY))) return path;
  target[sizeof target - 1] = '\0';
  // A shortcut to something that is not a file (a control panel item, a printer) has no path:
  // the shell runs the shortcut itself instead of an empty command.
  if (target[0] == '\0') return path;
  return target;
}

HICON GetFileIcon(int size, const char* path, int index) {
  const std::string file = ResolveLink(path ? path : "");
  // Neither reader is safe with such a file: the shell's icon for an icon file is read from the
  // file itself.
  if (IsDamagedIconFile(file)) return nullptr;
  HICON largeIcon = nullptr;
  HICON smallIcon = nullptr;
  // Only icons it says it extracted are ours: with none (a drive, a folder, a document) the two
  // handles may hold anything, and Wine leaves stale values there.
  const UINT extracted = ExtractIconExA(file.c_str(), index, &largeIcon, &smallIcon, 1);
  if (extracted == 0 || extracted == UINT_MAX) {
    largeIcon = nullptr;
    smallIcon = nullptr;
  }
  HICON kept = nullptr;
  if (size > 22) {
    kept = largeIcon;
    if (smallIcon) DestroyIcon(smallIcon);
  } else {
    kept = smallIcon;
    if (largeIcon) DestroyIcon(largeIcon);
  }
  if (!kept) {
    SHFILEINFOA info = {};
    if (SHGetFileInfoA(file.c_str(), 0, &info, sizeof info, SHGFI_ICON)) kept = info.hIcon;
  }
  return kept;
}

int CenterX(int width) {
  return CenterOn(GetSystemMetrics(SM_CXSCREEN), width);
}

int CenterY(int height) {
  return CenterOn(GetSystemMetrics(SM_CYSCREEN), height);
}

std::string LoadResourceText(HINSTANCE instance, UINT id, const char* fallback) {
  // LoadStringA answers how much it copied, cut to the buffer: a text that fills the buffer may
  // go on, so it is asked again with twice the room. A string-table entry holds at most 65535
  // characters, two bytes each at most once converted.
  constexpr int kLargest = 2 * 65536;
  std::vector<char> buffer(512);
  int length = 0;
  for (;;) {
    length = LoadStringA(instance, id, buffer.data(), static_cast<int>(buffer.size()));
    if (length <= 0) return fallback != nullptr ? fallback : "";
    // A cut text may also stop one byte short, before a two-byte character that did not fit.
    if (static_cast<std::size_t>(length) + 2 < buffer.size() ||
        buffer.size() >= static_cast<std::size_t>(kLargest))
      break;
    buffer.resize(buffer.size() * 2);
  }
  const std::size_t got = static_cast<std::size_t>(length);
  return std::string(buffer.data(), SjisCutLength(buffer.data(), got, got));
}
