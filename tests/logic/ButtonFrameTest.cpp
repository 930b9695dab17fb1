// Tests of a button's hit test, the frame polylines of each style in the raised and pressed
// states, what each state paints, and the icon size rules.
#include "ButtonFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using launcherlogic::ButtonFace;
using launcherlogic::ButtonFrameKind;
using launcherlogic::ButtonLook;
using launcherlogic::Colorref;
using launcherlogic::FramePolyline;
using launcherlogic::IconSmoothing;
using launcherlogic::Point;
using launcherlogic::Rect;

// A point counts as a hit only strictly between the edges: x from 11 to 47 and y from 21 to 57.
// Both the left/top and the right/bottom lines are misses, unlike a half-open rectangle, which
// would include 10 and 20. Each pair of cases straddles one side, so an off-by-one on any side
// fails.
TEST(ButtonFrame, HitTestIsStrictOnAllFourSides) {
  // Square (10, 20) of side 38: (10, 20, 48, 58).
  const struct {
    Point p;
    bool hit;
  } cases[] = {
      {{10, 30}, false}, {{11, 30}, true},  {{47, 30}, true},  {{48, 30}, false}, {{30, 20}, false},
      {{30, 21}, true},  {{30, 57}, true},  {{30, 58}, false}, {{10, 20}, false}, {{11, 21}, true},
      {{47, 57}, true},  {{48, 58}, false}, {{0, 0}, false},   {{-5, 30}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(launcherlogic::ButtonHitTest(10, 20, 38, c.p), c.hit) << c.p.x << "," << c.p.y;
  }
}

// Four distinct values, so a frame that swaps two edge colours cannot pass by accident.
const Colorref kEdge[4] = {0x111111, 0x222222, 0x333333, 0x444444};  // c1..c4
// These must stay equal to the entries of kEdge: the expected tables name colours through them,
// while the code under test receives kEdge.
constexpr Colorref c1 = 0x111111, c2 = 0x222222, c3 = 0x333333, c4 = 0x444444;

// The two states share one point list and differ only in colour, so a row reads as raised colour,
// pressed colour, points.
struct ExpectedLine {
  Colorref raised, pressed;
  std::vector<Point> points;
};

// Runs one style in both states against the same table. Polylines and points are compared by
// index, so their order is part of what is checked, not just the set of lines.
void ExpectFrame(int style, const std::vector<ExpectedLine>& expected) {
  // Square (10, 20, 50, 60): L 10, T 20, R 50, B 60.
  const Rect square{10, 20, 50, 60};
  for (bool raised : {true, false}) {
    SCOPED_TRACE(raised ? "raised" : "pressed");
    const std::vector<FramePolyline> lines =
        launcherlogic::ButtonFramePolylines(style, raised, square, kEdge);
    // Must be fatal, since the loop below indexes expected by the same i. It leaves only this
    // helper, so a wrong count in the raised state also skips the pressed one.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "polyline " << i);
      EXPECT_EQ(lines[i].color, raised ? expected[i].raised : expected[i].pressed);
      // Guards the point loop in the same way: a shorter expected list would otherwise be read
      // past its end.
      ASSERT_EQ(lines[i].points.size(), expected[i].points.size());
      for (std::size_t k = 0; k < lines[i].points.size(); ++k) {
        EXPECT_EQ(lines[i].points[k], expected[i].points[k]) << "point " << k;
      }
    }
  }
}

TEST(ButtonFrame, ColorStyle) {
  // With R 50 and B 60, the outer right and bottom lines sit at 49 and 59, and the inner ones at
  // 48 and 58. Pressing maps c2 to c3, c1 to c4, c3 to c1 and c4 to c2.
  ExpectFrame(BTNEDGE_COLOR, {
                                 {c2, c3, {{49, 20}, {10, 20}, {10, 60}}},
                                 {c1, c4, {{49, 21}, {11, 21}, {11, 59}}},
                                 {c3, c1, {{48, 21}, {48, 58}, {11, 58}}},
                                 {c4, c2, {{49, 20}, {49, 59}, {10, 59}}},
                             });
}

TEST(ButtonFrame, RoundStyleEndsWithTheOutlineWithCutCorners) {
  // Pressing maps c1 to c3 and c2 to c4 here, the reverse of the pairing in the colour style. The
  // last polyline returns to its first point, (11, 20), so the outline is closed.
  ExpectFrame(BTNEDGE_ROUND,
              {
                  {c1, c3, {{47, 21}, {11, 21}, {11, 58}, {12, 58}, {12, 22}, {48, 22}}},
                  {c2, c4, {{47, 20}, {12, 20}, {10, 21}, {10, 58}}},
                  {c3, c1, {{48, 21}, {48, 58}, {11, 58}}},
                  {c4,
                   c2,
                   {{11, 20},
                    {47, 20},
                    {49, 21},
                    {49, 57},
                    {47, 59},
                    {12, 59},
                    {10, 57},
                    {10, 21},
                    {11, 20}}},
              });
}

TEST(ButtonFrame, FolderStyleRaisesTheLeftEightPixelsOfTheTop) {
  // The tab runs along y 20 from x 10 to 18, then steps down to y 21 at x 19. Right of it the top
  // lines lie one pixel lower than in the colour style.
  ExpectFrame(BTNEDGE_FOLDER, {
                                  {c2, c3, {{49, 21}, {19, 21}, {18, 20}, {10, 20}, {10, 60}}},
                                  {c1, c4, {{49, 22}, {19, 22}, {18, 21}, {11, 21}, {11, 59}}},
                                  {c3, c1, {{48, 22}, {48, 58}, {11, 58}}},
                                  {c4, c2, {{49, 21}, {49, 59}, {10, 59}}},
                              });
}

TEST(ButtonFrame, ColorThinStyleUsesTwoColours) {
  // These are the outer two lines of the colour style with the same points and colours; the inner
  // pair is left out, so c1 appears in neither state.
  ExpectFrame(BTNEDGE_COLORTHIN, {
                                     {c2, c3, {{49, 20}, {10, 20}, {10, 60}}},
                                     {c4, c2, {{49, 20}, {49, 59}, {10, 59}}},
                                 });
}

TEST(ButtonFrame, StylesWithoutPolylines) {
  // An empty list does not mean no frame: BTNEDGE_NORMAL has no polylines because its frame is
  // planned as a system edge.
  for (int style : {BTNEDGE_NORMAL, BTNEDGE_NONE, 6, -1, 1000}) {
    EXPECT_TRUE(launcherlogic::ButtonFramePolylines(style, true, Rect{0, 0, 38, 38}, kEdge).empty())
        << style;
  }
}

// Builds a look in which only flatness and style vary; the fill colour and edge colours stay fixed
// so the checks on the planned face can use constants.
ButtonLook Look(bool flat, int edgeType) {
  ButtonLook look;
  look.flat = flat;
  look.color = 0xC0C0C0;
  for (int i = 0; i < 4; ++i) look.edgeColors[i] = kEdge[i];
  look.edgeType = edgeType;
  return look;
}

TEST(ButtonFrame, WhatEachStylePaints) {
  const struct {
    bool flat;
    int edgeType;
    bool fill;
    ButtonFrameKind frame;
  } cases[] = {
      {false, BTNEDGE_NORMAL, true, ButtonFrameKind::SystemEdge},
      {false, BTNEDGE_COLOR, true, ButtonFrameKind::Polylines},
      {false, BTNEDGE_NONE, true, ButtonFrameKind::None},
      {false, BTNEDGE_ROUND, true, ButtonFrameKind::Polylines},
      {false, BTNEDGE_FOLDER, true, ButtonFrameKind::Polylines},
      {false, BTNEDGE_COLORTHIN, true, ButtonFrameKind::Polylines},
      // An unknown style draws no frame but still fills the background.
      {false, 6, true, ButtonFrameKind::None},
      {false, -3, true, ButtonFrameKind::None},
      // A flat button paints only its icon, whatever the style.
      {true, BTNEDGE_NORMAL, false, ButtonFrameKind::None},
      {true, BTNEDGE_ROUND, false, ButtonFrameKind::None},
  };
  for (const auto& c : cases) {
    // Both states share one expected row: apart from the system edge value, nothing checked here
    // may depend on being pressed.
    for (bool raised : {true, false}) {
      SCOPED_TRACE(testing::Message() << "flat " << c.flat << " style " << c.edgeType
                                      << (raised ? " raised" : " pressed"));
      const ButtonFace face =
          launcherlogic::PlanButtonFace(Look(c.flat, c.edgeType), 5, 7, 38, raised);
      EXPECT_EQ(face.fill, c.fill);
      EXPECT_EQ(face.frame, c.frame);
      // The geometry and fill colour are checked for flat buttons too, so the plan must set them
      // even when fill is false.
      EXPECT_EQ(face.square, (Rect{5, 7, 43, 45}));
      // One pixel inside the square on each side: 5 + 1 = 6 and 43 - 1 = 42.
      EXPECT_EQ(face.fillRect, (Rect{6, 8, 42, 44}));
      EXPECT_EQ(face.fillColor, 0xC0C0C0u);
      EXPECT_EQ(face.iconAt, (Point{7, 9}));
      // The icon starts two pixels in and leaves two on the far side: 38 - 4 = 34.
      EXPECT_EQ(face.iconSize, 34);
      if (c.frame == ButtonFrameKind::SystemEdge) {
        EXPECT_EQ(face.systemEdge, raised ? 5 : 10);
      }
      // Checked in both directions, so a flat button with a polyline style must not carry leftover
      // lines.
      EXPECT_EQ(face.polylines.empty(), c.frame != ButtonFrameKind::Polylines);
    }
  }
}

TEST(ButtonFrame, HighlightedStateInvertsInsideTheSquare) {
  // The same rectangle as the fill of a button at this place and size, so inverting leaves the
  // one-pixel border alone.
  EXPECT_EQ(launcherlogic::ButtonInvertRect(5, 7, 38), (Rect{6, 8, 42, 44}));
}

// The target is the size less 4, held to at least 1. Smoothing needs both a size outside 32 to 40
// and the matching flag: 30 shrinks only with shrink set, 44 enlarges only with enlarge set. Size
// 5 still shrinks, as 5 - 4 = 1, while size 4 would leave 0 and gets no smoothing.
TEST(ButtonFrame, IconSizeRules) {
  const struct {
    int size;
    bool shrink, enlarge;
    IconSmoothing smoothing;
    int target;
  } cases[] = {
      {30, true, false, IconSmoothing::Shrink, 26},
      {30, false, true, IconSmoothing::None, 26},
      {31, true, true, IconSmoothing::Shrink, 27},
      {32, true, true, IconSmoothing::None, 28},  // 32 to 40 are never smoothed
      {36, true, true, IconSmoothing::None, 32},
      {40, true, true, IconSmoothing::None, 36},
      {41, true, true, IconSmoothing::Enlarge, 37},
      {44, false, true, IconSmoothing::Enlarge, 40},
      {44, true, false, IconSmoothing::None, 40},
      {20, true, false, IconSmoothing::Shrink, 16},   // the smallest held button size, 16 + 4
      {84, false, true, IconSmoothing::Enlarge, 80},  // the largest, 80 + 4
      // Sizes no held setting gives: no smoothed bitmap and never a zero or negative target.
      {5, true, true, IconSmoothing::Shrink, 1},
      {4, true, true, IconSmoothing::None, 1},
      {0, true, true, IconSmoothing::None, 1},
      {-10, true, true, IconSmoothing::None, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size);
    EXPECT_EQ(launcherlogic::ChooseIconSmoothing(c.size, c.shrink, c.enlarge), c.smoothing);
    EXPECT_EQ(launcherlogic::IconTargetSize(c.size), c.target);
  }
}

}  // namespace
