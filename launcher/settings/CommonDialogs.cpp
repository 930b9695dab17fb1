// The platform's common dialogs, bound at their first use (see CommonDialogs.h).
#include "CommonDialogs.h"

namespace {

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

BOOL CCommonDialogs::AskOpenFile(OPENFILENAMEA* open) {
  auto proc = As<BOOL(WINAPI*)(OPENFILENAMEA*)>(Entry("GetOpenFileNameA", open->hwndOwner));
  return proc ? proc(open) : FALSE;
}

BOOL CCommonDialogs::AskColour(CHOOSECOLORA* choose) {
  auto proc = As<BOOL(WINAPI*)(CHOOSECOLORA*)>(Entry("ChooseColorA", choose->hwndOwner));
  return proc ? proc(choose) : FALSE;
}

BOOL CCommonDialogs::AskFont(CHOOSEFONTA* choose) {
  auto proc = As<BOOL(WINAPI*)(CHOOSEFONTA*)>(Entry("ChooseFontA", choose->hwndOwner));
  return proc ? proc(choose) : FALSE;
}
