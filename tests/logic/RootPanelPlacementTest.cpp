// Tests of where a root panel or a standalone sub-panel stored off every monitor is moved to.
#include "RootPanelPlacement.h"

#include <gtest/gtest.h>

namespace {

using launcherlogic::MoveInside;
using launcherlogic::Point;
using launcherlogic::Rect;

TEST(RootPanelPlacement, MovedOnlyAsFarAsNeeded) {
  // A work area beside a primary screen, above a task bar.
  const Rect work{1024, 0, 2304, 984};
  const struct {
    const char* what;
    Rect window;
    Point expected;
  } cases[] = {
      {"right and above", {5000, -3000, 5040, -2800}, {2264, 0}},
      {"left and below", {-900, 2000, -860, 2200}, {1024, 784}},
      {"already inside", {1500, 300, 1540, 500}, {1500, 300}},
      {"taller than the work area: the top stays reachable", {1500, -50, 1540, 1950}, {1500, 0}},
      {"wider than the work area: the left stays reachable", {3000, 10, 4400, 50}, {1024, 10}},
      // A standalone sub-panel (a 38 x 76 column) stored left of every monitor.
      {"sub-panel far left", {-1200, 35, -1162, 111}, {1024, 35}},
      {"sub-panel below, wider than tall", {1100, 5000, 1252, 5038}, {1100, 946}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Point corner = MoveInside(c.window, work);
    EXPECT_EQ(c.expected.x, corner.x);
    EXPECT_EQ(c.expected.y, corner.y);
  }
}

}  // namespace
