// The four looks the set-up wizard offers, as the settings each one changes.
#include "DesignPreset.h"

#include "ParmId.h"

namespace {

// A cell the preset leaves alone.
constexpr int kKeep = -1;

struct PresetRow {
  int id;
  int value[kDesignPresetCount];  // blue, silver, green, violet; kKeep = not set
};

// Colours are COLORREF values, 0x00BBGGRR. Rows in the order they are set.
const PresetRow kPresetRows[] = {
    {IDS_SROOTSIZE, {26, 34, 34, 34}},
    {IDS_SOTHERSIZE, {34, 34, 34, 34}},
    {IDS_SCOLORCHG1, {0xFF0000, 0xC0C0C0, 0x408000, 0xFF8080}},
    {IDS_SPANELCOLOR, {0xFF0000, 0xC0C0C0, 0x004000, 0xFF8080}},
    {IDS_SCAPTIONCOLOR, {0x808040, 0xFF0000, 0x00FF00, 0x0000FF}},
    {IDS_SCAPTIONSIZE, {12, 10, 5, 7}},
    {IDS_SPANELSPACEW, {1, 2, 2, 1}},
    {IDS_SPANELSPACEH, {1, 2, 2, 1}},
    {IDS_STRANSBITMAP2, {kKeep, 0, kKeep, 0}},
    {IDS_SPANELALPHA, {255, 255, kKeep, kKeep}},
    {IDS_SPANELEDGE1, {2, 1, 2, 0}},
    {IDS_SPANELEDGE2, {1, 1, 1, 1}},
    {IDS_SAUTOALPHA, {1, kKeep, kKeep, kKeep}},
    {IDS_SBUTTONEDGETYPE, {1, 0, 3, 2}},
    {IDS_SBUTTONEDGE1, {0xFF5555, 0xDFDFDF, 0x71AA38, 0xFFAAAA}},
    {IDS_SBUTTONEDGE2, {0xFFAAAA, 0xEEEEEE, 0xB1D48D, 0xFFD4D4}},
    {IDS_SBUTTONEDGE3, {0xC02F2F, 0x606060, 0x3B6017, 0xC07777}},
    {IDS_SBUTTONEDGE4, {0x413030, 0x303030, 0x1B2017, 0x413838}},
};

const char kBlueCaptionBitmap[] = "sample4.bmp";

}  // namespace

std::vector<DesignSetting> DesignPresetSettings(int preset, const std::string& programFolder) {
  if (preset < DESIGN_BLUE || preset > DESIGN_GREEN) preset = DESIGN_VIOLET;
  std::vector<DesignSetting> settings;
  if (preset == DESIGN_BLUE) {
    settings.push_back({IDS_SCAPTIONBITMAP, true, 0, programFolder + kBlueCaptionBitmap});
  }
  for (const PresetRow& row : kPresetRows) {
    int value = row.value[preset];
    if (value != kKeep) settings.push_back({row.id, false, value, std::string()});
  }
  return settings;
}
