// Where the tool tip window goes.
#include "TooltipPlacement.h"

namespace launcherlogic {

Size TooltipExtent(const Rect& calculated) {
  return {calculated.Width() + 1, calculated.Height() + 1};
}

Size TooltipWindowSize(const Size& extent) {
  return {extent.cx + 3, extent.cy + 2};
}

Point ClampTooltipPosition(Point p, const Size& extent, const Size& desktopSize) {
  // The window is 3 wider than the extent (TooltipWindowSize), so taking off 4 leaves its right
  // edge one pixel short of the desktop's.
  if (p.x + extent.cx > desktopSize.cx) p.x = desktopSize.cx - extent.cx - 4;
  // With a height of 1080 and an extent of 20, y becomes 1024.
  if (p.y + extent.cy > desktopSize.cy) p.y = desktopSize.cy - 2 * extent.cy - 16;
  return p;
}

Point CTooltipPlacement::Place(Point requested, const Size& extent, const Size& desktopSize) {
  m_last = ClampTooltipPosition(requested, extent, desktopSize);
  return m_last;
}

}  // namespace launcherlogic
