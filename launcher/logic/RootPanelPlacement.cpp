// Where a panel starts when its stored place lies on no monitor: see RootPanelPlacement.h.
#include "RootPanelPlacement.h"

namespace launcherlogic {

Point MoveInside(const Rect& window, const Rect& workArea) {
  Point corner{window.left, window.top};
  if (corner.x + window.Width() > workArea.right) corner.x = workArea.right - window.Width();
  if (corner.y + window.Height() > workArea.bottom) corner.y = workArea.bottom - window.Height();
  // Last, so that the caption (the part that moves the panel) stays reachable when the panel is
  // larger than the work area.
  if (corner.x < workArea.left) corner.x = workArea.left;
  if (corner.y < workArea.top) corner.y = workArea.top;
  return corner;
}

}  // namespace launcherlogic
