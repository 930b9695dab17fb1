// Windows form of the safe file save: the link's target found by the handle's final path,
// _commit, then MoveFileEx with write-through.
#include "FileReplace.h"

#include "ScopedHandle.h"

#include <io.h>
#include <windows.h>

#include <new>
#include <string>

namespace {

// GetFinalPathNameByHandleW, which Windows XP lacks (it has no links to files either).
using FinalPathNameByHandle = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD, DWORD);
constexpr DWORD kVolumeNameDos = 0x0;  // VOLUME_NAME_DOS | FILE_NAME_NORMALIZED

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

// The final name of the file open in `file`, in the form the ANSI file calls take: "C:\..." or
// "\\server\share\...". False for a name those calls cannot take (MAX_PATH or longer).
bool FinalPathOf(HANDLE file, std::wstring* path) {
  static const auto finalPathName = reinterpret_cast<FinalPathNameByHandle>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetFinalPathNameByHandleW")));
  if (!finalPathName) return false;
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD length = finalPathName(file, &buffer[0], static_cast<DWORD>(buffer.size()), kVolumeNameDos);
  if (length >= buffer.size()) {  // too small: the answer is the size it needs
    buffer.assign(length, L'\0');
    length = finalPathName(file, &buffer[0], static_cast<DWORD>(buffer.size()), kVolumeNameDos);
    if (length >= buffer.size()) return false;
  }
  if (length == 0) return false;
  buffer.resize(length);
  const std::wstring uncPrefix = L"\\\\?\\UNC\\";
  const std::wstring longPrefix = L"\\\\?\\";
  if (buffer.compare(0, uncPrefix.size(), uncPrefix) == 0) {
    *path = L"\\\\" + buffer.substr(uncPrefix.size());
  } else if (buffer.compare(0, longPrefix.size(), longPrefix) == 0) {
    *path = buffer.substr(longPrefix.size());
  } else {
    *path = buffer;
  }
  return path->size() < MAX_PATH;
}

}  // namespace

std::string SaveTargetOf(const std::string& path) {
  try {
    std::wstring wide;
    if (!ToWide(path, &wide)) return path;
    // Opened without FILE_FLAG_OPEN_REPARSE_POINT, so the handle is of the file the link leads
    // to; with no access asked for, no other program's sharing mode is in the way.
    kernel::ScopedHandle file(CreateFileW(wide.c_str(), 0,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return path;
    std::wstring finalPath;
    if (!FinalPathOf(file.Get(), &finalPath)) return path;
    // A path that already names the file (in another case, say) is kept as the caller wrote it.
    std::wstring full(MAX_PATH, L'\0');
    DWORD length =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
    if (length >= full.size()) {
      full.assign(length, L'\0');
      length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
    }
    if (length > 0 && length < full.size()) {
      full.resize(length);
      if (CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, full.c_str(), -1, finalPath.c_str(),
                         -1) == CSTR_EQUAL)
        return path;
    }
    std::string target;
    return ToAnsi(finalPath, &target) ? target : path;
  } catch (const std::bad_alloc&) {
    return path;
  }
}

bool FlushFileToDisk(std::FILE* file) {
  // _commit asks the system (FlushFileBuffers) to write the file's data out.
  return _commit(_fileno(file)) == 0;
}

bool ReplaceFileWith(const std::string& tempPath, const std::string& destPath) {
  // A file the user marked read-only is not replaced. Windows refuses the move anyway; Wine and
  // some network shares do not, so the mark is checked here.
  const DWORD attributes = GetFileAttributesA(destPath.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return MoveFileExA(tempPath.c_str(), destPath.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
