// The hot screen edges: zone table, point-to-zone and the restore requests.
#include "HotEdges.h"

namespace launcherlogic {

// On a 1024 x 768 screen the top-right corner is (1020, 0, 1024, 2) and the right edge (1020, 2,
// 1024, 764). The row order must match kHotZoneSettingIds, since zoneOn is indexed by the same
// slots.
HotZones BuildHotZones(int cx, int cy, const std::array<bool, kHotZoneCount>& zoneOn) {
  const HotZones all = {{
      {0, 0, 2, 2},
      {2, 0, cx - 4, 2},
      {cx - 4, 0, cx, 2},
      {0, 2, 2, cy - 4},
      {cx - 4, 2, cx, cy - 4},
      {0, cy - 4, 2, cy},
      {2, cy - 4, cx - 4, cy},
      {cx - 4, cy - 4, cx, cy},
  }};
  HotZones zones{};
  for (int slot = 0; slot < kHotZoneCount; ++slot) {
    if (zoneOn[slot]) zones[slot] = all[slot];
  }
  return zones;
}

// With the 1024 x 768 zones all on, the pointer at (1023, 0) lies in slot 2 alone, giving 4.
unsigned HotZoneHits(const HotZones& zones, Point p) {
  unsigned hits = 0;
  for (int slot = 0; slot < kHotZoneCount; ++slot) {
    if (Contains(zones[slot], p)) hits |= 1u << slot;
  }
  return hits;
}

int HotEdgeRequestCode(bool moveCursor, bool movePanel) {
  return (movePanel ? kRestoreMovePanel : 0) | (moveCursor ? kRestoreMoveCursor : 0);
}

RestoreAction RestoreActionFor(bool fromPlatform, unsigned requestLowWord) {
  // Tested first, because the low word carries a restore request only in the top window's own
  // message.
  if (fromPlatform) return RestoreAction::InPlace;
  if (requestLowWord == static_cast<unsigned>(kRestoreMoveCursor)) {
    return RestoreAction::MoveCursorToPanel;
  }
  if (requestLowWord == static_cast<unsigned>(kRestoreMovePanel)) {
    return RestoreAction::MovePanelToCursor;
  }
  return RestoreAction::InPlace;
}

}  // namespace launcherlogic
