// The set-up wizard's design-preset pictures, painted by the launcher's own panel painting.
#pragma once

#include <windows.h>

#include <string>

// Name under Seting/res/ of `preset`'s picture ("design-blue.bmp" and so on; a preset outside 0
// to 3 is the violet one, as for the settings).
const char* PresetPictureFileName(int preset);

// What a launcher started after the wizard paints with `preset` written over fresh settings: its
// sample root panel (RenderPanelSample) at its own size, the caption bitmap the blue preset names
// taken from `programFolder` (ending in a backslash). A new bitmap owned by the caller
// (DeleteObject); null when GDI fails.
HBITMAP RenderPresetPicture(int preset, const std::string& programFolder);
