// Stand-in program for the show-mode tests: appends how the shell asked it to show its window
// ("flags=<dwFlags> show=<wShowWindow>") to the file named by TAVRIN_RECORD_FILE.
#include <windows.h>

#include <cstdio>

int main() {
  char path[MAX_PATH * 2];
  const DWORD length = GetEnvironmentVariableA("TAVRIN_RECORD_FILE", path, sizeof path);
  if (length == 0 || length >= sizeof path) return 1;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  FILE* file = std::fopen(path, "ab");
  if (!file) return 1;
  std::fprintf(file, "flags=%lu show=%u\n", static_cast<unsigned long>(startup.dwFlags),
               static_cast<unsigned>(startup.wShowWindow));
  std::fclose(file);
  return 0;
}
