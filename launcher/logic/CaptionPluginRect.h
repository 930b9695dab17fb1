// The rectangle the caption plug-in paints on the root panel's caption strip.
#pragma once

#include "Geometry.h"

namespace launcherlogic {

// The caption plug-in's Rect in the panel's client coordinates. inset = 2 when panelEdge1
// (IDS_SPANELEDGE1) or panelEdge2 (IDS_SPANELEDGE2) is not 0, as numbers, whether or not a frame
// is drawn; else 0. Column (direction not right or left): (inset, inset, cell - inset, caption);
// row: (inset, inset, caption, cell - inset). cell is the cell size across the strip
// (PanelMetrics::CaptionCellSize: the cell width for a column, the cell height for a row). The side
// toward the buttons is never inset.
Rect CaptionPluginRect(int direction, int captionSize, int cell, int panelEdge1, int panelEdge2);

}  // namespace launcherlogic
