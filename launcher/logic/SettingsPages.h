// What the pages of the design and behaviour windows read from and write to the settings: the
// numeric fields with their ranges, the check boxes, the idle-action choice, the opacity slider,
// the button frame colours derived from the background, and the settings each window owns.
#pragma once

#include <cstddef>
#include <string>

class CParm;

namespace launcherlogic {

// A numeric edit: the setting it stores and the range stored (the panels' clamps) and offered by
// its up-down control (which may reach further: the caption's goes down to 0, the idle seconds'
// up to 99; what is stored is still held to the stored range).
struct NumericField {
  int controlId;
  int settingId;
  int storedMin;
  int storedMax;
  int offeredMin;
  int offeredMax;
};

// The numeric fields of every page, from one table; null for a control id that is none.
const NumericField* FindNumericField(int controlId, int settingId);

// An edit's text read as a decimal number (at most its first 11 characters, an optional sign,
// then digits; what follows the digits is ignored) and held to low..high. No digits (an empty
// edit) gives low; a number too large for an int is held like any other.
int ReadBoundedNumber(const std::string& text, int low, int high);

// The opacity slider's position as stored: held to 10..255, and anything above 250 becomes 255,
// fully opaque.
int StoredPanelAlpha(int position);

// The four button frame colours (COLORREF 0x00bbggrr) that go with a button background colour:
// lighter, lighter still, darker, darker still, in hue-saturation-value steps.
void ButtonEdgeColors(unsigned long background, unsigned long edges[4]);

// The idle-action drop-down: entry 0 none, 1 shrink to the caption, 2 translucent. Both settings
// on (a hand-edited file) shows entry 2.
int IdleActionEntry(int captionOnly, int autoAlpha);
void IdleActionSettings(int entry, int* captionOnly, int* autoAlpha);

// A check box shows ticked exactly when its setting is 1, and stores 1 or 0.
inline bool IsTicked(int setting) {
  return setting == 1;
}

// A check box of a page and its setting.
struct CheckBinding {
  int controlId;
  int settingId;
};

// The check boxes of the behaviour window's pages.
extern const CheckBinding kEnvAllChecks[6];
extern const CheckBinding kEnvSubPanelChecks[4];
extern const CheckBinding kEnvMouseEdgeChecks[8];
extern const CheckBinding kEnvKeyChecks[1];

// The settings each window edits. Update puts only these into the live settings, so what changed
// there meanwhile (the name counter, the other window's settings) is kept.
extern const int kDesignOwnedSettings[];
extern const std::size_t kDesignOwnedSettingCount;
extern const int kEnvOwnedSettings[];
extern const std::size_t kEnvOwnedSettingCount;

// A new settings object (owned by the caller): a clone of `live` with the `count` settings of
// `ids` taken from `edited`.
CParm* MergeOwnedSettings(const CParm& live, const CParm& edited, const int* ids,
                          std::size_t count);

}  // namespace launcherlogic
