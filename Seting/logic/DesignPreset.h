// The four looks the set-up wizard offers, as the settings each one changes.
#pragma once

#include <string>
#include <vector>

// Index of a preset: the design page's selection.
enum DesignPreset {
  DESIGN_BLUE = 0,
  DESIGN_SILVER = 1,
  DESIGN_GREEN = 2,
  DESIGN_VIOLET = 3,
};

constexpr int kDesignPresetCount = 4;

// One setting a preset changes: an integer, or (isText) a text.
struct DesignSetting {
  int id;
  bool isText;
  int number;
  std::string text;
};

// The settings `preset` changes, in the order they are set. Every other setting keeps the value
// it was loaded with. A number outside 0 to 2 is the violet preset. The blue preset's caption
// bitmap is "sample4.bmp" in `programFolder` (which ends in a backslash), whether or not the
// file is there.
std::vector<DesignSetting> DesignPresetSettings(int preset, const std::string& programFolder);

// Sets the preset's settings on any object with SetParmInt(int, int) and
// SetParmString(int, std::string), as CParm has.
template <class Settings>
void ApplyDesignPreset(Settings& settings, int preset, const std::string& programFolder) {
  for (const DesignSetting& setting : DesignPresetSettings(preset, programFolder)) {
    if (setting.isText) {
      settings.SetParmString(setting.id, setting.text);
    } else {
      settings.SetParmInt(setting.id, setting.number);
    }
  }
}
