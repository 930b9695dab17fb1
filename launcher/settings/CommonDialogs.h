// The platform's common dialogs (open file, colour, font), bound at their first use.
#pragma once

#include <windows.h>

#include <commdlg.h>

// COMDLG32 is not imported: under Wine it brings the print spooler and, through it, the printing
// system's libraries, megabytes of memory a resident launcher would hold from its start for three
// dialogs of its settings windows. The library is loaded at the first dialog and kept until the
// process ends. Each call answers FALSE (nothing chosen) when the library or its entry is missing.
// Window thread only.
class CCommonDialogs {
 public:
  static BOOL AskOpenFile(OPENFILENAMEA* open);
  static BOOL AskColour(CHOOSECOLORA* choose);
  static BOOL AskFont(CHOOSEFONTA* choose);

 private:
  static FARPROC Entry(const char* name);
};
