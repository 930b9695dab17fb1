// The set-up wizard's design-preset pictures, painted by the launcher's own panel painting.
#include "PresetPicture.h"

#include "DesignPreset.h"
#include "PanelSample.h"
#include "Parm.h"

const char* PresetPictureFileName(int preset) {
  switch (preset) {
    case DESIGN_BLUE:
      return "design-blue.bmp";
    case DESIGN_SILVER:
      return "design-silver.bmp";
    case DESIGN_GREEN:
      return "design-green.bmp";
    default:
      return "design-violet.bmp";
  }
}

HBITMAP RenderPresetPicture(int preset, const std::string& programFolder) {
  CParm settings;
  ApplyDesignPreset(settings, preset, programFolder);
  const SIZE size = PanelSampleSize(settings);
  // At its own size the panel fills the picture: the background colour shows nowhere.
  return RenderPanelSample(settings, size.cx, size.cy, RGB(0, 0, 0));
}
