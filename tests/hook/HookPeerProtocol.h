// What the hook tests and their helper program hookpeer.exe agree on: window class, the messages
// that ask the helper for what it saw, and the answers of its query mode.
#pragma once

#include <windows.h>

namespace hookpeer {

const char kWindowClass[] = "TavrinHookPeer";

// Sent to the helper's window; the answer is the value asked for.
const UINT kGetF1Down = WM_APP + 1;        // F1 key-down messages its focused edit received
const UINT kGetF1Up = WM_APP + 2;          // F1 key-up messages
const UINT kIsLibraryLoaded = WM_APP + 3;  // 1 when the system mapped PelldeckH.dll into it
const UINT kResetAndFocus = WM_APP + 4;    // clears the counts, takes the focus; 1 when it has it

// The made-up move that --query feeds to HookProc: outside every inner rectangle.
const int kQueryMoveX = -7;
const int kQueryMoveY = 321;
// Exit codes of --query (anything else is a failure to load the library).
const DWORD kQueryNotHooking = 10;
const DWORD kQueryHooking = 11;

}  // namespace hookpeer
