// Small helpers of the window code: the program folder, the platform test, shortcut targets,
// file icons and centring on the screen.
#include "ModuleHelpers.h"

#include "CodePagePath.h"
#include "ExecText.h"
#include "FileNameCheck.h"
#include "IconDirectoryCheck.h"
#include "ProgramFileCheck.h"
#include "ScopedHandle.h"
#include "SjisText.h"

#include <objbase.h>

#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>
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

// `text` in UTF-16, as the ANSI calls convert it; empty when the code page cannot read it.
std::wstring WideOf(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int length =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                          length) != length) {
    return std::wstring();
  }
  return wide;
}

// Whether `file` names one file whatever the current folder and the search path: a drive and its
// root ("C:\"), or a name that begins "\\" (a share, or the system's "\\?\" and "\\.\" forms).
// The system takes "/" for "\" in both.
bool IsFullyQualified(const std::wstring& file) {
  const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  if (file.size() >= 2 && separator(file[0]) && separator(file[1])) return true;
  return file.size() >= 3 &&
         ((file[0] >= L'A' && file[0] <= L'Z') || (file[0] >= L'a' && file[0] <= L'z')) &&
         file[1] == L':' && separator(file[2]);
}

// The file the system's icon readers open for `file`: ExtractIconEx looks the name up along the
// search path (the program's folder first), so a bare file name is found where it finds it. The
// search is made in UTF-16, as the readers make it: its ANSI form hands back a best-fit name for
// a folder the code page cannot hold, which may be another file.
//
// A fully qualified name is the file itself: the search only confirms it is there and hands back
// its full form, the one the opening makes of it anyway, and costs as much as a read.
std::wstring IconReaderPath(const std::wstring& file) {
  if (IsFullyQualified(file)) return file;
  const DWORD needed = SearchPathW(nullptr, file.c_str(), nullptr, 0, nullptr, nullptr);
  if (needed == 0) return file;
  std::vector<wchar_t> found(needed);
  const DWORD length = SearchPathW(nullptr, file.c_str(), nullptr, needed, found.data(), nullptr);
  if (length == 0 || length >= needed) return file;
  return std::wstring(found.data(), length);
}

// Reads exactly `size` bytes at `offset` of `file`, a handle of our own for synchronous reads. The
// file pointer is moved there and read from: a read that names its place costs Wine a round trip
// to its server, several times the cost of both calls.
bool ReadAt(HANDLE file, std::uint64_t offset, void* out, std::size_t size) {
  LARGE_INTEGER place = {};
  place.QuadPart = static_cast<LONGLONG>(offset);
  if (offset > static_cast<std::uint64_t>(LLONG_MAX) ||
      !SetFilePointerEx(file, place, nullptr, FILE_BEGIN)) {
    return false;
  }
  auto* into = static_cast<unsigned char*>(out);
  while (size > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 20));
    DWORD read = 0;
    if (!ReadFile(file, into, chunk, &read, nullptr) || read == 0) return false;
    into += read;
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

// IsDamagedIconFile for the file the readers would open for the UTF-16 name `file`.
bool IsDamagedIconFileAt(const std::wstring& file) {
  if (file.empty()) return false;
  kernel::ScopedHandle handle(CreateFileW(IconReaderPath(file).c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle || GetFileType(handle.Get()) != FILE_TYPE_DISK) return false;
  LARGE_INTEGER size = {};
  if (!GetFileSizeEx(handle.Get(), &size) || size.QuadPart < 0) return false;
  const std::uint64_t fileSize = static_cast<std::uint64_t>(size.QuadPart);

  // Every read goes through the pages: the first one serves the icon directory's header and the
  // program file's headers alike.
  PageReader pages(handle.Get(), fileSize);
  const FileByteReader read = [&pages](std::uint64_t offset, void* out, std::size_t bytes) {
    return pages.Read(offset, out, bytes);
  };
  std::vector<unsigned char> head(
      static_cast<std::size_t>(std::min<std::uint64_t>(kIconDirectoryHeaderBytes, fileSize)));
  if (!pages.Read(0, head.data(), head.size())) return false;
  const std::size_t needed = IconDirectoryBytes(head.data(), head.size());
  if (needed == 0) {
    // A program or library: its headers, resource directories and icon images' first bytes.
    return CheckProgramFile(read, fileSize) == ProgramFileCheck::kDamaged;
  }
  // Never more than the directory (at most 1 MiB), and never more than the file holds.
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(needed, fileSize));
  if (head.size() == kIconDirectoryHeaderBytes && wanted > head.size()) {
    const std::size_t had = head.size();
    head.resize(wanted);
    if (!pages.Read(had, head.data() + had, wanted - had)) head.resize(had);
  }
  return CheckIconFile(head.data(), head.size(), fileSize, read) == IconFileCheck::kDamaged;
}

// Room for the longest path there is, so that a name read from a shortcut is never cut into
// another.
constexpr DWORD kLongestPath = 32768;

// Opens the shortcut file `link` (a name in the code page) into `shellLink`.
bool LoadShortcut(const std::string& link, ComRef<IShellLinkW>& shellLink) {
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              shellLink.Out()))) {
    return false;
  }
  ComRef<IPersistFile> file;
  if (FAILED(shellLink->QueryInterface(IID_IPersistFile, file.Out()))) return false;
  const std::wstring widePath = WideFromCodePage(link);
  return !widePath.empty() && SUCCEEDED(file->Load(widePath.c_str(), 0));
}

// The full name of the file `shellLink` leads to, read in UTF-16; empty when it leads to no file.
// The ANSI interface hands back a best-fit name ("Jurgen" for "Jürgen"), which may be another
// program, and so does the wide one where the shortcut's location block holds the name in the code
// page only (Wine writes no other): the item list, which holds each name as it is, comes first.
std::wstring TargetOf(IShellLinkW* shellLink) {
  LPITEMIDLIST items = nullptr;
  if (SUCCEEDED(shellLink->GetIDList(&items)) && items != nullptr) {
    wchar_t path[MAX_PATH] = L"";
    const BOOL named = SHGetPathFromIDListW(items, path);
    CoTaskMemFree(items);
    path[MAX_PATH - 1] = L'\0';
    if (named && path[0] != L'\0') return path;
  }
  std::vector<wchar_t> found(kLongestPath, L'\0');
  if (FAILED(shellLink->GetPath(found.data(), static_cast<int>(kLongestPath), nullptr,
                                SLGP_UNCPRIORITY)))
    return std::wstring();
  found.back() = L'\0';
  return found.data();
}

}  // namespace

bool IsDamagedIconFile(const std::string& file) {
  return IsDamagedIconFileAt(WideOf(file));
}

namespace {

int CenterOn(int screen, int size) {
  const long long offset = (static_cast<long long>(screen) - size) / 2;
  return offset < 0 ? 0 : static_cast<int>(offset);
}

}  // namespace

bool IsNT() {
  OSVERSIONINFOA version = {};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExA(&version)) return true;
  return version.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS;
}

bool ReadShortcut(const std::string& link, ShortcutTarget* target) {
  ComRef<IShellLinkW> shellLink;
  if (!LoadShortcut(link, shellLink)) return false;
  target->target = TargetOf(shellLink.Get());
  target->path.clear();
  if (!target->target.empty()) target->path = CodePagePathOf(target->target).name;
  return true;
}

std::string ResolveLink(std::string path) {
  if (!IsShortcutPath(path)) return path;
  ShortcutTarget target;
  // A target that is no file (a control panel item, a printer), or that the ANSI calls cannot
  // name, is left to the shell, which runs the shortcut itself.
  if (!ReadShortcut(path, &target) || target.path.empty()) return path;
  return target.path;
}

namespace {

// Whether the shell, drawing the shortcut `link` itself, would read a damaged file: the one its
// icon location names, found as the shell finds it (environment strings expanded, then along
// the search path). The location is read and looked up in UTF-16, since the ANSI interface
// hands back a best-fit name, which may be another file. A shortcut that cannot be read, or
// names no icon file that exists, is left to the readers.
bool ShortcutIconFileIsDamaged(const std::string& link) {
  ComRef<IShellLinkW> shellLink;
  if (!LoadShortcut(link, shellLink)) return false;

  std::vector<wchar_t> location(kLongestPath, L'\0');
  int iconIndex = 0;
  if (FAILED(
          shellLink->GetIconLocation(location.data(), static_cast<int>(kLongestPath), &iconIndex)))
    return false;
  location.back() = L'\0';
  if (location[0] == L'\0') return false;
  if (std::wcschr(location.data(), L'%') != nullptr) {
    std::vector<wchar_t> expanded(kLongestPath, L'\0');
    const DWORD length = ExpandEnvironmentStringsW(location.data(), expanded.data(), kLongestPath);
    if (length == 0 || length > kLongestPath) return true;
    location.swap(expanded);
  }

  return IsDamagedIconFileAt(location.data());
}

}  // namespace

HICON GetFileIcon(int size, const char* path, int index) {
  const std::string given = path ? path : "";
  const std::string file = ResolveLink(given);
  // Neither reader is safe with such a file: the shell's icon for an icon file is read from the
  // file itself.
  if (IsDamagedIconFile(file)) return nullptr;
  // A shortcut kept as it is holds no icon of its own: the shell draws it with the file its icon
  // location names. The shell knows a shortcut by its ending in any letter case ("ZO_~1.LNK", the
  // short name of one the code page cannot name), where the executor follows only ".lnk".
  if (file == given && HasExtension(file, ".lnk") && ShortcutIconFileIsDamaged(file))
    return nullptr;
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
