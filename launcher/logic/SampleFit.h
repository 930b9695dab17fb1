// Where a sample picture goes in a box: at its own size when it fits, else scaled down whole.
#pragma once

#include "Geometry.h"

namespace launcherlogic {

// The rectangle of a width x height picture in a boxWidth x boxHeight box: centred at its own
// size when it fits; otherwise scaled down by the one factor that makes it fit (keeping its
// proportions, each side at least 1 pixel) and centred. Empty for an empty picture or box.
Rect FitSample(int width, int height, int boxWidth, int boxHeight);

}  // namespace launcherlogic
