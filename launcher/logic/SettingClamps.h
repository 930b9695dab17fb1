// Ranges of the settings that size or time the panels, held where the settings are used: the
// settings file may be edited by hand, and a 0 or negative size must not give a window that
// cannot be seen or reached. The ranges are those the design and behaviour windows store.
#pragma once

#include <cstdint>

namespace launcherlogic {

constexpr int kButtonSizeMin = 16;  // IDS_SROOTSIZE, IDS_SOTHERSIZE
constexpr int kButtonSizeMax = 80;
constexpr int kPanelMarginMin = 0;  // IDS_SPANELSPACEW, IDS_SPANELSPACEH
constexpr int kPanelMarginMax = 40;
constexpr int kCaptionSizeMin = 1;  // IDS_SCAPTIONSIZE (the root panel's; a sub-panel has none)
constexpr int kCaptionSizeMax = 50;
constexpr int kIdleSecondsMin = 2;  // IDS_SPANELCHGTIMER as the behaviour window stores it
constexpr int kIdleSecondsMax = 60;
constexpr int kPanelAlphaMin = 10;  // IDS_SPANELALPHA
constexpr int kPanelAlphaMax = 255;

// `value` held to low..high.
int HoldToRange(int value, int low, int high);

// A button size setting (the icon's side; the button's square is 4 more) held to 16..80.
int ClampButtonSize(int size);
// A panel margin setting held to 0..40.
int ClampPanelMargin(int margin);
// The root panel's caption size held to 1..50. A root panel never gets caption size 0, which
// would make it count as a sub-panel.
int ClampCaptionSize(int size);
// The wait before the idle actions in milliseconds, from the idle seconds as the settings file
// holds them. Any positive number of seconds is a wait (a hand-edited 90 is kept, although the
// behaviour window stores 2..60); 0 and negative values count as 2, which would otherwise fire at
// once after every arming, and a number too large for 32-bit milliseconds counts as the largest
// that fits.
std::uint32_t IdleWaitMilliseconds(int seconds);
// The panel opacity held to 10..255: 0 (or a negative value, which the platform would take
// modulo 256) would make a panel that cannot be seen or clicked.
int ClampPanelAlpha(int alpha);

}  // namespace launcherlogic
