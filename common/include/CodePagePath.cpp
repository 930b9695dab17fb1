// How a path the system gives in UTF-16 is kept in the ANSI code page (see CodePagePath.h).
#include "CodePagePath.h"

#include "ScopedHandle.h"

#include <utility>
#include <vector>

bool ToCodePageExactly(const std::wstring& wide, std::string* bytes) {
  const int wideLength = static_cast<int>(wide.size());
  if (wideLength == 0) {
    bytes->clear();
    return true;
  }
  BOOL usedDefault = FALSE;
  DWORD flags = WC_NO_BEST_FIT_CHARS;
  BOOL* usedDefaultOut = &usedDefault;
  int size = WideCharToMultiByte(CP_ACP, flags, wide.data(), wideLength, nullptr, 0, nullptr,
                                 usedDefaultOut);
  if (size <= 0 && GetLastError() == ERROR_INVALID_PARAMETER) {
    // A code page that takes neither (UTF-8 as the ANSI code page holds every name): the
    // round trip below still decides.
    flags = 0;
    usedDefaultOut = nullptr;
    size =
        WideCharToMultiByte(CP_ACP, flags, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  }
  if (size <= 0 || usedDefault) return false;
  std::string converted(static_cast<std::size_t>(size), '\0');
  if (WideCharToMultiByte(CP_ACP, flags, wide.data(), wideLength, &converted[0], size, nullptr,
                          usedDefaultOut) != size ||
      usedDefault) {
    return false;
  }
  const int backLength =
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, converted.data(), size, nullptr, 0);
  if (backLength != wideLength) return false;
  std::wstring back(static_cast<std::size_t>(backLength), L'\0');
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, converted.data(), size, &back[0],
                          backLength) != backLength ||
      back != wide) {
    return false;
  }
  *bytes = std::move(converted);
  return true;
}

std::wstring WideFromCodePage(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], length) != length)
    return std::wstring();
  return wide;
}

std::string DisplayText(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int wideLength = static_cast<int>(wide.size());
  const int size =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string text(static_cast<std::size_t>(size), '\0');
  if (WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, &text[0], size, nullptr, nullptr) !=
      size)
    return std::string();
  return text;
}

std::wstring ShortPathOf(const std::wstring& path) {
  if (path.empty()) return std::wstring();
  std::vector<wchar_t> wide(MAX_PATH);
  for (int tries = 0; tries < 4; ++tries) {
    const DWORD length =
        GetShortPathNameW(path.c_str(), wide.data(), static_cast<DWORD>(wide.size()));
    if (length == 0) return std::wstring();
    if (length < wide.size()) return std::wstring(wide.data(), length);
    wide.resize(length + 1);  // the size needed, terminator included
  }
  return std::wstring();
}

ModuleNameChoice CodePagePathOf(const std::wstring& path) {
  // The short form is asked for only when it is needed: it costs a look into every folder.
  std::wstring shortName;
  std::string unused;
  if (!ToCodePageExactly(path, &unused)) shortName = ShortPathOf(path);
  return ChooseModuleName(path, shortName, ToCodePageExactly);
}

bool ListFolder(const std::string& pattern,
                const std::function<void(const WIN32_FIND_DATAW& entry, const std::string& name)>&
                    visit) {
  const std::wstring widePattern = WideFromCodePage(pattern);
  if (widePattern.empty()) return false;
  WIN32_FIND_DATAW found;
  kernel::ScopedFind search(FindFirstFileW(widePattern.c_str(), &found));
  if (!search) return false;
  do {
    const ModuleNameChoice name =
        ChooseModuleName(found.cFileName, found.cAlternateFileName, ToCodePageExactly);
    if (name.source != ModuleNameSource::kNone) visit(found, name.name);
  } while (FindNextFileW(search.Get(), &found));
  return true;
}
