// The platform's common dialogs, bound at their first use (see CommonDialogs.h).
#include "CommonDialogs.h"

#include <cstring>
#include <vector>

#include "CodePagePath.h"

namespace {

// The room for the chosen name, in characters: the longest path the wide file calls take (in
// the "\\?\" form), and its terminator.
constexpr DWORD kChosenNameRoom = 32767 + 1;

// A filter of the code page (pairs of texts, each ending in '\0', then one more '\0') in UTF-16,
// with its terminators.
std::wstring WideFilter(const char* filter) {
  std::wstring wide;
  if (!filter) return wide;
  for (const char* text = filter; *text; text += std::strlen(text) + 1) {
    wide += WideFromCodePage(text);
    wide += L'\0';
  }
  wide += L'\0';
  return wide;
}

template <typename Proc>
Proc As(FARPROC entry) {
  // Through a generic function pointer type: the entry's real type is known only by its name.
  return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(entry));
}

}  // namespace

const char* CCommonDialogs::s_library = "comdlg32.dll";
bool CCommonDialogs::s_lastCallFailed = false;

FARPROC CCommonDialogs::Entry(const char* name, HWND owner) {
  // Loaded once and never freed: a dialog's library stays in use by the process afterwards.
  static const HMODULE module = LoadLibraryA(s_library);
  const FARPROC entry = module ? GetProcAddress(module, name) : nullptr;
  s_lastCallFailed = entry == nullptr;
  // Once: the library does not come back later, and a box at every click of a settings window's
  // buttons would only be in the way.
  static bool told = false;
  if (entry == nullptr && !told) {
    told = true;
    MessageBoxA(owner, kBoxText, kBoxCaption, MB_OK | MB_ICONERROR);
  }
  return entry;
}

BOOL CCommonDialogs::AskOpenFile(const OpenFileRequest& request, std::wstring* chosen) {
  auto proc = As<BOOL(WINAPI*)(OPENFILENAMEW*)>(Entry("GetOpenFileNameW", request.owner));
  if (!proc) return FALSE;
  const std::wstring filter = WideFilter(request.filter);
  const std::wstring title = WideFromCodePage(request.title ? request.title : "");
  const std::wstring folder = WideFromCodePage(request.initialFolder);
  std::vector<wchar_t> file(kChosenNameRoom, L'\0');
  OPENFILENAMEW open = {};
  open.lStructSize = sizeof open;
  open.hwndOwner = request.owner;
  open.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
  open.nFilterIndex = 1;
  open.lpstrFile = file.data();
  open.nMaxFile = kChosenNameRoom;
  open.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  open.lpstrTitle = title.empty() ? nullptr : title.c_str();
  open.Flags = request.flags;
  if (!proc(&open)) return FALSE;
  file.back() = L'\0';
  *chosen = file.data();
  return !chosen->empty();
}

BOOL CCommonDialogs::AskColour(CHOOSECOLORA* choose) {
  auto proc = As<BOOL(WINAPI*)(CHOOSECOLORA*)>(Entry("ChooseColorA", choose->hwndOwner));
  return proc ? proc(choose) : FALSE;
}

BOOL CCommonDialogs::AskFont(CHOOSEFONTW* choose) {
  auto proc = As<BOOL(WINAPI*)(CHOOSEFONTW*)>(Entry("ChooseFontW", choose->hwndOwner));
  return proc ? proc(choose) : FALSE;
}
