// The test side of the recording test plug-in: installing it and reading its log (TestPlugin.h).
#include <windows.h>

#include "Harness.h"
#include "TestPlugin.h"

namespace testplugin {

// Copies a plug-in library from the test binaries' testplugins folder into a program folder's
// Plugin folder, optionally under another name, and reads a log file into entries through
// ParseLog.
std::string LibraryDir() {
  return harness::TestBinDir() + "testplugins\\";
}

bool Install(const harness::ProgramFolder& folder, const std::string& file, const std::string& as) {
  if (!folder.MakeFolder("Plugin")) return false;
  return folder.CopyFileIn(LibraryDir() + file, "Plugin\\" + (as.empty() ? file : as));
}

std::vector<LogEntry> ReadLog(const std::string& path) {
  std::string text;
  // Full sharing lets AppendLogLine open the log for writing while it is being read here.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A log that cannot be opened reads as no entries.
  if (file == INVALID_HANDLE_VALUE) return {};
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  CloseHandle(file);
  return ParseLog(text);
}

}  // namespace testplugin
