// Tests of where a linked sub-panel opens beside its button, for every direction beside a column
// and below a row, and the clamps that keep it on the desktop.
#include "SubPanelPlacement.h"

#include <gtest/gtest.h>

#include "CmdConst.h"

namespace {

using launcherlogic::MakeRootPanelMetrics;
using launcherlogic::MakeSubPanelMetrics;
using launcherlogic::PanelMetrics;
using launcherlogic::Point;
using launcherlogic::Rect;

const Rect kDesktop{0, 0, 1024, 768};

struct Case {
  const char* name;
  PanelMetrics panel;
  Rect window;
  int index;
  int subDirection;
  int subCount;
  Point expected;
  int subSize = 34;
  int marginX = 0, marginY = 0;
};

void Check(const Case& c) {
  SCOPED_TRACE(c.name);
  const PanelMetrics sub = MakeSubPanelMetrics(c.subSize, c.marginX, c.marginY, c.subDirection);
  EXPECT_EQ(launcherlogic::SubPanelPosition(c.panel, c.window, c.index, sub, c.subCount, kDesktop),
            c.expected);
}

// Root column at (100, 100), caption 10, size 34 for both, margins 0: 38 x 124 with 3 buttons.
const PanelMetrics kColumn = MakeRootPanelMetrics(34, 10, 0, 0, DIRECTION_DOWN);
const Rect kColumnAt100{100, 100, 138, 224};

TEST(SubPanelPlacement, BesideAColumn) {
  const Case cases[] = {
      {"down", kColumn, kColumnAt100, 1, DIRECTION_DOWN, 3, {133, 148}},
      {"up ends level with the bottom of the cell",
       kColumn,
       kColumnAt100,
       1,
       DIRECTION_UP,
       3,
       {133, 72}},
      {"right opens like down", kColumn, kColumnAt100, 1, DIRECTION_RIGHT, 3, {133, 148}},
      {"left",
       MakeRootPanelMetrics(34, 10, 0, 0, DIRECTION_DOWN),
       Rect{500, 100, 538, 224},
       0,
       DIRECTION_LEFT,
       3,
       {391, 110}},
      {"auto on the right half opens to the left",
       kColumn,
       Rect{900, 100, 938, 224},
       1,
       DIRECTION_AUTO,
       3,
       {867, 148}},
      {"auto on the left half opens to the right",
       kColumn,
       Rect{400, 100, 438, 224},
       1,
       DIRECTION_AUTO,
       3,
       {433, 148}},
      {"auto exactly at the middle opens to the right",
       kColumn,
       Rect{512, 100, 550, 224},
       0,
       DIRECTION_AUTO,
       3,
       {545, 110}},
      {"an unknown direction is auto", kColumn, Rect{900, 100, 938, 224}, 1, 17, 3, {867, 148}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(SubPanelPlacement, MarginsAndTheOverlap) {
  // Margins 2 and 3: cells 42 x 44; the sub-panel overlaps the column by mx + 5.
  const PanelMetrics column = MakeRootPanelMetrics(34, 10, 2, 3, DIRECTION_DOWN);
  const Case cases[] = {
      {"down", column, Rect{100, 100, 142, 242}, 2, DIRECTION_DOWN, 2, {135, 198}, 34, 2, 3},
      {"up", column, Rect{100, 100, 142, 242}, 2, DIRECTION_UP, 2, {135, 154}, 34, 2, 3},
      {"left", column, Rect{500, 100, 542, 242}, 0, DIRECTION_LEFT, 2, {423, 110}, 34, 2, 3},
      {"auto to the left",
       column,
       Rect{800, 100, 842, 242},
       0,
       DIRECTION_AUTO,
       2,
       {765, 110},
       34,
       2,
       3},
  };
  for (const Case& c : cases) Check(c);
}

TEST(SubPanelPlacement, BelowARow) {
  // Root row at (100, 100), caption 10, size 34, margins 0: 200 x 38 with 5 buttons.
  const PanelMetrics row = MakeRootPanelMetrics(34, 10, 0, 0, DIRECTION_RIGHT);
  const Rect at100{100, 100, 300, 138};
  const Case cases[] = {
      {"down", row, at100, 2, DIRECTION_DOWN, 3, {186, 133}},
      {"right", row, at100, 2, DIRECTION_RIGHT, 3, {186, 133}},
      {"auto", row, at100, 2, DIRECTION_AUTO, 3, {186, 133}},
      {"left ends level with the button's cell", row, at100, 3, DIRECTION_LEFT, 3, {148, 133}},
      {"up", row, Rect{100, 300, 300, 338}, 2, DIRECTION_UP, 3, {186, 201}},
  };
  for (const Case& c : cases) Check(c);
}

// Below a row, up and left use the opening panel's own cell and caption, also where its button
// size differs from the sub-panels'.
TEST(SubPanelPlacement, RowUpAndLeftUseThePanelsOwnCell) {
  const PanelMetrics row = MakeRootPanelMetrics(50, 10, 0, 0, DIRECTION_RIGHT);  // cells 54 x 54
  const Rect window{100, 400, 380, 454};
  const Case cases[] = {
      {"up", row, window, 1, DIRECTION_UP, 2, {164, 307}, 20},
      {"left", row, window, 3, DIRECTION_LEFT, 2, {218, 449}, 20},
  };
  for (const Case& c : cases) Check(c);
}

TEST(SubPanelPlacement, HeldOnTheDesktop) {
  const Case cases[] = {
      // Ten buttons in a row beside a column at the right edge: pushed left until the row's right
      // end meets the desktop's.
      {"right edge", kColumn, Rect{980, 100, 1018, 224}, 0, DIRECTION_RIGHT, 10, {644, 110}},
      // Thirty would need more than the desktop: never a negative x.
      {"wider than the desktop",
       kColumn,
       Rect{980, 100, 1018, 224},
       0,
       DIRECTION_RIGHT,
       30,
       {0, 110}},
      {"bottom edge", kColumn, Rect{100, 600, 138, 724}, 2, DIRECTION_DOWN, 5, {133, 578}},
      {"taller than the desktop",
       kColumn,
       Rect{100, 600, 138, 724},
       2,
       DIRECTION_DOWN,
       30,
       {133, 0}},
      {"up above the top", kColumn, Rect{100, 10, 138, 134}, 0, DIRECTION_UP, 5, {133, 0}},
      {"left beyond the left edge", kColumn, kColumnAt100, 0, DIRECTION_LEFT, 3, {0, 110}},
      {"row up above the top",
       MakeRootPanelMetrics(34, 10, 0, 0, DIRECTION_RIGHT),
       Rect{100, 100, 300, 138},
       2,
       DIRECTION_UP,
       4,
       {186, 0}},
      {"row left beyond the left edge",
       MakeRootPanelMetrics(34, 10, 0, 0, DIRECTION_RIGHT),
       Rect{0, 100, 200, 138},
       0,
       DIRECTION_LEFT,
       3,
       {0, 133}},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace
