// Ranges of the settings that size or time the panels.
#include "SettingClamps.h"

namespace launcherlogic {

int HoldToRange(int value, int low, int high) {
  return value < low ? low : (value > high ? high : value);
}

int ClampButtonSize(int size) {
  return HoldToRange(size, kButtonSizeMin, kButtonSizeMax);
}
int ClampPanelMargin(int margin) {
  return HoldToRange(margin, kPanelMarginMin, kPanelMarginMax);
}
int ClampCaptionSize(int size) {
  return HoldToRange(size, kCaptionSizeMin, kCaptionSizeMax);
}
std::uint32_t IdleWaitMilliseconds(int seconds) {
  // UINT32_MAX / 1000 is 4294967, the most whole seconds whose milliseconds (4294967000) still fit
  // in 32 bits.
  constexpr std::uint32_t kLongest = UINT32_MAX / 1000;
  if (seconds <= 0) return 1000u * kIdleSecondsMin;
  // Zero and negative values have returned by now, so the cast to unsigned keeps the number as it
  // is: 90 gives 90000 milliseconds.
  const std::uint32_t held = static_cast<std::uint32_t>(seconds) > kLongest
                                 ? kLongest
                                 : static_cast<std::uint32_t>(seconds);
  return 1000u * held;
}
int ClampPanelAlpha(int alpha) {
  return HoldToRange(alpha, kPanelAlphaMin, kPanelAlphaMax);
}

}  // namespace launcherlogic
