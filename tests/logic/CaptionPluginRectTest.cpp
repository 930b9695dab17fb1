// Tests of the caption plug-in's rectangle for every direction and both frame settings.
#include "CaptionPluginRect.h"

#include <gtest/gtest.h>

#include "CmdConst.h"

namespace {

using launcherlogic::Rect;

TEST(CaptionPluginRect, EveryDirectionAndEdgeSetting) {
  // Column: cell = cell width 38; row: cell = cell height 38; caption size 10.
  const Rect columnInset{2, 2, 36, 10}, columnFull{0, 0, 38, 10};
  const Rect rowInset{2, 2, 10, 36}, rowFull{0, 0, 10, 38};
  const struct {
    int edge1, edge2;
    bool inset;
  } edges[] = {
      {0, 1, true},                 // the defaults
      {0, 0, false}, {3, 0, true},  // "no frame" still insets: the values are tested as numbers
      {3, 1, true},  {1, 0, true}, {2, 5, true}, {0, -1, true},
  };
  const struct {
    int direction;
    bool row;
  } directions[] = {
      {DIRECTION_AUTO, false}, {DIRECTION_UP, false},  {DIRECTION_DOWN, false},
      {DIRECTION_RIGHT, true}, {DIRECTION_LEFT, true}, {9, false},
  };
  for (const auto& d : directions) {
    for (const auto& e : edges) {
      SCOPED_TRACE(testing::Message()
                   << "direction " << d.direction << " edges " << e.edge1 << "," << e.edge2);
      const Rect expected =
          d.row ? (e.inset ? rowInset : rowFull) : (e.inset ? columnInset : columnFull);
      EXPECT_EQ(launcherlogic::CaptionPluginRect(d.direction, 10, 38, e.edge1, e.edge2), expected);
    }
  }
}

TEST(CaptionPluginRect, RowWithDifferentCellWidthAndHeight) {
  // A row root panel with caption size 10, cell width 42 and cell height 38: the row's cell across
  // the strip is its height.
  EXPECT_EQ(launcherlogic::CaptionPluginRect(DIRECTION_RIGHT, 10, 38, 0, 0), (Rect{0, 0, 10, 38}));
  EXPECT_EQ(launcherlogic::CaptionPluginRect(DIRECTION_DOWN, 12, 42, 0, 1), (Rect{2, 2, 40, 12}));
}

}  // namespace
