// A helper of the section-layout test (ProgramFileSectionsTest.cpp): hands one file, unjudged, to
// both of the system's icon readers that GetFileIcon calls, ExtractIconExA and then
// SHGetFileInfoA, and writes what each gave to a report file: the colour at the centre of each
// icon's picture, or "none". Its lines go out unbuffered, each before the next step, so that a
// reader ending the program leaves the report up to it; a crash ends it through its own exception
// filter with a last line "crash CODE", never through the system's crash dialog.
//
//   icon_reader_probe.exe <file> <report>
// Lines: "count N" (what ExtractIconExA answered), "extract LARGE SMALL" (its two icons), "shell
// ICON" (SHGetFileInfoA's), each colour as six hex digits (0xRRGGBB), "none", or "unreadable" for a
// handle that is no icon; then "done".
#include <windows.h>

#include <shellapi.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Canvas.h"

namespace {

HANDLE g_report = INVALID_HANDLE_VALUE;

void Say(const std::string& line) {
  DWORD written = 0;
  WriteFile(g_report, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
  char line[64];
  std::snprintf(line, sizeof line, "crash %08lX\n",
                static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode));
  Say(line);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}

// The colour at the centre of `icon`'s own picture, whatever its mask says, as six hex digits;
// "none" without an icon. The icon is destroyed.
std::string CentreColour(HICON icon) {
  if (icon == nullptr) return "none";
  const std::uint32_t colour = harness::PictureCentreColour(icon);
  DestroyIcon(icon);
  if (colour == 0xFFFFFFFF) return "unreadable";
  char text[16];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icon_reader_probe <file> <report>\n");
    return 2;
  }
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(OnCrash);
  g_report = CreateFileA(argv[2], GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (g_report == INVALID_HANDLE_VALUE) return 2;
  CoInitialize(nullptr);
  const char* const file = argv[1];

  HICON large = nullptr;
  HICON small = nullptr;
  const UINT extracted = ExtractIconExA(file, 0, &large, &small, 1);
  Say("count " + std::to_string(extracted) + "\n");
  if (extracted == 0 || extracted == UINT_MAX) {
    large = nullptr;
    small = nullptr;
  }
  Say("extract " + CentreColour(large) + " " + CentreColour(small) + "\n");

  SHFILEINFOA info = {};
  HICON shell = SHGetFileInfoA(file, 0, &info, sizeof info, SHGFI_ICON) ? info.hIcon : nullptr;
  Say("shell " + CentreColour(shell) + "\n");
  Say("done\n");
  CloseHandle(g_report);
  CoUninitialize();
  return 0;
}
