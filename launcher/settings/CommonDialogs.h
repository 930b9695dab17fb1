// The platform's common dialogs (open file, colour, font), bound at their first use.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <string>

// What the open-file dialog is asked, in the code page. It is shown wide, so that it answers with
// the chosen file's name as it is, whatever the code page can hold of it.
struct OpenFileRequest {
  HWND owner = nullptr;
  // Pairs of a description and a pattern, each ending in '\0', the whole in one more '\0'.
  const char* filter = nullptr;
  const char* title = nullptr;
  // Empty: the dialog's own choice.
  std::string initialFolder;
  DWORD flags = 0;
};

// COMDLG32 is not imported: under Wine it brings the print spooler and, through it, the printing
// system's libraries, megabytes of memory a resident launcher would hold from its start for three
// dialogs of its settings windows. The library is loaded at the first dialog and kept until the
// process ends. Each call answers FALSE when nothing was chosen; when the library or the dialog's
// entry is missing, the first such call of the process also shows an error box (owned by the
// dialog's owner), and LastCallFailed tells that case from a user's cancel. Window thread only.
class CCommonDialogs {
 public:
  // The chosen file's UTF-16 name in `chosen`.
  static BOOL AskOpenFile(const OpenFileRequest& request, std::wstring* chosen);
  static BOOL AskColour(CHOOSECOLORA* choose);
  // Wide, so that a face of up to LF_FACESIZE - 1 UTF-16 units comes back whole (the ANSI
  // dialog's face holds as many bytes).
  static BOOL AskFont(CHOOSEFONTW* choose);

  // Whether the last call answered FALSE because its dialog could not be had at all, not because
  // the user closed it.
  static bool LastCallFailed() { return s_lastCallFailed; }

  // The library the dialogs come from ("comdlg32.dll"). Only before the first call: a test names
  // a missing one.
  static void UseLibrary(const char* name) { s_library = name; }

  static constexpr const char* kBoxCaption = "Tavrin";
  static constexpr const char* kBoxText =
      "選択ダイアログを開けません。\nCOMDLG32.DLL を読み込めませんでした。";

 private:
  // The entry `name` of the library; null, with the box shown once, when there is none.
  static FARPROC Entry(const char* name, HWND owner);

  static const char* s_library;
  static bool s_lastCallFailed;
};
