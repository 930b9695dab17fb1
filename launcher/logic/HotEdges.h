// The hot screen edges: eight zones at the corners and edges of the screen where the pointer
// brings a shrunk root panel back, and the restore requests the top window sends to the panel.
#pragma once

#include <array>
#include <iterator>

#include "Geometry.h"
#include "ParmId.h"

namespace launcherlogic {

constexpr int kHotZoneCount = 8;

// Slots in their fixed order: 0 top-left corner, 1 top edge, 2 top-right corner, 3 left edge,
// 4 right edge, 5 bottom-left corner, 6 bottom edge, 7 bottom-right corner. This table gives the
// id of the setting that switches each slot on.
constexpr int kHotZoneSettingIds[] = {
    IDS_SMOUSETOPLEFT, IDS_SMOUSETOP,      IDS_SMOUSETOPRIGHT, IDS_SMOUSELEFT,
    IDS_SMOUSERIGHT,   IDS_SMOUSEBOTMLEFT, IDS_SMOUSEBOTM,     IDS_SMOUSEBOTMRIGHT,
};
static_assert(std::size(kHotZoneSettingIds) == kHotZoneCount, "one setting for each slot");

using HotZones = std::array<Rect, kHotZoneCount>;

// The zones for a screen of screenWidth x screenHeight pixels (SM_CXSCREEN, SM_CYSCREEN at set-up
// time); zoneOn[slot] is whether that slot's setting is non-zero. A slot that is off gets the empty
// rectangle (0, 0, 0, 0). The zones are 2 pixels deep at the left and top, 4 at the right and
// bottom, and do not overlap: (0,0,2,2) (2,0,cx-4,2) (cx-4,0,cx,2) (0,2,2,cy-4) (cx-4,2,cx,cy-4)
// (0,cy-4,2,cy) (2,cy-4,cx-4,cy) (cx-4,cy-4,cx,cy).
HotZones BuildHotZones(int screenWidth, int screenHeight,
                       const std::array<bool, kHotZoneCount>& zoneOn);

// The slots whose zone holds the pointer at p (screen coordinates), bit `slot` set for each. For
// every set bit the top window sends the restore request and re-arms the idle clock; 0 means the
// move is outside every zone and nothing at all is done.
unsigned HotZoneHits(const HotZones& zones, Point p);

// Restore requests: the lParam of the WM_SETCURSOR (wParam 0) that the top window sends to the
// root panel. They are the ids of the two settings that choose them.
constexpr int kRestoreInPlace = 0;
constexpr int kRestoreMoveCursor = IDS_SMOVECUR;   // move the pointer onto the panel
constexpr int kRestoreMovePanel = IDS_SMOVEPANEL;  // move the panel to the pointer

// The request code for the two settings: (kRestoreMovePanel if movePanel) bit-or
// (kRestoreMoveCursor if moveCursor). With both on it is neither of them (5275), which the panel
// takes as "in place".
int HotEdgeRequestCode(bool moveCursor, bool movePanel);

// What a shrunk panel does when a WM_SETCURSOR reaches it.
enum class RestoreAction {
  InPlace,            // keep the window's position
  MoveCursorToPanel,  // keep the position and move the pointer to the window's top-left corner
  MovePanelToCursor,  // put the window's top-left corner at the pointer
};

// The action for a WM_SETCURSOR: fromPlatform is wParam != 0 (the platform's own message, the
// pointer is over the strip: in place); otherwise requestLowWord, the low word of lParam, chooses:
// exactly kRestoreMoveCursor moves the pointer, exactly kRestoreMovePanel moves the panel,
// anything else (the code for both) restores in place.
RestoreAction RestoreActionFor(bool fromPlatform, unsigned requestLowWord);

}  // namespace launcherlogic
