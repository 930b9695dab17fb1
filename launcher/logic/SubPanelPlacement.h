// Where a linked sub-panel opens beside the button that opens it, held inside the desktop.
#pragma once

#include "Geometry.h"
#include "PanelLayout.h"

namespace launcherlogic {

// CDirPanel::GetSubPanelPos: the screen position of the linked sub-panel of button `index` of a
// panel. panel: the opening panel's metrics; panelWindow: its window rectangle (L, T, R, B);
// sub: the sub-panel's metrics (IDS_SOTHERSIZE, the margins, its node's direction); subCount: its
// number of buttons (the node's child count); desktop: the desktop's window rectangle D.
// With cap, mx, my and this panel's cell Wc x Hc and the sub-panel's cell Ws x Hs:
//   beside a column: up x = R - mx - 5, y = T + cap + (i + 1) Hc - n Hs; down and right
//   x = R - mx - 5, y = T + cap + i Hc; left x = L - n Ws + mx + 5, y = T + cap + i Hc; auto (and
//   any other value) x = L - Ws + mx + 5 when L > D.right / 2, else R - mx - 5, y = T + cap + i Hc.
//   below a row: x = L + cap + i Wc (left: L + cap + (i - n + 1) Wc); y = B - my - 5 (up:
//   T + cap + 2 my + 5 - n Hc, with this panel's Hc and cap).
// Then held to the desktop with the sub-panel's extent (n Ws x Hs for a row, Ws x n Hs for a
// column): beyond DW = D.right - D.left or DH = D.bottom - D.top it is pushed back, then a
// negative x or y becomes 0.
Point SubPanelPosition(const PanelMetrics& panel, const Rect& panelWindow, int index,
                       const PanelMetrics& sub, int subCount, const Rect& desktop);

}  // namespace launcherlogic
