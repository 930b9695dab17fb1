// Taking the UTF-16 names of dropped and chosen files for storing (see SystemNames.h).
#include "SystemNames.h"

#include "App.h"
#include "CodePagePath.h"
#include "resource.h"

namespace {

// The string-table text `id` in UTF-16, or `fallback` when it is missing.
std::wstring WideResourceText(UINT id, const wchar_t* fallback) {
  std::vector<wchar_t> buffer(1024);
  for (;;) {
    const int length =
        LoadStringW(App::Instance(), id, buffer.data(), static_cast<int>(buffer.size()));
    if (length <= 0) return fallback;
    // A text that fills the buffer may have been cut: asked again with twice the room. A
    // string-table entry holds at most 65535 characters.
    if (static_cast<std::size_t>(length) + 1 < buffer.size() || buffer.size() > 65536)
      return std::wstring(buffer.data(), static_cast<std::size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

// The box that names the refused files: in UTF-16, so that it shows each name as it is, not as
// the look-alike the code page would make of it (which may be the name of another file there).
void ShowRefused(const std::vector<std::wstring>& refused, HWND owner, const char* caption) {
  const std::wstring text = launcherlogic::RefusedNamesText(
      WideResourceText(IDS_MSG_NAMENOTSTORED,
                       L"These files' names cannot be stored: they hold characters this system "
                       L"cannot use.\n\n%s\n\nRename the file or its folder, then try again."),
      WideResourceText(IDS_MSG_MORENAMES, L"and %d more"), refused);
  App::CallScope busy;
  MessageBoxW(owner, text.c_str(), WideFromCodePage(caption).c_str(), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

std::vector<launcherlogic::TakenName> TakeSystemNames(const std::vector<std::wstring>& names,
                                                      HWND owner, const char* caption) {
  std::vector<launcherlogic::TakenName> taken;
  std::vector<std::wstring> refused;
  for (const std::wstring& name : names) {
    ModuleNameChoice choice = CodePagePathOf(name);
    if (choice.source == ModuleNameSource::kNone) {
      refused.push_back(name);
      continue;
    }
    taken.push_back(launcherlogic::TakenName{std::move(choice.name), DisplayText(name)});
  }
  if (!refused.empty()) ShowRefused(refused, owner, caption);
  return taken;
}

bool TakeSystemName(const std::wstring& name, HWND owner, const char* caption,
                    launcherlogic::TakenName* taken) {
  std::vector<launcherlogic::TakenName> names = TakeSystemNames({name}, owner, caption);
  if (names.empty()) return false;
  *taken = std::move(names.front());
  return true;
}
