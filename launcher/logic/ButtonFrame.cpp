// What a button paints in each state, and its hit test.
#include "ButtonFrame.h"

namespace launcherlogic {

// Works out a square button's appearance as plain data and draws nothing itself. PlanButtonFace
// gathers the fill, edge, icon place and icon size for one state, and for the coloured styles
// takes its lines from ButtonFramePolylines. The hit test, the inverted rectangle and the
// smoothing choice are computed separately from the same position and size. No state is kept
// between calls.
Rect ButtonSquare(int x, int y, int size) {
  return {x, y, x + size, y + size};
}

// With x = 10 and size = 20, p.x hits from 11 to 29; 10 and 30 miss.
bool ButtonHitTest(int x, int y, int size, Point p) {
  return x < p.x && p.x < x + size && y < p.y && p.y < y + size;
}

namespace {

// Entry i is the pen of polyline i, so a style can have at most four lines; -1 fills the places of
// lines it lacks.
struct PenSet {
  int raised[4];  // indexes into the edge colours (0 = colour 1)
  int pressed[4];
};

}  // namespace

std::vector<FramePolyline> ButtonFramePolylines(int edgeType, bool raised, const Rect& s,
                                                const Colorref edgeColors[4]) {
  const int L = s.left, T = s.top, R = s.right, B = s.bottom;
  std::vector<std::vector<Point>> lines;
  PenSet pens{};
  switch (edgeType) {
    case BTNEDGE_COLOR:
      // Raised, the top and left sides take colours 1 (outer) and 0 (inner), the bottom and right
      // 3 and 2; pressed swaps the two pairs. The order matters: the last line repaints the corner
      // (R - 1, T) that the first one drew.
      pens = {{1, 0, 2, 3}, {2, 3, 0, 1}};
      lines = {
          {{R - 1, T}, {L, T}, {L, B}},
          {{R - 1, T + 1}, {L + 1, T + 1}, {L + 1, B - 1}},
          {{R - 2, T + 1}, {R - 2, B - 2}, {L + 1, B - 2}},
          {{R - 1, T}, {R - 1, B - 1}, {L, B - 1}},
      };
      break;
    case BTNEDGE_ROUND:
      pens = {{0, 1, 2, 3}, {2, 3, 0, 1}};
      lines = {
          {{R - 3, T + 1},
           {L + 1, T + 1},
           {L + 1, B - 2},
           {L + 2, B - 2},
           {L + 2, T + 2},
           {R - 2, T + 2}},
          {{R - 3, T}, {L + 2, T}, {L, T + 1}, {L, B - 2}},
          {{R - 2, T + 1}, {R - 2, B - 2}, {L + 1, B - 2}},
          // The closed outline with the four corners cut, drawn over the others.
          {{L + 1, T},
           {R - 3, T},
           {R - 1, T + 1},
           {R - 1, B - 3},
           {R - 3, B - 1},
           {L + 2, B - 1},
           {L, B - 3},
           {L, T + 1},
           {L + 1, T}},
      };
      break;
    case BTNEDGE_FOLDER:
      pens = {{1, 0, 2, 3}, {2, 3, 0, 1}};
      // The left eight pixels of the top edge lie one pixel higher: the folder's tab.
      lines = {
          {{R - 1, T + 1}, {L + 9, T + 1}, {L + 8, T}, {L, T}, {L, B}},
          {{R - 1, T + 2}, {L + 9, T + 2}, {L + 8, T + 1}, {L + 1, T + 1}, {L + 1, B - 1}},
          {{R - 2, T + 2}, {R - 2, B - 2}, {L + 1, B - 2}},
          {{R - 1, T + 1}, {R - 1, B - 1}, {L, B - 1}},
      };
      break;
    case BTNEDGE_COLORTHIN:
      // Just two lines follow, so the -1 entries are never used as an index.
      pens = {{1, 3, -1, -1}, {2, 1, -1, -1}};
      lines = {
          {{R - 1, T}, {L, T}, {L, B}},
          {{R - 1, T}, {R - 1, B - 1}, {L, B - 1}},
      };
      break;
    // The system edge, no frame and unknown styles all end here with an empty list.
    default:
      return {};
  }
  std::vector<FramePolyline> result;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int pen = raised ? pens.raised[i] : pens.pressed[i];
    result.push_back({edgeColors[pen], lines[i]});
  }
  return result;
}

ButtonFace PlanButtonFace(const ButtonLook& look, int x, int y, int size, bool raised) {
  ButtonFace face;
  face.square = ButtonSquare(x, y, size);
  face.fillRect = {x + 1, y + 1, x + size - 1, y + size - 1};
  face.fillColor = look.color;
  face.systemEdge = raised ? kDrawEdgeRaised : kDrawEdgeSunken;
  face.iconAt = {x + 2, y + 2};
  face.iconSize = IconTargetSize(size);
  // Leaves before fill and frame are set, so a flat button keeps their defaults: no fill, no
  // frame.
  if (look.flat) return face;
  face.fill = true;
  if (look.edgeType == BTNEDGE_NORMAL) {
    face.frame = ButtonFrameKind::SystemEdge;
  } else {
    face.polylines = ButtonFramePolylines(look.edgeType, raised, face.square, look.edgeColors);
    // An empty list leaves the frame at None, while the background is still filled.
    if (!face.polylines.empty()) face.frame = ButtonFrameKind::Polylines;
  }
  return face;
}

Rect ButtonInvertRect(int x, int y, int size) {
  return {x + 1, y + 1, x + size - 1, y + size - 1};
}

int IconTargetSize(int size) {
  return size - 4 < 1 ? 1 : size - 4;
}

IconSmoothing ChooseIconSmoothing(int size, bool shrink, bool enlarge) {
  // No target at all: the caller draws the plain icon (layout sizes are held to 20 and more).
  if (size - 4 < 1) return IconSmoothing::None;
  // Sizes 32 to 40 give icon sides of 28 to 36, within four pixels of the 32-pixel source, and
  // fall through both tests.
  if (size < 32 && shrink) return IconSmoothing::Shrink;
  if (size > 40 && enlarge) return IconSmoothing::Enlarge;
  return IconSmoothing::None;
}

}  // namespace launcherlogic
