// The plug-in side of the test plug-in's files (see TestPluginWriter.h).
#include "TestPluginWriter.h"

#include <windows.h>

#include "ModuleHelpers.h"
#include "TestPlugin.h"

namespace testplugin {

namespace {

std::string Environment(const char* variable) {
  char value[MAX_PATH * 2];
  const DWORD length = GetEnvironmentVariableA(variable, value, sizeof value);
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

}  // namespace

std::string LogFilePath() {
  const std::string path = Environment(kLogVariable);
  return path.empty() ? GetModuleDir() + kDefaultLogName : path;
}

std::string IniFilePath() {
  const std::string path = Environment(kIniVariable);
  return path.empty() ? GetModuleDir() + kDefaultIniName : path;
}

// One write a line, so that a test reading the log, a crash or a second thread never sees half
// a line. A reader holding the file without write sharing only delays the line.
void AppendLogLine(const std::string& line) {
  const std::string bytes = line + "\r\n";
  const std::string path = LogFilePath();
  for (int attempt = 0; attempt < 400; ++attempt) {
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
      CloseHandle(file);
      return;
    }
    if (GetLastError() != ERROR_SHARING_VIOLATION) return;
    Sleep(5);
  }
}

}  // namespace testplugin
