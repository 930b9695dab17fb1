// What the drop tests and their injector library (dropinjector.dll) agree on. The library is
// hooked into the launcher's window thread; a posted trigger message becomes, inside the
// launcher, the WM_DROPFILES the shell would post there, with a drop handle made in that process.
#pragma once

#include <windows.h>

namespace dropinjector {

// Registered message posted to the panel; the hook turns it into WM_DROPFILES.
const char kTriggerMessage[] = "TavrinTestInjectDrop";
// Named shared memory holding one Request, made by the test.
const char kRequestName[] = "TavrinTestDropRequest";
// The hook procedure's export (WH_GETMESSAGE).
const char kHookProcName[] = "DropInjectorGetMsgProc";

struct Request {
  LONG injected;  // counted up by the hook for every drop it made
  // 1: the drop block holds the list in UTF-16, as the shell of an NT system hands it over;
  // 0: in the code page (Shift_JIS), as an older shell does.
  LONG wide;
  wchar_t files[8192];  // UTF-16 paths, each with its terminator, then an empty one
};

}  // namespace dropinjector
