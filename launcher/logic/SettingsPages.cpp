// The settings side of the design and behaviour windows' pages.
#include "SettingsPages.h"

#include <cstddef>
#include <iterator>

#include "ColorConv.h"
#include "Parm.h"
#include "ParmId.h"
#include "SettingClamps.h"

namespace launcherlogic {

namespace {

// The numeric edits' control ids, as the page templates have them.
const NumericField kNumericFields[] = {
    {5300, IDS_SROOTSIZE, kButtonSizeMin, kButtonSizeMax, kButtonSizeMin, kButtonSizeMax},
    {5301, IDS_SOTHERSIZE, kButtonSizeMin, kButtonSizeMax, kButtonSizeMin, kButtonSizeMax},
    {5193, IDS_SPANELSPACEW, kPanelMarginMin, kPanelMarginMax, kPanelMarginMin, kPanelMarginMax},
    {5194, IDS_SPANELSPACEH, kPanelMarginMin, kPanelMarginMax, kPanelMarginMin, kPanelMarginMax},
    {5190, IDS_SCAPTIONSIZE, kCaptionSizeMin, kCaptionSizeMax, 0, kCaptionSizeMax},
    {5232, IDS_SPANELCHGTIMER, kIdleSecondsMin, kIdleSecondsMax, kIdleSecondsMin, 99},
};

// Red goes in the lowest byte, so 255, 128, 0 gives 0x0080FF. Each part must already be 0..255: a
// larger or negative one would spill into the bits of its neighbours.
unsigned long Rgb(int r, int g, int b) {
  return static_cast<unsigned long>(r) | (static_cast<unsigned long>(g) << 8) |
         (static_cast<unsigned long>(b) << 16);
}

}  // namespace

// Both ids must match, so a control id paired with another field's setting finds nothing. The
// answer points into the static table and must not be freed.
const NumericField* FindNumericField(int controlId, int settingId) {
  for (const NumericField& field : kNumericFields) {
    if (field.controlId == controlId && field.settingId == settingId) return &field;
  }
  return nullptr;
}

int ReadBoundedNumber(const std::string& text, int low, int high) {
  // The longest int, "-2147483648", is exactly eleven characters, so the cut loses no digit of a
  // number written without leading zeros.
  const std::string head = text.substr(0, 11);
  std::size_t at = 0;
  bool negative = false;
  // The sign is compared and stepped over in one go, so the loop below starts at the first digit.
  if (at < head.size() && (head[at] == '-' || head[at] == '+')) negative = head[at++] == '-';
  long long value = 0;
  bool digits = false;
  for (; at < head.size() && head[at] >= '0' && head[at] <= '9'; ++at) {
    digits = true;
    // Eleven characters hold at most ten digits: no overflow of a long long.
    value = value * 10 + (head[at] - '0');
  }
  // A lone sign ends here too, and so does text with a leading blank, which is not skipped: " 5"
  // gives low.
  if (!digits) return low;
  if (negative) value = -value;
  // Held while still a long long, so the cast below cannot change the number: "9999999999" with
  // 16..80 gives 80.
  if (value < low) return low;
  if (value > high) return high;
  return static_cast<int>(value);
}

int StoredPanelAlpha(int position) {
  const int held = ClampPanelAlpha(position);
  // 250 is stored as it is, 251 becomes 255. PlanTranslucency sets kLwaAlpha up to 254, so the top
  // few positions of the slider ask for no alpha at all.
  return held > 250 ? kPanelAlphaMax : held;
}

void ButtonEdgeColors(unsigned long background, unsigned long edges[4]) {
  const int red = static_cast<int>(background & 0xFF);
  const int green = static_cast<int>((background >> 8) & 0xFF);
  const int blue = static_cast<int>((background >> 16) & 0xFF);
  int h = 0, s = 0, v = 0;
  RgbToHsv(red, green, blue, &h, &s, &v);
  // Each row is a saturation and a value; the hue stays that of the background. The first two rows
  // move the value towards 255 by one and two thirds, the last two take off a quarter and then a
  // further half. With s = 90 and v = 165 the rows are 60, 195; 30, 225; 68, 124; and 23, 42, each
  // division rounding down on its own.
  const int hsv[4][2] = {
      {s - s / 3, v + (255 - v) / 3},
      {s - s / 3 - s / 3, v + (255 - v) / 3 + (255 - v) / 3},
      {s - s / 4, v - v / 4},
      {s - s / 4 - s / 2, v - v / 4 - v / 2},
  };
  for (std::size_t i = 0; i < std::size(hsv); ++i) {
    int r = 0, g = 0, b = 0;
    HsvToRgb(h, hsv[i][0], hsv[i][1], &r, &g, &b);
    edges[i] = Rgb(r, g, b);
  }
}

int IdleActionEntry(int captionOnly, int autoAlpha) {
  // Any nonzero setting counts as on here, unlike IsTicked, where only 1 does.
  if (autoAlpha != 0) return 2;
  return captionOnly != 0 ? 1 : 0;
}

// The two results are never both 1, so a pair that was both on comes back from entry 2 with
// captionOnly 0. Any entry but 0 and 1, a negative one included, turns autoAlpha on. Neither
// pointer may be null.
void IdleActionSettings(int entry, int* captionOnly, int* autoAlpha) {
  *captionOnly = entry == 1 ? 1 : 0;
  *autoAlpha = (entry != 0 && entry != 1) ? 1 : 0;
}

const CheckBinding kEnvAllChecks[6] = {
    {5802, IDS_STOPWINDOW}, {5801, IDS_STASKTRY},   {5800, IDS_SBUTTONDISP},
    {5803, IDS_SAJST},      {5804, IDS_SREVBUTTON}, {5805, IDS_SONDROPFILE},
};
const CheckBinding kEnvSubPanelChecks[4] = {
    {5233, IDS_SSUBPANELCREATE},
    {5234, IDS_SPOINTOPEN},
    {5235, IDS_SNOCLOSE},
    {5236, IDS_SPANELANIM},
};
// The ids do not follow the order of the rows at the bottom edge: 1050 comes before 1049.
const CheckBinding kEnvMouseEdgeChecks[8] = {
    {1044, IDS_SMOUSETOPLEFT}, {1045, IDS_SMOUSETOP},       {1046, IDS_SMOUSETOPRIGHT},
    {1047, IDS_SMOUSELEFT},    {1048, IDS_SMOUSERIGHT},     {1050, IDS_SMOUSEBOTMLEFT},
    {1049, IDS_SMOUSEBOTM},    {1051, IDS_SMOUSEBOTMRIGHT},
};
// 1047 is also the control of IDS_SMOUSELEFT in kEnvMouseEdgeChecks, so a control id means
// something only together with its own table.
const CheckBinding kEnvKeyChecks[1] = {{1047, IDS_SF1DIS}};

// MergeOwnedSettings copies just the ids it is given: an edited setting left out of this list
// would keep its live value.
const int kDesignOwnedSettings[] = {
    IDS_SROOTSIZE,        IDS_SOTHERSIZE,    IDS_SFLATBUTTON,     IDS_SCOLORCHG1,
    IDS_STRANSBITMAP,     IDS_STRANSBITMAP2, IDS_SBUTTONEDGETYPE, IDS_SBUTTONEDGE1,
    IDS_SBUTTONEDGE2,     IDS_SBUTTONEDGE3,  IDS_SBUTTONEDGE4,    IDS_SPANELBITMAP,
    IDS_SPANELSPACEW,     IDS_SPANELSPACEH,  IDS_SPANELCOLOR,     IDS_SPANELEDGE1,
    IDS_SPANELALPHA,      IDS_SCOLORKEYFLG,  IDS_SCOLORKEY,       IDS_SCAPTIONBITMAP,
    IDS_SCAPTIONSIZE,     IDS_SCAPTIONCOLOR, IDS_SCAPTIONPLUGIN,  IDS_STOOLTIPFONT,
    IDS_STOOLTIPFONTSIZE, IDS_STOOLTIPCOLOR, IDS_STOOLTIPEDGE,
};
// Counted here because the header declares the array without a size, which sizeof cannot measure.
const std::size_t kDesignOwnedSettingCount = sizeof kDesignOwnedSettings / sizeof(int);

// Names no setting that kDesignOwnedSettings names, so merging by one list leaves the other
// window's settings alone.
const int kEnvOwnedSettings[] = {
    IDS_STOPWINDOW,     IDS_STASKTRY,        IDS_SBUTTONDISP,     IDS_SAJST,
    IDS_SREVBUTTON,     IDS_SONDROPFILE,     IDS_SCAPTIONONLY,    IDS_SAUTOALPHA,
    IDS_SPANELCHGTIMER, IDS_SSUBPANELCREATE, IDS_SPOINTOPEN,      IDS_SNOCLOSE,
    IDS_SPANELANIM,     IDS_SMOVECUR,        IDS_SMOVEPANEL,      IDS_SMOUSETOPLEFT,
    IDS_SMOUSETOP,      IDS_SMOUSETOPRIGHT,  IDS_SMOUSELEFT,      IDS_SMOUSERIGHT,
    IDS_SMOUSEBOTMLEFT, IDS_SMOUSEBOTM,      IDS_SMOUSEBOTMRIGHT, IDS_SF1DIS,
};
const std::size_t kEnvOwnedSettingCount = sizeof kEnvOwnedSettings / sizeof(int);

CParm* MergeOwnedSettings(const CParm& live, const CParm& edited, const int* ids,
                          std::size_t count) {
  CParm* merged = live.Clone();
  for (std::size_t i = 0; i < count; ++i) {
    // Each call is ignored for the other kind, so both copy the one that applies.
    merged->SetParmInt(ids[i], edited.GetParmInt(ids[i]));
    merged->SetParmString(ids[i], edited.GetParmString(ids[i]));
  }
  return merged;
}

}  // namespace launcherlogic
