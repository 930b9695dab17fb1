// What a button paints in each state: the background fill, the frame of its style (the system edge
// or the coloured polylines), where its icon goes and at what size, the inversion of the
// highlighted state; and its hit test.
#pragma once

#include <vector>

#include "Geometry.h"

// Button kinds (CButtonBase::GetKind).
constexpr int BTNKIND_DIR = 100;
constexpr int BTNKIND_PLUGIN = 101;
constexpr int BTNKIND_CMD = 102;

// Button frame styles (IDS_SBUTTONEDGETYPE); any other value draws no frame.
constexpr int BTNEDGE_NORMAL = 0;     // the system 3D edge
constexpr int BTNEDGE_COLOR = 1;      // two-pixel bevel in the four edge colours
constexpr int BTNEDGE_NONE = 2;       // no frame
constexpr int BTNEDGE_ROUND = 3;      // bevel with cut corners
constexpr int BTNEDGE_FOLDER = 4;     // bevel with a raised tab at the top left
constexpr int BTNEDGE_COLORTHIN = 5;  // one-pixel bevel in two of the edge colours

namespace launcherlogic {

// The DrawEdge edge values a button is drawn with: EDGE_RAISED for the normal state, EDGE_SUNKEN
// for the pressed one. Only exactly EDGE_RAISED counts as raised.
constexpr int kDrawEdgeRaised = 5;
constexpr int kDrawEdgeSunken = 10;

// The square of a button: (x, y, x + size, y + size).
Rect ButtonSquare(int x, int y, int size);

// CButtonBase::HitTest: x < px < x + size and y < py < y + size, strict on all four sides, so the
// square's first row and column (and x + size, y + size) never hit.
bool ButtonHitTest(int x, int y, int size, Point p);

// The look a panel gives all its buttons (from the ButtonInitBlock).
struct ButtonLook {
  bool flat = false;                      // IDS_SFLATBUTTON: neither background nor frame
  Colorref color = 0;                     // IDS_SCOLORCHG1
  Colorref edgeColors[4] = {0, 0, 0, 0};  // IDS_SBUTTONEDGE1..4
  int edgeType = BTNEDGE_NORMAL;          // IDS_SBUTTONEDGETYPE
};

// One Polyline with a one-pixel solid pen of `color` (the platform leaves out the last point).
struct FramePolyline {
  Colorref color = 0;
  std::vector<Point> points;
};

// The polylines of a coloured frame style (BTNEDGE_COLOR, BTNEDGE_ROUND, BTNEDGE_FOLDER,
// BTNEDGE_COLORTHIN) in drawing order, around `square`; raised chooses the first pen list,
// otherwise the pressed one. Empty for every other style (BTNEDGE_NORMAL draws the system edge).
std::vector<FramePolyline> ButtonFramePolylines(int edgeType, bool raised, const Rect& square,
                                                const Colorref edgeColors[4]);

enum class ButtonFrameKind {
  None,        // BTNEDGE_NONE, an unknown style, or a flat button
  SystemEdge,  // DrawEdge(square, edge, BF_RECT) with the edge the button is drawn with
  Polylines,   // the polylines, in order
};

// Everything CButtonBase::Draw paints, for one button in one state.
struct ButtonFace {
  bool fill = false;  // fill fillRect with a solid brush of fillColor (not for flat)
  Rect fillRect;      // the square less one pixel on each side
  Colorref fillColor = 0;
  ButtonFrameKind frame = ButtonFrameKind::None;
  Rect square;
  int systemEdge = kDrawEdgeRaised;      // for SystemEdge
  std::vector<FramePolyline> polylines;  // for Polylines
  Point iconAt;                          // (x + 2, y + 2)
  int iconSize = 1;                      // size - 4: the side the icon is drawn at
};

// CButtonBase::Draw for a button at (x, y) of square side `size`: raised is the normal state
// (DrawRaised), otherwise pressed (DrawSunken). A flat button paints only its icon.
ButtonFace PlanButtonFace(const ButtonLook& look, int x, int y, int size, bool raised);

// The rectangle DrawSelected inverts after drawing the button pressed (the highlighted state
// under the pointer): (x + 1, y + 1, x + size - 1, y + size - 1).
Rect ButtonInvertRect(int x, int y, int size);

// The side the icon is drawn at in a button of square side `size`: size - 4, never below 1.
int IconTargetSize(int size);

// Which smoothed bitmap SetIcon prepares for a button of square side `size`, from the two
// correction flags (IDS_STRANSBITMAP, IDS_STRANSBITMAP2): below 32 with shrink the reduction,
// above 40 with enlarge the enlargement, 32 to 40 never. The target is IconTargetSize(size) from a
// 32-pixel source.
enum class IconSmoothing { None, Shrink, Enlarge };
IconSmoothing ChooseIconSmoothing(int size, bool shrink, bool enlarge);

}  // namespace launcherlogic
