// Width and height of a rectangle, for the meter and clock plug-ins. Templates, so that the
// window-free code can use them on its own rectangles without windows.h, and the window code on
// a RECT.
#pragma once

#include <climits>
#include <cstdint>

namespace rectsize {

// |a - b| held to an int: a face of any coordinates gives a size the callers can compare.
inline int Distance(long long a, long long b) {
  const long long d = a > b ? a - b : b - a;
  return d > INT_MAX ? INT_MAX : static_cast<int>(d);
}

}  // namespace rectsize

// |right - left| of a RECT (or any rectangle with those members), as int.
template <typename Rectangle>
int RectWidth(const Rectangle& rect) {
  return rectsize::Distance(rect.right, rect.left);
}

// |bottom - top| of a RECT, as int.
template <typename Rectangle>
int RectHeight(const Rectangle& rect) {
  return rectsize::Distance(rect.bottom, rect.top);
}
