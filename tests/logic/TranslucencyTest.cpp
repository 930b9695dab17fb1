// Tests of what SetTranslucent asks of the layered window for the opacity and colour-key settings.
#include "Translucency.h"

#include <gtest/gtest.h>

namespace {

using launcherlogic::LayeredAttributes;
using launcherlogic::TranslucencySettings;

// Each row gives the switch direction, the settings and the flag as it stood before, and expects
// both the attributes to apply and the flag afterwards. Switching off does not remove the
// attributes: it applies alpha 255 and keeps any colour key, as in "both, off".
TEST(Translucency, Plans) {
  const struct {
    const char* name;
    TranslucencySettings settings;  // alpha, autoAlpha, useColorKey, colorKey
    bool on;
    // The flag is read and written through a pointer. It follows the switch only when idle
    // translucency is set and the opacity is below 255; otherwise it keeps its earlier value.
    bool flagBefore;
    // The flags are the Windows layered-window bits: 1 for the colour key, 2 for alpha, 3 for
    // both.
    LayeredAttributes expected;  // apply, flags, alpha, key
    bool flagAfter;
  } cases[] = {
      {"opaque, no key: nothing",
       {255, true, false, 0x0000FF},
       true,
       false,
       {false, 0, 0, 0},
       false},
      {"opaque, no key, off: nothing", {255, true, false, 0}, false, true, {false, 0, 0, 0}, true},
      {"translucent, on", {200, true, false, 0}, true, false, {true, 2, 200, 0}, true},
      {"translucent, off", {200, true, false, 0}, false, true, {true, 2, 255, 0}, false},
      {"without idle translucency the flag stays",
       {200, false, false, 0},
       true,
       false,
       {true, 2, 200, 0},
       false},
      {"254 is still translucent", {254, true, false, 0}, true, false, {true, 2, 254, 0}, true},
      {"colour key alone", {255, true, true, 0x0000FF}, true, false, {true, 1, 0, 0x0000FF}, false},
      {"both", {128, true, true, 0x00FF00}, true, false, {true, 3, 128, 0x00FF00}, true},
      {"both, off", {128, true, true, 0x00FF00}, false, true, {true, 3, 255, 0x00FF00}, false},
      // Hand-edited opacities: a panel that cannot be seen or clicked is never made.
      {"0 counts as 10", {0, true, false, 0}, true, false, {true, 2, 10, 0}, true},
      {"negative counts as 10", {-5, true, false, 0}, true, false, {true, 2, 10, 0}, true},
      {"above 255 counts as 255", {300, true, false, 0}, true, false, {false, 0, 0, 0}, false},
      {"the key is a 24-bit colour",
       {255, false, true, static_cast<launcherlogic::Colorref>(-1)},
       true,
       false,
       {true, 1, 0, 0xFFFFFF},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool flag = c.flagBefore;
    // Opacity is held to its range before the opaque check, so 300 becomes 255 and, without a key,
    // nothing is applied.
    const LayeredAttributes a = launcherlogic::PlanTranslucency(c.on, c.settings, &flag);
    EXPECT_EQ(a.apply, c.expected.apply);
    // These fields are compared even when apply is false, so an empty plan must have them all
    // zero.
    EXPECT_EQ(a.flags, c.expected.flags);
    EXPECT_EQ(a.alpha, c.expected.alpha);
    EXPECT_EQ(a.key, c.expected.key);
    EXPECT_EQ(flag, c.flagAfter);
  }
}

}  // namespace
