// Tests of a panel's layout: cells, window size, button places, the caption-only size, the tool-tip
// point, the held settings, and snapping the root panel to the screen edges.
#include "PanelLayout.h"

#include <gtest/gtest.h>

#include "CmdConst.h"

namespace {

using launcherlogic::MakeRootPanelMetrics;
using launcherlogic::MakeSubPanelMetrics;
using launcherlogic::PanelMetrics;
using launcherlogic::Point;
using launcherlogic::Rect;
using launcherlogic::Size;
using launcherlogic::WindowPosRequest;

// Checks a panel's geometry against numbers worked out by hand. Metrics are built first from the
// settings, and the layout functions derive their results from them: a square is the button size
// plus 4, a cell is the square plus its margin on both sides, and the window is the caption plus
// one cell per button. With size 34 and a vertical margin of 2 a cell is 38 x 42, so three buttons
// below a caption of 10 need 10 + 3 x 42 = 136. Snapping takes no metrics and works on plain
// rectangles.
TEST(PanelLayout, RootColumnWithThreeButtons) {
  const PanelMetrics m = MakeRootPanelMetrics(34, 10, 0, 2, DIRECTION_DOWN);
  EXPECT_EQ(m.CellWidth(), 38);
  EXPECT_EQ(m.CellHeight(), 42);
  EXPECT_EQ(m.SquareSize(), 38);
  EXPECT_EQ(launcherlogic::PanelWindowSize(m, 3), (Size{38, 136}));
  EXPECT_EQ(launcherlogic::ButtonPosition(m, 0), (Point{0, 12}));
  EXPECT_EQ(launcherlogic::ButtonPosition(m, 1), (Point{0, 54}));
  EXPECT_EQ(launcherlogic::ButtonRect(m, 2), (Rect{0, 96, 38, 134}));
}

// Left and right share one layout: the caption stays at the left end and button 0 follows it, so
// button 4 starts at 10 + 4 x 38 = 162 in both.
TEST(PanelLayout, RootRowWithFiveButtons) {
  for (int direction : {DIRECTION_RIGHT, DIRECTION_LEFT}) {
    const PanelMetrics m = MakeRootPanelMetrics(34, 10, 0, 0, direction);
    EXPECT_TRUE(m.IsRow());
    EXPECT_EQ(launcherlogic::PanelWindowSize(m, 5), (Size{200, 38}));
    EXPECT_EQ(launcherlogic::ButtonPosition(m, 0), (Point{10, 0}));
    EXPECT_EQ(launcherlogic::ButtonPosition(m, 4), (Point{162, 0}));
  }
}

// Unequal margins show a swapped axis at once. The cell is 38 + 2 x 3 = 44 wide and 38 + 2 x 5 =
// 48 high; button 1 sits one cell along the strip plus its own leading margin, 48 + 5 = 53 in the
// column and 44 + 3 = 47 in the row.
TEST(PanelLayout, MarginsGoAroundEachSquare) {
  const PanelMetrics column = MakeSubPanelMetrics(34, 3, 5, DIRECTION_UP);
  EXPECT_EQ(launcherlogic::PanelWindowSize(column, 2), (Size{44, 96}));
  EXPECT_EQ(launcherlogic::ButtonPosition(column, 1), (Point{3, 53}));
  const PanelMetrics row = MakeSubPanelMetrics(34, 3, 5, DIRECTION_RIGHT);
  EXPECT_EQ(launcherlogic::PanelWindowSize(row, 2), (Size{88, 48}));
  EXPECT_EQ(launcherlogic::ButtonPosition(row, 1), (Point{47, 5}));
}

// Column is the fallback, so a number that matches no direction still gives a usable layout.
TEST(PanelLayout, EveryDirectionButRightAndLeftIsAColumn) {
  for (int direction : {DIRECTION_AUTO, DIRECTION_UP, DIRECTION_DOWN, 5, -1, 99}) {
    EXPECT_FALSE(launcherlogic::IsRowDirection(direction)) << direction;
  }
  EXPECT_TRUE(launcherlogic::IsRowDirection(DIRECTION_RIGHT));
  EXPECT_TRUE(launcherlogic::IsRowDirection(DIRECTION_LEFT));
}

// With no cells only the caption's length is left along the strip, while the size across it stays
// a full cell. A sub-panel has no caption, so its length becomes 0.
TEST(PanelLayout, APanelWithoutButtons) {
  const PanelMetrics rootColumn = MakeRootPanelMetrics(34, 10, 0, 0, DIRECTION_DOWN);
  EXPECT_EQ(launcherlogic::PanelWindowSize(rootColumn, 0), (Size{38, 10}));
  const PanelMetrics subColumn = MakeSubPanelMetrics(34, 0, 0, DIRECTION_DOWN);
  EXPECT_EQ(launcherlogic::PanelWindowSize(subColumn, 0), (Size{38, 0}));
  const PanelMetrics rootRow = MakeRootPanelMetrics(34, 10, 0, 0, DIRECTION_RIGHT);
  EXPECT_EQ(launcherlogic::PanelWindowSize(rootRow, 0), (Size{10, 38}));
  // A negative count is taken as 0; multiplied out it would give a width of 10 - 3 x 38 = -104.
  EXPECT_EQ(launcherlogic::PanelWindowSize(rootRow, -3), (Size{10, 38}));
}

// Sizes from a hand-edited settings file are held to the ranges the design window stores.
TEST(PanelLayout, SettingsAreHeldToTheirRanges) {
  const struct {
    int size, caption, marginX, marginY;
    // The order differs from the inputs: caption comes before size here, after it there. Values
    // are held to 16..80 for the size, 1..50 for the caption and 0..40 for each margin, so 81, 51,
    // 100, 0 becomes size 80, caption 50, margins 40 and 0. The last member is not compared.
    PanelMetrics held;  // caption, size, mx, my
  } cases[] = {
      {34, 10, 0, 0, {10, 34, 0, 0, 0}},    {0, 0, 0, 0, {1, 16, 0, 0, 0}},
      {-40, -1, -5, -9, {1, 16, 0, 0, 0}},  {15, 1, 40, 41, {1, 16, 40, 40, 0}},
      {81, 51, 100, 0, {50, 80, 40, 0, 0}}, {80, 50, 40, 40, {50, 80, 40, 40, 0}},
      {16, 60, 0, 0, {50, 16, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.size << " " << c.caption << " " << c.marginX << " " << c.marginY);
    const PanelMetrics root = MakeRootPanelMetrics(c.size, c.caption, c.marginX, c.marginY, 0);
    EXPECT_EQ(root.captionSize, c.held.captionSize);
    EXPECT_EQ(root.buttonSize, c.held.buttonSize);
    EXPECT_EQ(root.marginX, c.held.marginX);
    EXPECT_EQ(root.marginY, c.held.marginY);
    EXPECT_FALSE(root.IsSubPanel());
    const PanelMetrics sub = MakeSubPanelMetrics(c.size, c.marginX, c.marginY, 0);
    // A root panel's caption is held to at least 1, so it never reaches the 0 that a sub-panel
    // has.
    EXPECT_EQ(sub.captionSize, 0);
    EXPECT_EQ(sub.buttonSize, c.held.buttonSize);
    EXPECT_TRUE(sub.IsSubPanel());
    // Never a window that cannot be seen, nor a zero icon.
    const Size window = launcherlogic::PanelWindowSize(root, 1);
    EXPECT_GT(window.cx, 0);
    EXPECT_GT(window.cy, 0);
    // Taking the 4 extra pixels off the square gives back the button size, whose lower limit is
    // 16.
    EXPECT_GE(root.SquareSize() - 4, 16);
    const Size shrunk = launcherlogic::CaptionOnlySize(root);
    EXPECT_GT(shrunk.cx, 0);
    EXPECT_GT(shrunk.cy, 0);
  }
}

// Shrinking keeps the size across the strip and cuts its length to the caption: 38 + 2 x 2 = 42
// wide for the column, 38 + 2 x 3 = 44 high for the row.
TEST(PanelLayout, ShrunkToTheCaption) {
  EXPECT_EQ(launcherlogic::CaptionOnlySize(MakeRootPanelMetrics(34, 10, 2, 3, DIRECTION_DOWN)),
            (Size{42, 10}));
  EXPECT_EQ(launcherlogic::CaptionOnlySize(MakeRootPanelMetrics(34, 10, 2, 3, DIRECTION_LEFT)),
            (Size{10, 44}));
}

TEST(PanelLayout, CaptionCellIsAcrossTheStrip) {
  EXPECT_EQ(MakeRootPanelMetrics(34, 10, 2, 3, DIRECTION_DOWN).CaptionCellSize(), 42);
  EXPECT_EQ(MakeRootPanelMetrics(34, 10, 2, 3, DIRECTION_RIGHT).CaptionCellSize(), 44);
}

TEST(PanelLayout, ToolTipPointOfAButton) {
  // Deliberately not the size of either panel below: a column's point depends on the left and top
  // edges, a row's on the left and bottom, so each expected value shows which edges were used.
  const Rect window{100, 200, 142, 374};
  // Column: (left + mx, top + caption + (index + 1) x cell height - my) + (6, 12).
  const PanelMetrics column = MakeRootPanelMetrics(34, 10, 2, 3, DIRECTION_DOWN);
  EXPECT_EQ(launcherlogic::TooltipAnchor(column, window, 0), (Point{108, 263}));
  EXPECT_EQ(launcherlogic::TooltipAnchor(column, window, 2), (Point{108, 351}));
  // Row: (left + caption + index x cell width - mx, bottom + my) + (6, 12).
  const PanelMetrics row = MakeRootPanelMetrics(34, 10, 2, 3, DIRECTION_RIGHT);
  EXPECT_EQ(launcherlogic::TooltipAnchor(row, window, 0), (Point{114, 389}));
  EXPECT_EQ(launcherlogic::TooltipAnchor(row, window, 3), (Point{240, 389}));
}

TEST(PanelLayout, SnapToEdge) {
  const Rect desktop{0, 0, 1024, 768};
  // Supplies only its size, and only to a move without one: at x 980 the right edge is 980 + 38 =
  // 1018, 6 short of the desktop's, so x becomes 1024 - 38 = 986. Counting the request's cx of 0
  // would leave it 44 away, too far to snap.
  const Rect current{300, 300, 338, 436};  // 38 x 136
  const struct {
    const char* name;
    WindowPosRequest pos;
    WindowPosRequest snapped;
    // Each axis is decided by itself. A gap under 15 snaps and 15 does not, and an edge beyond the
    // desktop is pulled back from any distance, as -200 is to 0.
    bool changed;
  } cases[] = {
      {"near the left", {10, 300, 38, 136, 0}, {0, 300, 38, 136, 0}, true},
      {"near the top", {300, 14, 38, 136, 0}, {300, 0, 38, 136, 0}, true},
      {"15 away stays", {15, 15, 38, 136, 0}, {15, 15, 38, 136, 0}, false},
      {"off the left", {-200, 300, 38, 136, 0}, {0, 300, 38, 136, 0}, true},
      {"right edge 10 left of the desktop's", {976, 300, 38, 136, 0}, {986, 300, 38, 136, 0}, true},
      {"right edge 15 left of the desktop's stays",
       {971, 300, 38, 136, 0},
       {971, 300, 38, 136, 0},
       false},
      {"bottom", {300, 620, 38, 136, 0}, {300, 632, 38, 136, 0}, true},
      {"corner", {1000, 700, 38, 136, 0}, {986, 632, 38, 136, 0}, true},
      {"middle", {400, 300, 38, 136, 0}, {400, 300, 38, 136, 0}, false},
      // Not a move: nothing is looked at, the fields stay as they are.
      {"no move", {3, 3, 0, 0, 0x0002}, {3, 3, 0, 0, 0x0002}, false},
      {"no move, no size", {3, 3, 0, 0, 0x0003}, {3, 3, 0, 0, 0x0003}, false},
      // A move without size: cx and cy are not meaningful, the window's own size is used.
      {"no size near the right", {980, 300, 0, 0, 0x0001}, {986, 300, 0, 0, 0x0001}, true},
      {"no size near the bottom", {300, 630, 0, 0, 0x0001}, {300, 632, 0, 0, 0x0001}, true},
      {"no size in the middle", {400, 300, 0, 0, 0x0001}, {400, 300, 0, 0, 0x0001}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, because the request is changed in place and the table is const.
    WindowPosRequest pos = c.pos;
    EXPECT_EQ(launcherlogic::SnapToEdge(&pos, current, desktop), c.changed);
    EXPECT_EQ(pos.x, c.snapped.x);
    EXPECT_EQ(pos.y, c.snapped.y);
    // Size and flags must come back as they went in, even where the window's own size was used for
    // the sum.
    EXPECT_EQ(pos.cx, c.snapped.cx);
    EXPECT_EQ(pos.cy, c.snapped.cy);
    EXPECT_EQ(pos.flags, c.snapped.flags);
  }
  EXPECT_FALSE(launcherlogic::SnapToEdge(nullptr, current, desktop));
}

}  // namespace
