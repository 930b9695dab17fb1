// Where a panel opens when its stored place lies on no monitor: see MonitorPlacement.h.
#include "MonitorPlacement.h"

#include "RootPanelPlacement.h"

void KeepOnAMonitor(HWND window, int* x, int* y) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) return;
  OffsetRect(&rect, *x - rect.left, *y - rect.top);
  if (MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr) return;
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoA(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const launcherlogic::Point corner = launcherlogic::MoveInside(
      {rect.left, rect.top, rect.right, rect.bottom},
      {monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom});
  *x = corner.x;
  *y = corner.y;
}
