// The rectangle the caption plug-in paints on the root panel's caption strip.
#include "CaptionPluginRect.h"

#include "PanelLayout.h"

namespace launcherlogic {

Rect CaptionPluginRect(int direction, int captionSize, int cell, int panelEdge1, int panelEdge2) {
  const int inset = (panelEdge1 != 0 || panelEdge2 != 0) ? 2 : 0;
  if (IsRowDirection(direction)) return {inset, inset, captionSize, cell - inset};
  return {inset, inset, cell - inset, captionSize};
}

}  // namespace launcherlogic
