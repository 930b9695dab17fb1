// Tests of the tool tip's size and placement: the clamps at the desktop's right and bottom edges
// and the last position that makes a repeated request do nothing.
#include "TooltipPlacement.h"

#include <gtest/gtest.h>

namespace {

using launcherlogic::CTooltipPlacement;
using launcherlogic::Point;
using launcherlogic::Rect;
using launcherlogic::Size;

const Size kDesktop{1024, 768};

TEST(TooltipPlacement, SizeFromTheMeasuredText) {
  const Size extent = launcherlogic::TooltipExtent(Rect{0, 0, 40, 14});
  EXPECT_EQ(extent, (Size{41, 15}));
  EXPECT_EQ(launcherlogic::TooltipWindowSize(extent), (Size{44, 17}));
}

TEST(TooltipPlacement, Clamps) {
  const Size tip{41, 15};
  const struct {
    const char* name;
    Point requested, placed;
  } cases[] = {
      {"inside", {100, 100}, {100, 100}},
      {"right edge exactly", {983, 100}, {983, 100}},
      {"one beyond the right edge: ends 4 pixels before it", {984, 100}, {979, 100}},
      {"far beyond the right", {5000, 100}, {979, 100}},
      {"bottom edge exactly", {100, 753}, {100, 753}},
      {"beyond the bottom: above the point", {100, 760}, {100, 722}},
      {"corner", {1010, 760}, {979, 722}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(launcherlogic::ClampTooltipPosition(c.requested, tip, kDesktop), c.placed);
  }
}

TEST(TooltipPlacement, ARepeatedPositionShowsNothing) {
  CTooltipPlacement placement;
  const Size tip{41, 15};
  // Before the first showing the last position is (0, 0): a request there does nothing.
  EXPECT_FALSE(placement.NeedsShow({0, 0}));
  EXPECT_TRUE(placement.NeedsShow({100, 100}));
  EXPECT_EQ(placement.Place({100, 100}, tip, kDesktop), (Point{100, 100}));
  EXPECT_FALSE(placement.NeedsShow({100, 100}));
  EXPECT_TRUE(placement.NeedsShow({100, 101}));
  // A moved tip remembers its moved place, so the same request near the edge shows again.
  EXPECT_EQ(placement.Place({1000, 100}, tip, kDesktop), (Point{979, 100}));
  EXPECT_EQ(placement.Last(), (Point{979, 100}));
  EXPECT_TRUE(placement.NeedsShow({1000, 100}));
  // The tip hid itself: (0, 0) again.
  placement.Forget();
  EXPECT_EQ(placement.Last(), (Point{0, 0}));
  EXPECT_FALSE(placement.NeedsShow({0, 0}));
  EXPECT_TRUE(placement.NeedsShow({979, 100}));
}

}  // namespace
