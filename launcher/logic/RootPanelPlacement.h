// Where the root panel or a standalone sub-panel starts when its stored place lies on no monitor
// (a display that was unplugged, a hand-edited position).
#pragma once

#include "Geometry.h"

namespace launcherlogic {

// The top-left corner that puts `window` (same size) inside `workArea`: moved no further than
// needed, and with its top-left corner inside when it is larger than the work area.
Point MoveInside(const Rect& window, const Rect& workArea);

}  // namespace launcherlogic
