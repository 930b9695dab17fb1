// What the start-up benchmark and its probe library (panelprobe.dll) agree on. The library is
// hooked into the launcher's window thread; a posted trigger message makes it measure, inside the
// launcher's process, the first opening of a sub-panel from the click to the painted panel, or the
// same for a plain window of the same size (the yardstick), or read the processor time its process
// has used (hooked into any program's window thread).
#pragma once

#include <windows.h>

namespace panelprobe {

// Registered message posted to the root panel: wParam is the request, lParam the screen point of
// the panel button to click (signed x and y as in a mouse message).
const char kTriggerMessage[] = "TavrinBenchPanelProbe";
constexpr WPARAM kOpenSubPanel = 1;
// A plain window of the width and height packed in lParam (x = width, y = height).
constexpr WPARAM kPlainWindow = 2;
// The processor time, kernel and user, that the hooked process has used so far, in milliseconds.
// Asked inside the process, since Wine answers GetProcessTimes for another process with the
// caller's own times.
constexpr WPARAM kProcessorTime = 3;
// Named shared memory holding one Result, made by the benchmark.
const char kResultName[] = "TavrinBenchPanelProbeResult";
// The hook procedure's export (WH_GETMESSAGE).
const char kHookProcName[] = "PanelProbeGetMsgProc";

struct Result {
  LONG done;            // counted up by the probe after each measure
  double milliseconds;  // the last measure; below 0 when it timed out
};

}  // namespace panelprobe
