// Layout of a panel's buttons, its window and its snapping.
#include "PanelLayout.h"

#include "CmdConst.h"
#include "SettingClamps.h"

namespace launcherlogic {

// Turns raw size settings into clamped metrics, and derives from them the window size, button
// squares and tool-tip point of a panel; separately it pulls a requested window position to the
// desktop edges. The direction chooses the axis along which the caption and the cells add up. The
// geometry functions clamp no metrics themselves, so they rely on metrics that come from the two
// makers.
bool IsRowDirection(int direction) {
  return direction == DIRECTION_RIGHT || direction == DIRECTION_LEFT;
}

PanelMetrics MakeRootPanelMetrics(int rootSize, int captionSize, int marginX, int marginY,
                                  int direction) {
  PanelMetrics m;
  m.captionSize = ClampCaptionSize(captionSize);
  m.buttonSize = ClampButtonSize(rootSize);
  m.marginX = ClampPanelMargin(marginX);
  m.marginY = ClampPanelMargin(marginY);
  m.direction = direction;
  return m;
}

PanelMetrics MakeSubPanelMetrics(int otherSize, int marginX, int marginY, int direction) {
  PanelMetrics m;
  m.captionSize = 0;
  m.buttonSize = ClampButtonSize(otherSize);
  m.marginX = ClampPanelMargin(marginX);
  m.marginY = ClampPanelMargin(marginY);
  m.direction = direction;
  return m;
}

Size PanelWindowSize(const PanelMetrics& m, int buttonCount) {
  const int n = buttonCount < 0 ? 0 : buttonCount;
  if (m.IsRow()) return {m.captionSize + n * m.CellWidth(), m.CellHeight()};
  return {m.CellWidth(), m.captionSize + n * m.CellHeight()};
}

// Column example with caption 16, button size 32 and margins 2 and 3: a cell is 32 + 6 + 4 = 42
// high, so button 1 starts at (2, 16 + 42 + 3) = (2, 61).
Point ButtonPosition(const PanelMetrics& m, int index) {
  if (m.IsRow()) return {m.captionSize + index * m.CellWidth() + m.marginX, m.marginY};
  return {m.marginX, m.captionSize + index * m.CellHeight() + m.marginY};
}

Rect ButtonRect(const PanelMetrics& m, int index) {
  const Point p = ButtonPosition(m, index);
  return {p.x, p.y, p.x + m.SquareSize(), p.y + m.SquareSize()};
}

Size CaptionOnlySize(const PanelMetrics& m) {
  if (m.IsRow()) return {m.captionSize, m.CellHeight()};
  return {m.CellWidth(), m.captionSize};
}

Point TooltipAnchor(const PanelMetrics& m, const Rect& window, int index) {
  int x, y;
  if (m.IsRow()) {
    x = window.left + m.captionSize + index * m.CellWidth() - m.marginX;
    y = window.bottom + m.marginY;
  } else {
    x = window.left + m.marginX;
    // Taking the margin off the cell's lower end gives the bottom of the button's square: with
    // caption 16, cell height 42 and margin 3, index 1 gives 16 + 84 - 3 = 97.
    y = window.top + m.captionSize + (index + 1) * m.CellHeight() - m.marginY;
  }
  return {x + 6, y + 12};
}

bool SnapToEdge(WindowPosRequest* pos, const Rect& currentWindow, const Rect& desktop) {
  if (pos == nullptr || (pos->flags & kSwpNoMove) != 0) return false;
  const int cx = (pos->flags & kSwpNoSize) != 0 ? currentWindow.Width() : pos->cx;
  const int cy = (pos->flags & kSwpNoSize) != 0 ? currentWindow.Height() : pos->cy;
  const int oldX = pos->x;
  const int oldY = pos->y;
  if (pos->x < 15) pos->x = 0;
  if (pos->y < 15) pos->y = 0;
  // The far edges are tested last and so win: a window wider than the desktop ends flush right
  // with a negative x.
  if (pos->x + cx > desktop.right - 15) pos->x = desktop.right - cx;
  if (pos->y + cy > desktop.bottom - 15) pos->y = desktop.bottom - cy;
  return pos->x != oldX || pos->y != oldY;
}

}  // namespace launcherlogic
