// Tests of a panel's painting geometry: frames, caption strip, tiled background, the opening
// animation's steps, revealed part and sliding buttons, and the growing background's colour.
#include "PanelPaint.h"

#include <gtest/gtest.h>

#include <vector>

#include "CmdConst.h"

namespace {

using launcherlogic::AnimationTick;
using launcherlogic::MakeRootPanelMetrics;
using launcherlogic::PanelFrameKind;
using launcherlogic::Point;
using launcherlogic::Rect;

// Checks the calculations behind painting a panel, without drawing anything. The still picture
// comes from a frame setting and a client area split into caption strip and tiled background. The
// opening animation is driven by a step that counts down from 8 to 1: the same step sets how much
// of the panel is revealed and how far each button is still shifted, so both reach their final
// place at step 1. Expected values are written out as rectangles, points and colours, with cut
// tiles and rounding included.
TEST(PanelPaint, PanelFrames) {
  const struct {
    int setting;
    PanelFrameKind kind;
    // Carries a value only for a system edge and is 0 for the other kinds. A setting outside the
    // known ones gives no frame.
    int edge;
  } cases[] = {
      {PANELEDGE_RAISED, PanelFrameKind::SystemEdge, 5},
      {PANELEDGE_SUNKEN, PanelFrameKind::SystemEdge, 9},
      {PANELEDGE_BLACK, PanelFrameKind::BlackFrame, 0},
      {PANELEDGE_NONE, PanelFrameKind::None, 0},
      {4, PanelFrameKind::None, 0},
      {-1, PanelFrameKind::None, 0},
  };
  for (const auto& c : cases) {
    const launcherlogic::PanelFrame frame = launcherlogic::PanelFrameFor(c.setting);
    EXPECT_EQ(frame.kind, c.kind) << c.setting;
    EXPECT_EQ(frame.edge, c.edge) << c.setting;
  }
}

// Strip and background divide the client area without gap or overlap: a row is cut at the left, a
// column at the top. The cut is measured from the client's own corner, so a caption of 7 in an
// area starting at y 20 ends at 27, not at 7.
TEST(PanelPaint, CaptionStripAndBackground) {
  const struct {
    const char* name;
    int direction, caption;
    Rect client, strip, inner;
  } cases[] = {
      // A row root panel, caption 10, size 34, margins 0: a 10 x 38 strip at the left edge.
      {"row", DIRECTION_RIGHT, 10, {0, 0, 200, 38}, {0, 0, 10, 38}, {10, 0, 200, 38}},
      {"column", DIRECTION_DOWN, 10, {0, 0, 38, 124}, {0, 0, 38, 10}, {0, 10, 38, 124}},
      // The design preview paints its sample panel at (15, 20).
      {"column elsewhere",
       DIRECTION_AUTO,
       7,
       {15, 20, 53, 141},
       {15, 20, 53, 27},
       {15, 27, 53, 141}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto m = MakeRootPanelMetrics(34, c.caption, 0, 0, c.direction);
    EXPECT_EQ(launcherlogic::CaptionStrip(m, c.client), c.strip);
    EXPECT_EQ(launcherlogic::BackgroundInner(m, c.client), c.inner);
  }
  // A sub-panel has no strip: the background is the whole client area.
  const auto sub = launcherlogic::MakeSubPanelMetrics(34, 0, 0, DIRECTION_DOWN);
  EXPECT_EQ(launcherlogic::BackgroundInner(sub, Rect{0, 0, 38, 76}), (Rect{0, 0, 38, 76}));
  // A column's strip lies across the top, so a caption of 0 shows as zero height; its width is not
  // checked.
  EXPECT_EQ(launcherlogic::CaptionStrip(sub, Rect{0, 0, 38, 76}).Height(), 0);
}

// Keeps the rectangles in the order of the calls, so the tests can check the order and the number
// of tiles as well as their places.
std::vector<Rect> Tiles(const Rect& inner, int w, int h) {
  std::vector<Rect> tiles;
  launcherlogic::ForEachPanelTile(inner, w, h, [&tiles](const Rect& r) { tiles.push_back(r); });
  return tiles;
}

TEST(PanelPaint, PanelBitmapIsTiledColumnsOuterAndCutAtTheEdges) {
  // 16 x 16 over 38 x 100 below a 10-pixel caption: 3 columns (16, 16, 6) of 7 rows (last 4 high).
  const std::vector<Rect> tiles = Tiles(Rect{0, 10, 38, 110}, 16, 16);
  // Has to stop the test on a mismatch, since the fixed indexes below would read past the end of a
  // shorter list. With 7 rows per column, tile 7 starts the second column and tile 14 the third.
  ASSERT_EQ(tiles.size(), 21u);
  EXPECT_EQ(tiles[0], (Rect{0, 10, 16, 26}));
  EXPECT_EQ(tiles[1], (Rect{0, 26, 16, 42}));
  EXPECT_EQ(tiles[6], (Rect{0, 106, 16, 110}));
  EXPECT_EQ(tiles[7], (Rect{16, 10, 32, 26}));
  EXPECT_EQ(tiles[14], (Rect{32, 10, 38, 26}));
  EXPECT_EQ(tiles[20], (Rect{32, 106, 38, 110}));
  // A bitmap without a positive width and height gives no tiles; stepping by 0 would never get
  // across the area.
  EXPECT_EQ(Tiles(Rect{0, 0, 38, 100}, 0, 16).size(), 0u);
  EXPECT_EQ(Tiles(Rect{0, 0, 38, 100}, 16, -1).size(), 0u);
  EXPECT_EQ(Tiles(Rect{0, 0, 0, 100}, 16, 16).size(), 0u);
  // A bitmap larger than the area gives one tile, cut to the area.
  EXPECT_EQ(Tiles(Rect{0, 0, 38, 100}, 500, 500), (std::vector<Rect>{{0, 0, 38, 100}}));
}

TEST(PanelPaint, AnimationRunsSevenTicksFromStepEight) {
  std::vector<int> steps;
  int step = launcherlogic::kAnimationFirstStep;
  // The limit of 20 ends the loop even if no tick ever reports the finish; the list of steps would
  // then fail the comparison.
  for (int tick = 0; tick < 20; ++tick) {
    const AnimationTick next = launcherlogic::NextAnimationStep(step);
    steps.push_back(next.step);
    step = next.step;
    if (next.finished) break;
  }
  EXPECT_EQ(steps, (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));
}

TEST(PanelPaint, AStrayTickEndsTheAnimation) {
  // A step outside 2..8 has no next step to count down to, so it goes straight to 1 and finishes.
  for (int step : {launcherlogic::kAnimationNoStep, 1, 0, -4, 9}) {
    const AnimationTick next = launcherlogic::NextAnimationStep(step);
    EXPECT_EQ(next.step, 1) << step;
    EXPECT_TRUE(next.finished) << step;
  }
  EXPECT_FALSE(launcherlogic::NextAnimationStep(3).finished);
  EXPECT_TRUE(launcherlogic::NextAnimationStep(2).finished);
}

// At step s, (9 - s) eighths are shown, growing from the edge the panel opens from. For 114 pixels
// downward, step 5 shows 4/8 = 57 and step 2 shows 7/8 = 99.75, cut to 99. Upward it is the top
// edge that is rounded: at step 8 it lies at 99, which leaves 15 rows where downward shows 14.
TEST(PanelPaint, RevealedPart) {
  const Rect column{0, 0, 38, 114};
  const Rect row{0, 0, 200, 38};
  const struct {
    int direction, step;
    Rect client, revealed;
  } cases[] = {
      {DIRECTION_DOWN, 8, column, {0, 0, 38, 14}},
      {DIRECTION_DOWN, 5, column, {0, 0, 38, 57}},
      {DIRECTION_DOWN, 2, column, {0, 0, 38, 99}},
      {DIRECTION_DOWN, 1, column, {0, 0, 38, 114}},
      {DIRECTION_AUTO, 8, column, {0, 0, 38, 14}},
      {7, 8, column, {0, 0, 38, 14}},  // an unknown direction grows downward
      {DIRECTION_UP, 8, column, {0, 99, 38, 114}},
      {DIRECTION_UP, 2, column, {0, 14, 38, 114}},
      {DIRECTION_RIGHT, 8, row, {0, 0, 25, 38}},
      {DIRECTION_RIGHT, 5, row, {0, 0, 100, 38}},
      {DIRECTION_LEFT, 8, row, {175, 0, 200, 38}},
      {DIRECTION_LEFT, 1, row, {0, 0, 200, 38}},
      // The step is held to 1..8: 999 (no animation) shows the first eighth, not garbage.
      {DIRECTION_DOWN, 999, column, {0, 0, 38, 14}},
      // Rounding is downward also for a rectangle above the origin.
      {DIRECTION_UP, 8, Rect{0, -10, 38, 5}, {0, -5, 38, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << " step " << c.step);
    EXPECT_EQ(launcherlogic::RevealedRect(c.direction, c.client, c.step), c.revealed);
  }
}

// The shift is (s - 1) eighths of the distance from the opening edge to the button's far side,
// with the fraction dropped. Downward at step 8 a button ending at 76 moves by 76 x 7/8 = 66.5, so
// -66. To the left the distance is 200 - 10 = 190, which gives 166 at step 8 and 23 at step 2.
TEST(PanelPaint, SlidingButtons) {
  const Rect column{0, 0, 38, 114};
  const Rect row{0, 0, 200, 38};
  const struct {
    int direction, step;
    Rect client, square;
    Point shift;
  } cases[] = {
      {DIRECTION_DOWN, 8, column, {0, 38, 38, 76}, {0, -66}},
      {DIRECTION_DOWN, 5, column, {0, 38, 38, 76}, {0, -38}},
      {DIRECTION_DOWN, 1, column, {0, 38, 38, 76}, {0, 0}},
      {DIRECTION_AUTO, 8, column, {0, 0, 38, 38}, {0, -33}},
      {DIRECTION_UP, 8, column, {0, 38, 38, 76}, {0, 66}},
      {DIRECTION_RIGHT, 8, row, {38, 0, 76, 38}, {-66, 0}},
      {DIRECTION_LEFT, 8, row, {10, 0, 48, 38}, {166, 0}},
      {DIRECTION_LEFT, 2, row, {10, 0, 48, 38}, {23, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << " step " << c.step);
    EXPECT_EQ(launcherlogic::ButtonSlide(c.direction, c.client, c.square, c.step), c.shift);
  }
}

// Both colours are cut to 24 bits before they are compared. Otherwise 0x01123456 would seem to
// differ from the key 0x123456 and then turn into it once the top byte is dropped.
TEST(PanelPaint, GrowingBackgroundNeverTakesTheKeyColour) {
  const struct {
    launcherlogic::Colorref panel, key, growing;
  } cases[] = {
      {0xC08000, 0x0000FF, 0xC08000},
      {0x0000FF, 0x0000FF, 0x000100},  // plus one, as a number
      {0x123456, 0x123456, 0x123457},
      {0xFFFFFF, 0xFFFFFF, 0xFFFFFE},  // plus one would leave 24 bits
      {0xFFFFFF, 0x000000, 0xFFFFFF},
      {0x01123456, 0x123456, 0x123457},  // taken as 24-bit colours
  };
  for (const auto& c : cases) {
    const auto growing = launcherlogic::GrowingBackgroundColor(c.panel, c.key);
    EXPECT_EQ(growing, c.growing) << std::hex << c.panel << " " << c.key;
    EXPECT_EQ(growing & 0xFF000000u, 0u);
    // The key is masked here too, so that a top byte in it could not make equal colours look
    // different.
    EXPECT_NE(growing, c.key & 0xFFFFFFu);
  }
}

}  // namespace
