// The file and folder of a program or plug-in as the ANSI file calls can open them.
#include "ModulePath.h"

#include "CodePagePath.h"
#include "ProgramFolderLength.h"
#include "SjisText.h"

#include <cstdio>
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

}  // namespace

ModulePath::ModulePath(HMODULE module) : m_choice(CodePagePathOf(WideModuleFileName(module))) {}

std::string ModulePath::Folder() const {
  return IsNamed() ? SjisFolderOfPath(m_choice.name) : std::string();
}

std::string GetModuleDir() {
  return ModulePath(nullptr).Folder();
}

std::size_t ProgramFolderLength() {
  const std::wstring system = WideModuleFileName(nullptr);
  const std::wstring::size_type separator = system.find_last_of(L"\\/");
  const std::size_t systemLength = separator == std::wstring::npos ? 0 : separator + 1;
  const std::size_t ownLength = SjisUtf16Length(GetModuleDir());
  return systemLength > ownLength ? systemLength : ownLength;
}

std::string ProgramFolderLengthText(const std::string& format) {
  const std::size_t length = ProgramFolderLength();
  const unsigned most = static_cast<unsigned>(programfolder::kLongestFolder - 1);
  const unsigned has = static_cast<unsigned>(length > 0 ? length - 1 : 0);
  std::vector<char> text(format.size() + 2 * 16);
  std::snprintf(text.data(), text.size(), format.c_str(), most, has);
  return text.data();
}
