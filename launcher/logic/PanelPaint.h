// Geometry of a panel's painting: the caption strip, the background with its tiled bitmap, the
// panel frame, and the opening animation (revealed part, sliding buttons, steps).
#pragma once

#include "Geometry.h"
#include "PanelLayout.h"

// Panel frame types (IDS_SPANELEDGE1); any other value draws no frame.
constexpr int PANELEDGE_RAISED = 0;
constexpr int PANELEDGE_SUNKEN = 1;
constexpr int PANELEDGE_BLACK = 2;
constexpr int PANELEDGE_NONE = 3;

// The panel's animation timer and its period.
constexpr unsigned IDT_PANELANIM = 700;
constexpr unsigned kPanelAnimationPeriodMs = 40;

namespace launcherlogic {

// The animation step a panel starts its opening animation with, and the step of a panel that has
// never animated. Step s reveals (9 - s) eighths; the normal painter ignores the step.
constexpr int kAnimationFirstStep = 8;
constexpr int kAnimationNoStep = 999;

enum class PanelFrameKind {
  None,        // PANELEDGE_NONE and any unknown value
  SystemEdge,  // DrawEdge(rect, edge, BF_RECT)
  BlackFrame,  // FrameRect(rect, the stock BLACK_BRUSH)
};

struct PanelFrame {
  PanelFrameKind kind = PanelFrameKind::None;
  int edge = 0;  // for SystemEdge: 5 (EDGE_RAISED) or 9 (BDR_RAISEDOUTER | BDR_SUNKENINNER)
};

// The frame drawn around the whole client rectangle for IDS_SPANELEDGE1.
PanelFrame PanelFrameFor(int panelEdge);

// The caption strip of a root panel whose client rectangle starts at client's top-left (L, T):
// column (L, T, L + cell width, T + caption); row (L, T, L + caption, T + cell height). Empty
// (L, T, L, T) for a panel without caption.
Rect CaptionStrip(const PanelMetrics& m, const Rect& client);

// The part of the client rectangle left for the background: the caption strip taken off the top
// (column) or the left (row).
Rect BackgroundInner(const PanelMetrics& m, const Rect& client);

// Calls draw(Rect piece) for every copy of a bitmapWidth x bitmapHeight panel bitmap that tiles
// `inner` from its top-left corner, columns outer and rows inner, each piece (x, y, x + w, y + h)
// cut at the right and bottom of inner; the bitmap is copied from its (0, 0). Nothing when either
// bitmap side is 0 or less (the caller then fills with IDS_SPANELCOLOR).
template <class DrawPiece>
void ForEachPanelTile(const Rect& inner, int bitmapWidth, int bitmapHeight, DrawPiece draw) {
  if (bitmapWidth <= 0 || bitmapHeight <= 0) return;
  for (int x = inner.left; x < inner.right; x += bitmapWidth) {
    const int w = inner.right - x < bitmapWidth ? inner.right - x : bitmapWidth;
    for (int y = inner.top; y < inner.bottom; y += bitmapHeight) {
      const int h = inner.bottom - y < bitmapHeight ? inner.bottom - y : bitmapHeight;
      draw(Rect{x, y, x + w, y + h});
    }
  }
}

// One WM_TIMER of the animation timer: the new step, and whether the animation has ended (kill the
// timer and select the normal painter). From 8 it goes 7, 6, ... 1, ending at 1; a step outside
// 2..8 (a tick that arrives when no animation runs) ends at 1 too.
struct AnimationTick {
  int step = 1;
  bool finished = true;
};
AnimationTick NextAnimationStep(int step);

// The part of the client rectangle (L, T, R, B) that the opening painter reveals at `step`, with
// a = step - 1 (held to 0..7) and divisions rounding down: down and auto (L, T, R, B x (8-a)/8);
// up (L, (T+B) x a/8, R, B); right (L, T, R x (8-a)/8, B); left ((L+R) x a/8, T, R, B).
Rect RevealedRect(int direction, const Rect& client, int step);

// The shift (dx, dy) of a button with square `square` at `step`, rounding down: down and auto
// dy = -(square.bottom x a/8); up dy = (B - square.top) x a/8; right dx = -(square.right x a/8);
// left dx = (R - square.left) x a/8. The button is drawn with the window origin moved by (-dx,
// -dy).
Point ButtonSlide(int direction, const Rect& client, const Rect& square, int step);

// The colour of the growing background: the panel colour, or a colour next to it when it equals
// the colour key, so the growing panel is never made see-through. Both are taken as 24-bit
// colours; the neighbour is the colour plus 1, and for white (0xFFFFFF), where plus 1 would leave
// 24 bits, 0xFFFFFE.
Colorref GrowingBackgroundColor(Colorref panelColor, Colorref colorKey);

}  // namespace launcherlogic
