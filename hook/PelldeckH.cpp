// The hook library: system-wide mouse and keyboard hooks that report moves near the screen edges
// and every F1 key event to the launcher's top window. Windows maps this library into every
// process that takes input, so the code is kept to plain data and a few system calls: nothing
// here allocates, throws or takes a lock.
#include "PelldeckH.h"

#include "HookPair.h"

namespace {

// What the launcher's process writes and every hooked process reads. Each field is written in
// one piece, so a reader sees the old or the new value, never a mix.
struct HookShared {
  HHOOK MouseHook;
  HHOOK KeyHook;
  HWND TargetWnd;
  int Hooking;
  RECT InnerRect;
};
// The layout the 32-bit library was designed with: four handles and flags, then the rectangle.
// The 64-bit build has 8-byte handles and takes 48 bytes.
static_assert(sizeof(void*) != 4 || sizeof(HookShared) == 32, "HookShared is 32 bytes");
static_assert(sizeof(void*) != 8 || sizeof(HookShared) == 48, "HookShared is 48 bytes");

// A sender that does not answer within this time gets F1 passed on, so a busy or hung launcher
// never freezes the keyboard of other programs.
const UINT kF1AnswerTimeoutMs = 300;

}  // namespace

// One copy for all processes (the section is marked shared); all zero when first loaded.
static __attribute__((section(".shared"), shared)) HookShared g_hookShared = {};

// This library's module handle in the current process.
static HINSTANCE HookModule = nullptr;

static const HookPairCalls kSystemHookCalls = {SetWindowsHookExA, UnhookWindowsHookEx};

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD, LPVOID) {
  HookModule = module;
  return TRUE;
}

extern "C" int WINAPI InitHookDll(HWND target) {
  g_hookShared.TargetWnd = target;
  g_hookShared.InnerRect.left = 3;
  g_hookShared.InnerRect.top = 3;
  g_hookShared.InnerRect.right = GetSystemMetrics(SM_CXSCREEN) - 6;
  g_hookShared.InnerRect.bottom = GetSystemMetrics(SM_CYSCREEN) - 6;
  return 0;
}

extern "C" bool WINAPI SetHook() {
  if (!InstallHookPair(kSystemHookCalls, HookModule, HookProc, HookProc2, &g_hookShared.MouseHook,
                       &g_hookShared.KeyHook)) {
    return false;
  }
  g_hookShared.Hooking = 1;
  return true;
}

extern "C" bool WINAPI EndHook() {
  int removed = RemoveHookPair(kSystemHookCalls, &g_hookShared.MouseHook, &g_hookShared.KeyHook);
  if (removed > 0) g_hookShared.Hooking = 0;
  return removed == 2;
}

extern "C" bool WINAPI IsHooking() {
  return g_hookShared.Hooking != 0;
}

// Runs for every mouse event of every process: one comparison and, only for a move in an edge
// strip, one posted message.
extern "C" LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code >= 0 && wParam == WM_MOUSEMOVE && lParam != 0) {
    const POINT at = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;
    const RECT inner = g_hookShared.InnerRect;
    const bool inside =
        at.x >= inner.left && at.x < inner.right && at.y >= inner.top && at.y < inner.bottom;
    // A null target would post to this thread's own queue, in whatever process this is.
    HWND target = g_hookShared.TargetWnd;
    if (!inside && target) {
      PostMessageA(target, WM_HOOKEDGEMOVE, static_cast<WPARAM>(at.x), static_cast<LPARAM>(at.y));
    }
  }
  return CallNextHookEx(g_hookShared.MouseHook, code, wParam, lParam);
}

// Hands every F1 event (down, up, repeat) to the launcher, which may swallow it.
extern "C" LRESULT CALLBACK HookProc2(int code, WPARAM wParam, LPARAM lParam) {
  HWND target = g_hookShared.TargetWnd;
  if (code >= 0 && wParam == VK_F1 && target) {
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(target, WM_HOOKF1KEY, VK_F1, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                            kF1AnswerTimeoutMs, &answer) &&
        answer != 0) {
      return 1;  // the system discards the key
    }
  }
  return CallNextHookEx(g_hookShared.KeyHook, code, wParam, lParam);
}
