// What CDirPanel::SetTranslucent asks of the platform's layered windows.
#include "Translucency.h"

#include "SettingClamps.h"

namespace launcherlogic {

LayeredAttributes PlanTranslucency(bool on, const TranslucencySettings& s, bool* translucent) {
  LayeredAttributes a;
  const int opacity = ClampPanelAlpha(s.panelAlpha);
  // 255 skips this block, leaving *translucent as it was.
  if (opacity <= 254) {
    a.flags = kLwaAlpha;
    if (on) {
      a.alpha = opacity;
      if (s.autoAlpha && translucent) *translucent = true;
    } else {
      // Off still sets kLwaAlpha, with alpha 255, so the attributes are applied and replace an
      // earlier lower alpha.
      a.alpha = 255;
      if (translucent) *translucent = false;
    }
  }
  if (s.useColorKey) {
    // Drops the top byte, keeping the 24 colour bits.
    a.key = s.colorKey & 0xFFFFFF;
    a.flags |= kLwaColorKey;
  }
  a.apply = a.flags != 0;
  return a;
}

}  // namespace launcherlogic
