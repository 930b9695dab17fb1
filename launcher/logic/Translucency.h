// What CDirPanel::SetTranslucent asks of the platform's layered windows, from the opacity and
// colour-key settings.
#pragma once

#include "Geometry.h"

namespace launcherlogic {

// The platform's LWA_COLORKEY and LWA_ALPHA flags of SetLayeredWindowAttributes.
constexpr unsigned kLwaColorKey = 0x1;
constexpr unsigned kLwaAlpha = 0x2;

// The settings SetTranslucent reads, as stored.
struct TranslucencySettings {
  int panelAlpha = 255;      // IDS_SPANELALPHA
  bool autoAlpha = false;    // IDS_SAUTOALPHA
  bool useColorKey = false;  // IDS_SCOLORKEYFLG
  Colorref colorKey = 0;     // IDS_SCOLORKEY
};

struct LayeredAttributes {
  bool apply = false;  // false: nothing at all is done, the window is not made layered
  unsigned flags = 0;  // kLwaAlpha and/or kLwaColorKey
  int alpha = 0;       // 0..255
  Colorref key = 0;
};

// SetTranslucent(on) of a panel whose translucent flag is *translucent (updated here). The opacity
// is held to 10..255 first. Below 255: flags get kLwaAlpha; on gives alpha = the opacity and sets
// the flag when autoAlpha is on (else leaves it); off gives alpha 255 and clears the flag. With the
// colour key on, key = the key colour (as a 24-bit colour) and flags get kLwaColorKey. With no
// flag the answer is "do nothing"; otherwise the window gets WS_EX_LAYERED and these attributes.
LayeredAttributes PlanTranslucency(bool on, const TranslucencySettings& settings,
                                   bool* translucent);

}  // namespace launcherlogic
