// Windows form of the data file's reading and safe save: the link's target found by the handle's
// final path, _commit, then MoveFileEx with write-through; the wide calls, in the "\\?\" form
// where need be, wherever the ANSI ones cannot reach a name.
#include "FileReplace.h"

#include "PathBeside.h"
#include "PathLimit.h"
#include "ScopedHandle.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// GetFinalPathNameByHandleW, which Windows XP lacks (it has no links to files either). Where it
// exists, so do the wide file calls that a target found through it may need.
using FinalPathNameByHandle = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD, DWORD);
constexpr DWORD kVolumeNameDos = 0x0;  // VOLUME_NAME_DOS | FILE_NAME_NORMALIZED
// The new file is named beside the target with this suffix.
constexpr char kNewFileSuffix[] = ".tmp";
constexpr char16_t kWideNewFileSuffix[] = u".tmp";

// The new file's path beside `target` (wchar_t holds UTF-16 units here).
std::wstring WideNewPathOf(const std::wstring& target) {
  const std::u16string beside =
      PathBeside(std::u16string(target.begin(), target.end()), kWideNewFileSuffix);
  return std::wstring(beside.begin(), beside.end());
}

bool ToWide(const std::string& text, std::wstring* wide) {
  const int length =
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.c_str(), -1, nullptr, 0);
  if (length <= 0) return false;
  wide->assign(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.c_str(), -1, &(*wide)[0], length) !=
      length)
    return false;
  wide->resize(static_cast<std::size_t>(length) - 1);
  return true;
}

// False when the code page cannot hold every character: the name would then lead elsewhere.
bool ToAnsi(const std::wstring& wide, std::string* text) {
  BOOL lossy = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, nullptr, 0,
                                         nullptr, &lossy);
  if (length <= 0 || lossy) return false;
  text->assign(static_cast<std::size_t>(length), '\0');
  if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, &(*text)[0], length,
                          nullptr, &lossy) != length ||
      lossy)
    return false;
  text->resize(static_cast<std::size_t>(length) - 1);
  return true;
}

enum class FinalName {
  kFound,
  kUnknown,  // the system cannot tell (no such call, or it failed)
  kTooLong,  // the system cannot answer a name this long
};

// The final name of the file open in `file` as the system gives it: "\\?\C:\..." or
// "\\?\UNC\server\share\...", a form the wide calls take at any length.
FinalName FinalPathOf(HANDLE file, std::wstring* path) {
  static const auto finalPathName = reinterpret_cast<FinalPathNameByHandle>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetFinalPathNameByHandleW")));
  if (!finalPathName) return FinalName::kUnknown;
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD length = finalPathName(file, &buffer[0], static_cast<DWORD>(buffer.size()), kVolumeNameDos);
  if (length >= buffer.size()) {  // too small: the answer is the size it needs
    buffer.assign(length, L'\0');
    length = finalPathName(file, &buffer[0], static_cast<DWORD>(buffer.size()), kVolumeNameDos);
    if (length >= buffer.size()) return FinalName::kUnknown;
  }
  if (length == 0) {
    // Windows answers the size a long name needs; Wine's answer has room for little more than
    // MAX_PATH characters, and for a longer name it reports more data than fits.
    return GetLastError() == ERROR_MORE_DATA ? FinalName::kTooLong : FinalName::kUnknown;
  }
  buffer.resize(length);
  *path = buffer;
  return FinalName::kFound;
}

// `finalPath` in the form the calls below MAX_PATH take: "C:\..." or "\\server\share\...".
std::wstring PlainFormOf(const std::wstring& finalPath) {
  const std::wstring uncPrefix = L"\\\\?\\UNC\\";
  const std::wstring longPrefix = L"\\\\?\\";
  if (finalPath.compare(0, uncPrefix.size(), uncPrefix) == 0)
    return L"\\\\" + finalPath.substr(uncPrefix.size());
  if (finalPath.compare(0, longPrefix.size(), longPrefix) == 0)
    return finalPath.substr(longPrefix.size());
  return finalPath;
}

// The full name of `wide`, or "" when the system cannot make one.
std::wstring FullPathOf(const std::wstring& wide) {
  std::wstring full(MAX_PATH, L'\0');
  DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
  if (length >= full.size()) {
    full.assign(length, L'\0');
    length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
  }
  if (length == 0 || length >= full.size()) return std::wstring();
  full.resize(length);
  return full;
}

// Whether the calls without the "\\?\" form (the ANSI ones among them) take the full name
// `fullPath`: they take names of at most kMaxPathLength characters.
bool FitsPlainCalls(const std::wstring& fullPath) {
  return fullPath.size() <= kMaxPathLength;
}

// `fullPath` ("C:\..." or "\\server\share\...") in the "\\?\" form, which the wide calls
// take at any length.
std::wstring LongFormOf(const std::wstring& fullPath) {
  const std::wstring longPrefix = L"\\\\?\\";
  // Already in that form, or a device's name, which has no other.
  if (fullPath.compare(0, longPrefix.size(), longPrefix) == 0 ||
      fullPath.compare(0, 4, L"\\\\.\\") == 0)
    return fullPath;
  if (fullPath.compare(0, 2, L"\\\\") == 0) return longPrefix + L"UNC\\" + fullPath.substr(2);
  return longPrefix + fullPath;
}

// Whether the calls without the "\\?\" form take both the target's full name `fullPath` and its
// new file's.
bool BothFitPlainCalls(const std::wstring& fullPath) {
  return FitsPlainCalls(fullPath) && FitsPlainCalls(WideNewPathOf(fullPath));
}

// `path` itself as the target, named `fullPath` in full: for the ANSI calls where they take the
// new file's name as well, else for the wide ones in the "\\?\" form. A new file the ANSI calls
// could create but not name again (a C library that converts names itself takes longer ones)
// would be left behind by a failed swap.
SaveTarget ItselfAsTarget(const std::string& path, const std::wstring& fullPath) {
  if (BothFitPlainCalls(fullPath)) return SaveTarget(path);
  return SaveTarget(LongFormOf(fullPath));
}

}  // namespace

std::wstring WideFileNameOf(const std::string& path) {
  std::wstring wide;
  if (!ToWide(path, &wide)) return std::wstring();
  const std::wstring fullPath = FullPathOf(wide);
  if (fullPath.empty()) return wide;
  return FitsPlainCalls(fullPath) ? fullPath : LongFormOf(fullPath);
}

std::FILE* OpenFileToRead(const std::string& path) {
  std::wstring wide;
  if (ToWide(path, &wide)) {
    const std::wstring fullPath = FullPathOf(wide);
    if (!fullPath.empty() && !FitsPlainCalls(fullPath))
      return _wfopen(LongFormOf(fullPath).c_str(), L"rb");
  }
  return std::fopen(path.c_str(), "rb");
}

SaveTarget SaveTargetOf(const std::string& path) {
  std::wstring wide;
  if (!ToWide(path, &wide)) return SaveTarget::Refused();
  const std::wstring fullPath = FullPathOf(wide);
  if (fullPath.empty()) return SaveTarget::Refused();
  // Opened without FILE_FLAG_OPEN_REPARSE_POINT, so the handle is of the file the link leads
  // to; with no access asked for, no other program's sharing mode is in the way.
  kernel::ScopedHandle file(
      CreateFileW((FitsPlainCalls(fullPath) ? fullPath : LongFormOf(fullPath)).c_str(), 0,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return ItselfAsTarget(path, fullPath);
  std::wstring finalPath;
  switch (FinalPathOf(file.Get(), &finalPath)) {
    case FinalName::kFound:
      break;
    case FinalName::kUnknown:
      return ItselfAsTarget(path, fullPath);
    case FinalName::kTooLong:
      // A name too long to be given is not `path`'s full name (shorter than MAX_PATH), so
      // `path` is a link to the file. Saving over the link would turn it into a plain file,
      // and the file itself cannot be named: the save is refused.
      if (FitsPlainCalls(fullPath)) return SaveTarget::Refused();
      return ItselfAsTarget(path, fullPath);
  }
  const std::wstring plainPath = PlainFormOf(finalPath);
  // A path that already names the file (in another case, say) is kept as the caller wrote it.
  if (CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, fullPath.c_str(), -1, plainPath.c_str(),
                     -1) == CSTR_EQUAL)
    return ItselfAsTarget(path, fullPath);
  // Where the ANSI calls can take the target's name, they do, as for every other file. Where
  // they cannot (a name outside the code page, or too long for them), saving over the link
  // instead would turn it into a plain file; the wide calls reach the target, a long name in
  // its "\\?\" form. The new file's name must fit as well.
  const bool belowMaxPath = BothFitPlainCalls(plainPath);
  std::string ansiPath;
  if (belowMaxPath && ToAnsi(plainPath, &ansiPath)) return SaveTarget(ansiPath);
  return SaveTarget(belowMaxPath ? plainPath : finalPath);
}

bool FlushFileToDisk(std::FILE* file) {
  // _commit asks the system (FlushFileBuffers) to write the file's data out.
  return _commit(_fileno(file)) == 0;
}

SaveTarget::SaveTarget(const std::string& path)
    : m_path(path), m_newPath(PathBeside(path, kNewFileSuffix, NameRules::kWindows)) {}

SaveTarget::SaveTarget(const std::wstring& widePath)
    : m_widePath(widePath), m_wideNewPath(WideNewPathOf(widePath)) {}

std::FILE* SaveTarget::CreateNewFile() const {
  if (!m_widePath.empty()) return _wfopen(m_wideNewPath.c_str(), L"wb");
  return std::fopen(m_newPath.c_str(), "wb");
}

bool SaveTarget::ReplaceByNewFile() const {
  const bool wide = !m_widePath.empty();
  // A file the user marked read-only is not replaced. Windows refuses the move anyway; Wine and
  // some network shares do not, so the mark is checked here.
  const DWORD attributes =
      wide ? GetFileAttributesW(m_widePath.c_str()) : GetFileAttributesA(m_path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  constexpr DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  if (wide) return MoveFileExW(m_wideNewPath.c_str(), m_widePath.c_str(), flags) != 0;
  return MoveFileExA(m_newPath.c_str(), m_path.c_str(), flags) != 0;
}

void SaveTarget::RemoveNewFile() const {
  if (!m_widePath.empty()) {
    _wremove(m_wideNewPath.c_str());
  } else {
    std::remove(m_newPath.c_str());
  }
}
