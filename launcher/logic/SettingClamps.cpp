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
int ClampIdleSeconds(int seconds) {
  return HoldToRange(seconds, kIdleSecondsMin, kIdleSecondsMax);
}
int ClampPanelAlpha(int alpha) {
  return HoldToRange(alpha, kPanelAlphaMin, kPanelAlphaMax);
}

}  // namespace launcherlogic
