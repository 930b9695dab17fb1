// The file and folder of a program or plug-in as the ANSI file calls can open them.
#include "ModulePath.h"

#include "CodePagePath.h"
#include "SjisText.h"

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
