// Tests of the hot screen edges: the zone table, point-to-zone over the whole screen, the restore
// request codes and how a shrunk panel reads them.
#include "HotEdges.h"

#include <gtest/gtest.h>

namespace {

using launcherlogic::BuildHotZones;
using launcherlogic::HotZoneHits;
using launcherlogic::HotZones;
using launcherlogic::Point;
using launcherlogic::Rect;
using launcherlogic::RestoreAction;

constexpr int kCx = 1024;
constexpr int kCy = 768;

std::array<bool, launcherlogic::kHotZoneCount> Only(int slot) {
  std::array<bool, launcherlogic::kHotZoneCount> on{};
  on[slot] = true;
  return on;
}

const std::array<bool, launcherlogic::kHotZoneCount> kAllOn = {true, true, true, true,
                                                               true, true, true, true};

TEST(HotEdges, ZonesAreTwoPixelsDeepAtLeftAndTopAndFourAtRightAndBottom) {
  const HotZones zones = BuildHotZones(kCx, kCy, kAllOn);
  const Rect expected[8] = {
      {0, 0, 2, 2},         {2, 0, 1020, 2},  {1020, 0, 1024, 2},  {0, 2, 2, 764},
      {1020, 2, 1024, 764}, {0, 764, 2, 768}, {2, 764, 1020, 768}, {1020, 764, 1024, 768},
  };
  for (int slot = 0; slot < 8; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(zones[slot], expected[slot]);
  }
}

TEST(HotEdges, ASlotThatIsOffIsEmptyAndTheOthersKeepTheirPlace) {
  for (int slot = 0; slot < 8; ++slot) {
    SCOPED_TRACE(slot);
    const HotZones zones = BuildHotZones(kCx, kCy, Only(slot));
    const HotZones all = BuildHotZones(kCx, kCy, kAllOn);
    for (int other = 0; other < 8; ++other) {
      EXPECT_EQ(zones[other], other == slot ? all[slot] : Rect{}) << "slot " << other;
    }
  }
}

TEST(HotEdges, PointToZone) {
  const struct {
    std::array<bool, launcherlogic::kHotZoneCount> on;
    Point p;
    unsigned hits;
  } cases[] = {
      {kAllOn, {1, 1}, 1u << 0},
      {kAllOn, {kCx - 1, kCy - 1}, 1u << 7},
      {Only(1), {2, 1}, 1u << 1},
      {Only(0), {2, 1}, 0},  // the corner ends at x = 2
      {kAllOn, {kCx - 5, 1}, 1u << 1},
      {kAllOn, {kCx - 4, 1}, 1u << 2},
      {kAllOn, {1, kCy - 5}, 1u << 3},
      {kAllOn, {kCx - 4, 100}, 1u << 4},
      {kAllOn, {kCx - 5, 100}, 0},  // 4 pixels deep at the right: x = cx - 5 is outside
      {kAllOn, {0, kCy - 4}, 1u << 5},
      {kAllOn, {500, kCy - 4}, 1u << 6},
      {kAllOn, {500, kCy - 5}, 0},
      {kAllOn, {2, 2}, 0},
      {kAllOn, {kCx, 0}, 0},  // right and bottom lie outside, as in PtInRect
      {kAllOn, {-1, 0}, 0},
      {Only(7), {1, 1}, 0},
      {{}, {1, 1}, 0},  // no zone on: nothing at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.p.x << ", " << c.p.y << ")");
    EXPECT_EQ(HotZoneHits(BuildHotZones(kCx, kCy, c.on), c.p), c.hits);
  }
}

// Every pixel of the screen's border band lies in exactly one zone, and no pixel inside does.
TEST(HotEdges, ZonesCoverTheBorderBandWithoutOverlap) {
  const HotZones zones = BuildHotZones(kCx, kCy, kAllOn);
  for (int y = 0; y < kCy; ++y) {
    for (int x = 0; x < kCx; ++x) {
      const unsigned hits = HotZoneHits(zones, {x, y});
      const bool border = x < 2 || y < 2 || x >= kCx - 4 || y >= kCy - 4;
      const bool exactlyOne = hits != 0 && (hits & (hits - 1)) == 0;
      if (border != exactlyOne || (!border && hits != 0)) {
        FAIL() << "(" << x << ", " << y << ") hits " << hits;
      }
    }
  }
}

TEST(HotEdges, RestoreRequestCodes) {
  const struct {
    bool moveCursor, movePanel;
    int code;
  } cases[] = {
      {false, false, 0},
      {true, false, 5258},
      {false, true, 5267},
      {true, true, 5275},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(launcherlogic::HotEdgeRequestCode(c.moveCursor, c.movePanel), c.code)
        << c.moveCursor << c.movePanel;
  }
}

TEST(HotEdges, AShrunkPanelReadsTheRequest) {
  const struct {
    bool fromPlatform;
    unsigned lowWord;
    RestoreAction action;
  } cases[] = {
      {false, 0, RestoreAction::InPlace},
      {false, 5258, RestoreAction::MoveCursorToPanel},
      {false, 5267, RestoreAction::MovePanelToCursor},
      {false, 5275, RestoreAction::InPlace},  // both settings on: in place, the pointer stays
      {false, 1, RestoreAction::InPlace},
      // The platform's own WM_SETCURSOR (wParam the window): in place whatever lParam holds.
      {true, 5258, RestoreAction::InPlace},
      {true, 5267, RestoreAction::InPlace},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(launcherlogic::RestoreActionFor(c.fromPlatform, c.lowWord), c.action)
        << c.fromPlatform << " " << c.lowWord;
  }
}

}  // namespace
