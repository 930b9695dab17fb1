// Installing and removing the mouse and keyboard hooks as one pair, so that a failure half way
// never leaves a lone hook behind. The system calls come in as pointers so that tests can make
// either of them fail.
#pragma once

#include <windows.h>

struct HookPairCalls {
  HHOOK(WINAPI* install)(int kind, HOOKPROC procedure, HINSTANCE module, DWORD threadId);
  BOOL(WINAPI* remove)(HHOOK hook);
};

// Installs the mouse hook, then the keyboard hook, for all threads. Each handle is stored as soon
// as it exists, since the hook procedures may already run and pass events on with it. When the
// keyboard hook cannot be set the mouse hook is removed again; the caller then finds the error
// of the failed installation as the thread's last error.
inline bool InstallHookPair(const HookPairCalls& calls, HINSTANCE module, HOOKPROC mouseProcedure,
                            HOOKPROC keyProcedure, HHOOK* mouseHook, HHOOK* keyHook) {
  HHOOK mouse = calls.install(WH_MOUSE, mouseProcedure, module, 0);
  if (!mouse) return false;
  *mouseHook = mouse;
  HHOOK key = calls.install(WH_KEYBOARD, keyProcedure, module, 0);
  if (!key) {
    DWORD error = GetLastError();
    if (calls.remove(mouse)) *mouseHook = nullptr;
    SetLastError(error);
    return false;
  }
  *keyHook = key;
  return true;
}

// Removes both hooks, the mouse hook first, and forgets the handles that are gone. Answers how
// many of the two were removed (0, 1 or 2).
inline int RemoveHookPair(const HookPairCalls& calls, HHOOK* mouseHook, HHOOK* keyHook) {
  int removed = 0;
  if (*mouseHook && calls.remove(*mouseHook)) {
    *mouseHook = nullptr;
    ++removed;
  }
  if (*keyHook && calls.remove(*keyHook)) {
    *keyHook = nullptr;
    ++removed;
  }
  return removed;
}
