// The platform's common dialogs, bound at their first use (see CommonDialogs.h).
#include "CommonDialogs.h"

namespace {

template <typename Proc>
Proc As(FARPROC entry) {
  // Through a generic function pointer type: the entry's real type is known only by its name.
  return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(entry));
}

}  // namespace

FARPROC CCommonDialogs::Entry(const char* name) {
  // Loaded once and never freed: a dialog's library stays in use by the process afterwards.
  static const HMODULE module = LoadLibraryA("comdlg32.dll");
  return module ? GetProcAddress(module, name) : nullptr;
}

BOOL CCommonDialogs::AskOpenFile(OPENFILENAMEA* open) {
  auto proc = As<BOOL(WINAPI*)(OPENFILENAMEA*)>(Entry("GetOpenFileNameA"));
  return proc ? proc(open) : FALSE;
}

BOOL CCommonDialogs::AskColour(CHOOSECOLORA* choose) {
  auto proc = As<BOOL(WINAPI*)(CHOOSECOLORA*)>(Entry("ChooseColorA"));
  return proc ? proc(choose) : FALSE;
}

BOOL CCommonDialogs::AskFont(CHOOSEFONTA* choose) {
  auto proc = As<BOOL(WINAPI*)(CHOOSEFONTA*)>(Entry("ChooseFontA"));
  return proc ? proc(choose) : FALSE;
}
