// Where a linked sub-panel opens beside its button.
#include "SubPanelPlacement.h"

#include "CmdConst.h"

namespace launcherlogic {

Point SubPanelPosition(const PanelMetrics& panel, const Rect& w, int i, const PanelMetrics& sub,
                       int subCount, const Rect& desktop) {
  const int n = subCount < 0 ? 0 : subCount;
  const int cap = panel.captionSize;
  const int mx = panel.marginX;
  const int my = panel.marginY;
  const int wc = panel.CellWidth();
  const int hc = panel.CellHeight();
  const int ws = sub.CellWidth();
  const int hs = sub.CellHeight();
  Point p;
  if (!panel.IsRow()) {
    switch (sub.direction) {
      case DIRECTION_UP:
        // Lines up the bottom of the sub-panel's n cells with the bottom of button i's cell: with
        // top 100, cap 10, both cells 36 high, i = 2 and n = 3, y is 100 + 10 + 108 - 108 = 110.
        p = {w.right - mx - 5, w.top + cap + (i + 1) * hc - n * hs};
        break;
      case DIRECTION_DOWN:
      case DIRECTION_RIGHT:
        p = {w.right - mx - 5, w.top + cap + i * hc};
        break;
      case DIRECTION_LEFT:
        p = {w.left - n * ws + mx + 5, w.top + cap + i * hc};
        break;
      default:
        p = {w.left > desktop.right / 2 ? w.left - ws + mx + 5 : w.right - mx - 5,
             w.top + cap + i * hc};
        break;
    }
  } else {
    switch (sub.direction) {
      case DIRECTION_UP:
        p = {w.left + cap + i * wc, w.top + cap + 2 * my + 5 - n * hc};
        break;
      case DIRECTION_LEFT:
        // Puts the last of the n cells under button i when both cells are equally wide: i = 4 and
        // n = 3 start at cell 2 and cover 2 to 4.
        p = {w.left + cap + (i - n + 1) * wc, w.bottom - my - 5};
        break;
      default:
        p = {w.left + cap + i * wc, w.bottom - my - 5};
        break;
    }
  }
  const int width = sub.IsRow() ? n * ws : ws;
  const int height = sub.IsRow() ? hs : n * hs;
  const int desktopWidth = desktop.right - desktop.left;
  const int desktopHeight = desktop.bottom - desktop.top;
  if (p.x + width > desktopWidth) p.x = desktopWidth - width;
  if (p.y + height > desktopHeight) p.y = desktopHeight - height;
  // Comes after the push back from the far edges, so a sub-panel larger than the desktop starts at
  // 0 and runs over the right or bottom edge instead.
  if (p.y < 0) p.y = 0;
  if (p.x < 0) p.x = 0;
  return p;
}

}  // namespace launcherlogic
