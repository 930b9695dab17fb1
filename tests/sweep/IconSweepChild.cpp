// The child of the icon sweep (icon_sweep.py): judges each file of a list with the launcher's icon
// check and hands every file it calls sound to both of the system's icon readers, as GetFileIcon
// would. It reports each step on its standard output before taking it, so that the sweep knows
// which file a crash or a hang belongs to; a crash ends it through its own exception filter with
// a line naming the file, never through the system's crash dialog.
//
//   icon_sweep_child.exe <list file> <first line> [readers]
// With "readers" every file goes to the readers unjudged (to measure what the readers survive).
// The list holds one Windows path a line. Lines written: "judge N", then "damaged N" or
// "read N" and, once both readers are done, "sound N icon" or "sound N none" (whether
// ExtractIconExA gave a large icon); "crash N CODE" before it ends on an exception; "done" at the
// end.
#include <windows.h>

#include <shellapi.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ModuleHelpers.h"

namespace {

volatile LONG g_current = -1;

void Say(const char* text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written,
            nullptr);
}

void SayStep(const char* step, long index, const char* what = "") {
  char line[64];
  std::snprintf(line, sizeof line, "%s %ld%s\n", step, index, what);
  Say(line);
}

// No dialog, no debugger: the line, then the end.
LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
  char line[96];
  std::snprintf(line, sizeof line, "crash %ld %08lX\n", static_cast<long>(g_current),
                static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode));
  Say(line);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}

// Whether ExtractIconExA gave a large icon.
bool ReadBoth(const std::string& file) {
  HICON large = nullptr;
  HICON small = nullptr;
  const UINT extracted = ExtractIconExA(file.c_str(), 0, &large, &small, 1);
  const bool drawn = extracted != 0 && extracted != UINT_MAX && large != nullptr;
  if (extracted != 0 && extracted != UINT_MAX) {
    if (large) DestroyIcon(large);
    if (small) DestroyIcon(small);
  }
  SHFILEINFOA info = {};
  if (SHGetFileInfoA(file.c_str(), 0, &info, sizeof info, SHGFI_ICON) && info.hIcon) {
    DestroyIcon(info.hIcon);
  }
  return drawn;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icon_sweep_child <list file> <first line> [readers]\n");
    return 2;
  }
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(OnCrash);
  CoInitialize(nullptr);
  std::ifstream list(argv[1]);
  std::vector<std::string> files;
  for (std::string line; std::getline(list, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    files.push_back(line);
  }
  const bool unjudged = argc > 3 && std::strcmp(argv[3], "readers") == 0;
  for (long i = std::atol(argv[2]); i < static_cast<long>(files.size()); ++i) {
    g_current = i;
    SayStep("judge", i);
    if (!unjudged && IsDamagedIconFile(files[static_cast<std::size_t>(i)])) {
      SayStep("damaged", i);
      continue;
    }
    SayStep("read", i);
    const bool drawn = ReadBoth(files[static_cast<std::size_t>(i)]);
    SayStep("sound", i, drawn ? " icon" : " none");
  }
  Say("done\n");
  CoUninitialize();
  return 0;
}
