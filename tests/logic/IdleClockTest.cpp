// Tests of the idle clock with an injected tick count: the threshold, once per arming, both
// actions each after its own hide request, the tick counter's wrap, the held idle seconds.
#include "IdleClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using launcherlogic::CIdleClock;
using launcherlogic::IdleRequest;

// Plays scripted timelines against an idle clock and compares what each check returns with an
// exact list of requests. A table holds named scenarios, each a list of steps built by three small
// helpers, and one loop runs them in order on a clock of their own. Time comes only from the
// steps, so nothing really waits. A step depends on those before it, because arming, restarting
// and firing all change what the next check returns.
constexpr IdleRequest kHide = IdleRequest::HideChildPanels;
constexpr IdleRequest kShrink = IdleRequest::ShrinkToCaption;
constexpr IdleRequest kAlpha = IdleRequest::SetTranslucent;
const std::vector<IdleRequest> kNothing;
const std::vector<IdleRequest> kShrinkOnly = {kHide, kShrink};
const std::vector<IdleRequest> kAlphaOnly = {kHide, kAlpha};
// Lists are compared element by element, so order and repeats count: the hide request must appear
// twice, once ahead of each action, and shrinking must come before translucency.
const std::vector<IdleRequest> kBoth = {kHide, kShrink, kHide, kAlpha};

// One step of a scenario: arm (ArmIdle), restart (a rebuilt root panel) or check (IdleCheck).
struct Step {
  enum Kind { Arm, Restart, Check } kind;
  // Unsigned and 32 bits wide, so a later step may carry a smaller number: from 0xFFFFFC00 to
  // 0x00000BA0 is 1024 + 2976 = 4000 ms, exactly a 4-second wait.
  std::uint32_t now;
  bool captionOnly = false;  // Arm, Restart
  bool autoAlpha = false;
  int seconds = 0;  // Check
  std::vector<IdleRequest> expected = {};
};

Step ArmAt(std::uint32_t now, bool captionOnly, bool autoAlpha) {
  return {Step::Arm, now, captionOnly, autoAlpha};
}
// A restart replaces the pending actions, while an arming adds to them. After both are armed at 0,
// a restart at 100 with both flags off leaves nothing to fire; an arming with both off would have
// changed nothing.
Step RestartAt(std::uint32_t now, bool captionOnly, bool autoAlpha) {
  return {Step::Restart, now, captionOnly, autoAlpha};
}
Step CheckAt(std::uint32_t now, int seconds, std::vector<IdleRequest> expected) {
  // Fields are filled by position, so the two flags need placeholders to reach seconds; the loop
  // does not pass them to Check.
  return {Step::Check, now, false, false, seconds, expected};
}

TEST(IdleClock, Scenarios) {
  const struct {
    const char* name;
    // The edge of a wait is probed one millisecond early and then exactly: armed at 1000 with 4
    // seconds, 4999 is 3999 ms later and gives nothing, 5000 fires. For the overflow case, 4294968
    // x 1000 would wrap to 704 ms and fire at 2976, so that check expects nothing.
    std::vector<Step> steps;
  } scenarios[] = {
      {"shrinks at the threshold, once",
       {ArmAt(1000, true, false), CheckAt(4999, 4, kNothing), CheckAt(5000, 4, kShrinkOnly),
        CheckAt(6000, 4, kNothing), CheckAt(100000, 4, kNothing)}},
      {"translucency alone",
       {ArmAt(0, false, true), CheckAt(3999, 4, kNothing), CheckAt(4000, 4, kAlphaOnly),
        CheckAt(9000, 4, kNothing)}},
      {"both in the same run, each after its own hide request",
       {ArmAt(0, true, true), CheckAt(4000, 4, kBoth), CheckAt(8000, 4, kNothing)}},
      {"both settings off: never",
       {ArmAt(0, false, false), CheckAt(4000, 4, kNothing), CheckAt(1000000, 4, kNothing)}},
      {"pointer contact restarts the clock",
       {ArmAt(0, true, false), ArmAt(3000, true, false), CheckAt(5000, 4, kNothing),
        CheckAt(7000, 4, kShrinkOnly)}},
      {"an arming with both settings off does not restart the clock",
       {ArmAt(0, true, false), ArmAt(3000, false, false), CheckAt(4000, 4, kShrinkOnly)}},
      {"armed again after firing: fires again",
       {ArmAt(0, true, false), CheckAt(4000, 4, kShrinkOnly), ArmAt(10000, true, false),
        CheckAt(13999, 4, kNothing), CheckAt(14000, 4, kShrinkOnly)}},
      {"a pending action stays pending when its setting is switched off before the re-arming",
       {ArmAt(0, true, true), ArmAt(2000, false, true), CheckAt(6000, 4, kBoth)}},
      {"a rebuilt root panel drops the pending actions",
       {ArmAt(0, true, true), RestartAt(100, false, false), CheckAt(100000, 4, kNothing)}},
      {"a rebuilt root panel starts a fresh period",
       {ArmAt(0, true, false), RestartAt(3000, true, false), CheckAt(4000, 4, kNothing),
        CheckAt(7000, 4, kShrinkOnly)}},
      {"never armed: nothing", {CheckAt(0, 4, kNothing), CheckAt(0xFFFFFFFFu, 4, kNothing)}},
      {"across the tick counter's wrap",
       {ArmAt(0xFFFFFC00u, true, false), CheckAt(0xFFFFFFFFu, 4, kNothing),
        CheckAt(0x00000B9Fu, 4, kNothing), CheckAt(0x00000BA0u, 4, kShrinkOnly)}},
      {"0 seconds counts as 2",
       {ArmAt(500, true, false), CheckAt(500, 0, kNothing), CheckAt(2499, 0, kNothing),
        CheckAt(2500, 0, kShrinkOnly)}},
      {"negative seconds count as 2",
       {ArmAt(0, false, true), CheckAt(1999, -5, kNothing), CheckAt(2000, -5, kAlphaOnly)}},
      {"the most negative value counts as 2",
       {ArmAt(0, true, false), CheckAt(1999, INT32_MIN, kNothing),
        CheckAt(2000, INT32_MIN, kShrinkOnly)}},
      // The behaviour window stores 2..60, but a hand-edited value is a wait like any other.
      {"1 second (stored by hand) is kept",
       {ArmAt(0, true, false), CheckAt(999, 1, kNothing), CheckAt(1000, 1, kShrinkOnly)}},
      {"60 is kept",
       {ArmAt(0, true, false), CheckAt(59999, 60, kNothing), CheckAt(60000, 60, kShrinkOnly)}},
      {"90 (stored by hand) is kept",
       {ArmAt(0, true, false), CheckAt(60000, 90, kNothing), CheckAt(89999, 90, kNothing),
        CheckAt(90000, 90, kShrinkOnly)}},
      {"the longest wait in 32-bit milliseconds is kept",
       {ArmAt(0, true, false), CheckAt(4294966999u, 4294967, kNothing),
        CheckAt(4294967000u, 4294967, kShrinkOnly)}},
      {"seconds past 32-bit milliseconds count as the longest, without overflow",
       {ArmAt(0, true, false), CheckAt(0x00000BA0u, 4294968, kNothing),
        CheckAt(4294966999u, INT32_MAX, kNothing), CheckAt(4294967000u, INT32_MAX, kShrinkOnly)}},
  };
  for (const auto& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    // A new clock per scenario, so no pending action or start time leaks into the next one.
    CIdleClock clock;
    int index = 0;
    for (const Step& step : scenario.steps) {
      SCOPED_TRACE(testing::Message() << "step " << index++ << " at " << step.now);
      switch (step.kind) {
        case Step::Arm:
          clock.Arm(step.now, step.captionOnly, step.autoAlpha);
          break;
        case Step::Restart:
          clock.Restart(step.now, step.captionOnly, step.autoAlpha);
          break;
        case Step::Check:
          // Check is called once per step because firing uses up the pending actions. A mismatch
          // does not stop the scenario, so later failures in it may only follow from the first.
          EXPECT_EQ(clock.Check(step.now, step.seconds), step.expected);
          break;
      }
    }
  }
}

}  // namespace
