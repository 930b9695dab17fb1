// A stand-in hook library PelldeckH.dll for the launcher's end-to-end tests: it installs no hook,
// records every call in "hooklog.txt" beside the program that loaded it, and lets SetHook fail
// (with ERROR_ACCESS_DENIED) when the environment variable TAVRIN_FAKE_SETHOOK is "fail".
#include "PelldeckH.h"

#include <cstdio>
#include <cstring>

namespace {

void Log(const char* line) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  char* slash = std::strrchr(path, '\\');
  if (!slash) return;
  std::strcpy(slash + 1, "hooklog.txt");
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "%s\n", line);
    std::fclose(file);
  }
}

bool g_hooking = false;

}  // namespace

extern "C" {

int WINAPI InitHookDll(HWND target) {
  char line[64];
  std::snprintf(line, sizeof line, "InitHookDll %llu",
                static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(target)));
  Log(line);
  return 0;
}

bool WINAPI SetHook() {
  char mode[16] = "";
  GetEnvironmentVariableA("TAVRIN_FAKE_SETHOOK", mode, sizeof mode);
  if (std::strcmp(mode, "fail") == 0) {
    Log("SetHook fail");
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  Log("SetHook");
  g_hooking = true;
  return true;
}

bool WINAPI EndHook() {
  Log("EndHook");
  g_hooking = false;
  return true;
}

bool WINAPI IsHooking() {
  return g_hooking;
}

LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK HookProc2(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // extern "C"
