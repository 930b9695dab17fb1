// Public interface of the hook library PelldeckH.dll: its exports and the two messages its hooks
// send to the launcher's top window. The launcher imports the library through this header.
#pragma once

#include <windows.h>

// Posted for a mouse move outside the inner rectangle: wParam x, lParam y (screen coordinates).
#define WM_HOOKEDGEMOVE 0x7A10
// Sent for every F1 key event: wParam VK_F1, lParam the keystroke flags. A non-zero answer
// swallows the key; 0, no answer in time or a hung target lets it through.
#define WM_HOOKF1KEY 0x7B10

extern "C" {

// Sets the window that receives the hook messages and the inner rectangle (3, 3, screen
// width - 6, screen height - 6) from the screen size at the time of the call. Answers 0.
int WINAPI InitHookDll(HWND target);
// Installs the mouse and keyboard hooks for every thread of the desktop. Answers false, with
// nothing installed and the system error of the failed call kept, when either cannot be set.
bool WINAPI SetHook();
// Removes both hooks; answers true when both were removed.
bool WINAPI EndHook();
// True while both hooks are installed.
bool WINAPI IsHooking();

// The hook procedures themselves (exported so the system can find them in every process).
LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HookProc2(int code, WPARAM wParam, LPARAM lParam);

}  // extern "C"
