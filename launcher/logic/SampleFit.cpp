// Where a sample picture goes in a box.
#include "SampleFit.h"

#include <cstdint>

namespace launcherlogic {

Rect FitSample(int width, int height, int boxWidth, int boxHeight) {
  if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) return Rect{};
  int w = width;
  int h = height;
  if (w > boxWidth || h > boxHeight) {
    // The side that overflows most sets the factor; 64-bit products, so no size overflows.
    const std::int64_t byWidth = static_cast<std::int64_t>(boxWidth) * height;
    const std::int64_t byHeight = static_cast<std::int64_t>(boxHeight) * width;
    if (byWidth <= byHeight) {
      w = boxWidth;
      h = static_cast<int>(byWidth / width);
    } else {
      h = boxHeight;
      w = static_cast<int>(byHeight / height);
    }
    if (w < 1) w = 1;
    if (h < 1) h = 1;
  }
  const int left = (boxWidth - w) / 2;
  const int top = (boxHeight - h) / 2;
  return Rect{left, top, left + w, top + h};
}

}  // namespace launcherlogic
