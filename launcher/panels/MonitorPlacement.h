// Where a panel opens when its stored place lies on no monitor (a display since unplugged, a
// hand-edited position): the root panel and the standalone sub-panels.
#pragma once

#include <windows.h>

// With `window`'s size at (*x, *y): a place that lies on no monitor is moved onto the nearest
// monitor's work area (RootPanelPlacement's MoveInside); a place even partly visible is kept, and
// so is any place when the window or the monitor cannot be asked.
void KeepOnAMonitor(HWND window, int* x, int* y);
