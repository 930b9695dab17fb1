// Plain rectangles, points, sizes and colours for the launcher's window-free code, which must not
// include windows.h; the window code converts its RECT, POINT and COLORREF values at the call.
#pragma once

#include <cstdint>

namespace launcherlogic {

// A colour as the platform's COLORREF holds it: 0x00BBGGRR (red in the low byte).
using Colorref = std::uint32_t;

struct Point {
  int x = 0;
  int y = 0;
};

struct Size {
  int cx = 0;
  int cy = 0;
};

// Same meaning as a RECT: right and bottom lie just outside the rectangle.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

inline bool operator==(const Point& a, const Point& b) {
  return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const Point& a, const Point& b) {
  return !(a == b);
}
inline bool operator==(const Size& a, const Size& b) {
  return a.cx == b.cx && a.cy == b.cy;
}
inline bool operator!=(const Size& a, const Size& b) {
  return !(a == b);
}
inline bool operator==(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const Rect& a, const Rect& b) {
  return !(a == b);
}

// The platform's PtInRect: left <= x < right and top <= y < bottom, so an empty rectangle
// (0, 0, 0, 0) holds no point.
inline bool Contains(const Rect& r, Point p) {
  return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom;
}

// The colour's red, green and blue bytes, and a colour made of them (the platform's GetRValue,
// GetGValue, GetBValue and RGB).
inline int RedOf(Colorref c) {
  return static_cast<int>(c & 0xFF);
}
inline int GreenOf(Colorref c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
inline int BlueOf(Colorref c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
inline Colorref MakeColor(int red, int green, int blue) {
  return static_cast<Colorref>(red & 0xFF) | (static_cast<Colorref>(green & 0xFF) << 8) |
         (static_cast<Colorref>(blue & 0xFF) << 16);
}

}  // namespace launcherlogic
