// The file and folder of a program or plug-in as the ANSI file calls can open them.
#include "ModulePath.h"

#include "SjisText.h"

#include <utility>
#include <vector>

namespace {

// The module's full path as the system gives it. The buffer grows until the whole path fits:
// the call tells reliably when it was too small only in its wide form.
std::wstring WideModuleFileName(HMODULE module) {
  std::vector<wchar_t> wide(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, wide.data(), static_cast<DWORD>(wide.size()));
    if (length == 0) return std::wstring();
    if (length < wide.size()) return std::wstring(wide.data(), length);
    if (wide.size() >= 32768) return std::wstring();
    wide.resize(wide.size() * 2);
  }
}

// The short (8.3) form of `longName`, or empty when the system gives none.
std::wstring WideShortName(const std::wstring& longName) {
  if (longName.empty()) return std::wstring();
  std::vector<wchar_t> wide(MAX_PATH);
  for (int tries = 0; tries < 4; ++tries) {
    const DWORD length =
        GetShortPathNameW(longName.c_str(), wide.data(), static_cast<DWORD>(wide.size()));
    if (length == 0) return std::wstring();
    if (length < wide.size()) return std::wstring(wide.data(), length);
    wide.resize(length + 1);  // the size needed, terminator included
  }
  return std::wstring();
}

// `wide` in the ANSI code page when every character has its own form there: the conversion
// neither best-fits nor substitutes, and converting back gives the same name.
bool ToCodePageExactly(const std::wstring& wide, std::string* bytes) {
  const int wideLength = static_cast<int>(wide.size());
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

}  // namespace

ModulePath::ModulePath(HMODULE module) {
  const std::wstring longName = WideModuleFileName(module);
  // The short form is asked for only when it is needed: it costs a look into every folder.
  std::wstring shortName;
  std::string unused;
  if (!ToCodePageExactly(longName, &unused)) shortName = WideShortName(longName);
  m_choice = ChooseModuleName(longName, shortName, ToCodePageExactly);
}

std::string ModulePath::Folder() const {
  return IsNamed() ? SjisFolderOfPath(m_choice.name) : std::string();
}

std::string GetModuleDir() {
  return ModulePath(nullptr).Folder();
}
