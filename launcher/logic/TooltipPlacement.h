// Where the tool tip window goes: its size from the measured text, the clamps at the desktop's
// right and bottom edges, and the last shown position that makes a repeated request do nothing.
#pragma once

#include "Geometry.h"

namespace launcherlogic {

// CToolTipDraw::Measure's answer for the DT_CALCRECT rectangle of the text (computed from an empty
// rectangle at (0, 0)): the text's extent with right and bottom each one pixel larger.
Size TooltipExtent(const Rect& calculated);

// The tool tip window's size for a measured extent: (w + 3) x (h + 2).
Size TooltipWindowSize(const Size& extent);

// The position clamps of CToolTip::Show for a tip of extent w x h requested at (x, y) on a
// desktop of desktopSize (its window rectangle's width and height): when x + w > width,
// x = width - w - 4; when y + h > height, y = height - 2h - 16 (above the point by about its own
// height).
Point ClampTooltipPosition(Point requested, const Size& extent, const Size& desktopSize);

// The tool tip's memory of where it was last shown. Lifetime: a member of the tool tip window.
class CTooltipPlacement {
 public:
  // False when `requested` equals the last position: the tip is already there (perhaps with
  // another text) and Show does nothing at all, not even measure or restart its timer. Before the
  // first showing and after the tip hid itself the last position is (0, 0).
  bool NeedsShow(Point requested) const { return requested != m_last; }

  // The clamped position for the measured tip; it becomes the last position (so a tip that was
  // moved is compared by its moved place).
  Point Place(Point requested, const Size& extent, const Size& desktopSize);

  // The tip hid itself (its 700 ms timer): the last position becomes (0, 0).
  void Forget() { m_last = Point{}; }

  Point Last() const { return m_last; }

 private:
  Point m_last;
};

}  // namespace launcherlogic
