// Layout of a panel: the cells of its buttons in a column or a row, the window size, the caption
// strip, the tool-tip point under a button, snapping the root panel to the screen edges.
#pragma once

#include "Geometry.h"

namespace launcherlogic {

// True for DIRECTION_RIGHT (3) and DIRECTION_LEFT (4), which lay a panel out as a row; every other
// direction, also an unknown one, gives a column.
bool IsRowDirection(int direction);

// The sizes one panel is laid out with, already held to the ranges of SettingClamps.h.
struct PanelMetrics {
  int captionSize = 0;  // 1..50 for the root panel, 0 for every sub-panel
  int buttonSize = 0;   // IDS_SROOTSIZE (root) or IDS_SOTHERSIZE (sub-panel): the icon's side
  int marginX = 0;      // IDS_SPANELSPACEW
  int marginY = 0;      // IDS_SPANELSPACEH
  int direction = 0;    // the node's PARM_DIRECTION

  bool IsRow() const { return IsRowDirection(direction); }
  bool IsSubPanel() const { return captionSize == 0; }
  // Side of a button's square: the size setting plus 4 (the ButtonInitBlock's size).
  int SquareSize() const { return buttonSize + 4; }
  // size + 2 x margin-x + 4 and size + 2 x margin-y + 4.
  int CellWidth() const { return buttonSize + 2 * marginX + 4; }
  int CellHeight() const { return buttonSize + 2 * marginY + 4; }
  // The cell's size across the caption strip: the cell width for a column, the height for a row
  // (what the caption plug-in's rectangle is made from).
  int CaptionCellSize() const { return IsRow() ? CellHeight() : CellWidth(); }
};

// Metrics of the root panel from the raw settings IDS_SROOTSIZE, IDS_SCAPTIONSIZE,
// IDS_SPANELSPACEW, IDS_SPANELSPACEH and the root node's direction; sizes are held to their ranges.
PanelMetrics MakeRootPanelMetrics(int rootSize, int captionSize, int marginX, int marginY,
                                  int direction);
// Metrics of a sub-panel (caption size 0) from IDS_SOTHERSIZE, the margins and its node's
// direction.
PanelMetrics MakeSubPanelMetrics(int otherSize, int marginX, int marginY, int direction);

// The window size for buttonCount buttons: column: cell width x (caption + n x cell height);
// row: (caption + n x cell width) x cell height. A negative count counts as 0.
Size PanelWindowSize(const PanelMetrics& m, int buttonCount);

// Top-left corner of button `index`'s square in client coordinates: column
// (mx, caption + i x cell height + my); row (caption + i x cell width + mx, my).
Point ButtonPosition(const PanelMetrics& m, int index);

// The square of button `index`: its position and SquareSize.
Rect ButtonRect(const PanelMetrics& m, int index);

// The window size of a panel shrunk to its caption strip: column cell width x caption size; row
// caption size x cell height.
Size CaptionOnlySize(const PanelMetrics& m);

// The screen point for the tool tip of button `index` (already offset by (6, 12)), from the
// panel's window rectangle: column (left + mx, top + caption + (index + 1) x cell height - my);
// row (left + caption + index x cell width - mx, bottom + my).
Point TooltipAnchor(const PanelMetrics& m, const Rect& window, int index);

// The platform's SWP_NOSIZE and SWP_NOMOVE bits of a WINDOWPOS.
constexpr unsigned kSwpNoSize = 0x0001;
constexpr unsigned kSwpNoMove = 0x0002;

// The fields of a WINDOWPOS that snapping reads and writes.
struct WindowPosRequest {
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  unsigned flags = 0;
};

// SnapToEdge for the root panel with IDS_SAJST on (the caller checks both): x < 15 becomes 0,
// y < 15 becomes 0; then when x + cx > desktop.right - 15, x = desktop.right - cx, and the same
// for y and the bottom. With kSwpNoMove the position is not being changed and nothing is done;
// with kSwpNoSize cx and cy are not meaningful and the current window size (currentWindow) is used
// instead. Answers whether x or y changed.
bool SnapToEdge(WindowPosRequest* pos, const Rect& currentWindow, const Rect& desktop);

}  // namespace launcherlogic
