// Geometry of a panel's painting and of its opening animation.
#include "PanelPaint.h"

#include "CmdConst.h"

namespace launcherlogic {

namespace {

// Rounds toward minus infinity, as the painter's "round down" asks, also for a negative
// coordinate (the client rectangle of a panel starts at 0, a design preview's may not).
int FloorDiv(long long numerator, int denominator) {
  long long q = numerator / denominator;
  // Integer division truncates toward zero, so an inexact quotient of operands with different
  // signs is one too high: -9 / 8 gives -1 and becomes -2, while -8 / 8 stays -1.
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --q;
  return static_cast<int>(q);
}

int StepFraction(int step) {
  // Holding the result to 0..7 keeps 8 - a within 1..8, so even step 999 paints like step 8
  // instead of producing a negative extent.
  const int a = step - 1;
  return a < 0 ? 0 : (a > 7 ? 7 : a);
}

}  // namespace

PanelFrame PanelFrameFor(int panelEdge) {
  switch (panelEdge) {
    case PANELEDGE_RAISED:
      return {PanelFrameKind::SystemEdge, 5};
    case PANELEDGE_SUNKEN:
      return {PanelFrameKind::SystemEdge, 9};
    case PANELEDGE_BLACK:
      return {PanelFrameKind::BlackFrame, 0};
    default:
      return {PanelFrameKind::None, 0};
  }
}

Rect CaptionStrip(const PanelMetrics& m, const Rect& client) {
  const int L = client.left, T = client.top;
  if (m.captionSize <= 0) return {L, T, L, T};
  if (m.IsRow()) return {L, T, L + m.captionSize, T + m.CellHeight()};
  return {L, T, L + m.CellWidth(), T + m.captionSize};
}

Rect BackgroundInner(const PanelMetrics& m, const Rect& client) {
  Rect inner = client;
  if (m.captionSize > 0) {
    if (m.IsRow()) {
      // The client size is not checked: if the client is narrower than the caption, left passes
      // right and the tiling loops draw nothing.
      inner.left += m.captionSize;
    } else {
      inner.top += m.captionSize;
    }
  }
  return inner;
}

AnimationTick NextAnimationStep(int step) {
  if (step < 2 || step > kAnimationFirstStep) return {1, true};
  return {step - 1, step - 1 == 1};
}

Rect RevealedRect(int direction, const Rect& c, int step) {
  const int a = StepFraction(step);
  switch (direction) {
    case DIRECTION_UP:
      // Multiplying before dividing keeps the eighths, and the product is formed in 64 bits. With
      // top 0 and bottom 200, step 8 gives 200 * 7 / 8 = 175, so the lowest 25 rows show first.
      return {c.left, FloorDiv(static_cast<long long>(c.top + c.bottom) * a, 8), c.right, c.bottom};
    case DIRECTION_RIGHT:
      return {c.left, c.top, FloorDiv(static_cast<long long>(c.right) * (8 - a), 8), c.bottom};
    case DIRECTION_LEFT:
      return {FloorDiv(static_cast<long long>(c.left + c.right) * a, 8), c.top, c.right, c.bottom};
    default:
      return {c.left, c.top, c.right, FloorDiv(static_cast<long long>(c.bottom) * (8 - a), 8)};
  }
}

Point ButtonSlide(int direction, const Rect& c, const Rect& square, int step) {
  // At step 1 the fraction is 0, so each direction gives no shift and the buttons end at their
  // laid-out places.
  const int a = StepFraction(step);
  switch (direction) {
    case DIRECTION_UP:
      return {0, FloorDiv(static_cast<long long>(c.bottom - square.top) * a, 8)};
    case DIRECTION_RIGHT:
      return {-FloorDiv(static_cast<long long>(square.right) * a, 8), 0};
    case DIRECTION_LEFT:
      return {FloorDiv(static_cast<long long>(c.right - square.left) * a, 8), 0};
    default:
      // The quotient is floored before the sign is applied: bottom 97 at step 8 gives 84.875,
      // hence -84 and not -85.
      return {0, -FloorDiv(static_cast<long long>(square.bottom) * a, 8)};
  }
}

Colorref GrowingBackgroundColor(Colorref panelColor, Colorref colorKey) {
  const Colorref color = panelColor & 0xFFFFFF;
  // Both sides are masked, so a difference in the high byte alone cannot hide a match with the
  // key.
  if (color != (colorKey & 0xFFFFFF)) return color;
  return color == 0xFFFFFF ? 0xFFFFFE : color + 1;
}

}  // namespace launcherlogic
