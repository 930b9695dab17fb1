// A sample root panel painted into a bitmap by the panels' own buttons and painter, with given
// settings: pictures that show what a look will be before it is chosen.
#pragma once

#include <windows.h>

class CParm;

// The sample: a column root panel with its caption strip and three buttons (a panel button, the
// drive "C:\" and the program folder's "Readme.txt"), laid out, coloured and framed by
// `settings`, with the panel and caption bitmaps they name; a bitmap that does not load leaves
// its colour, as on a panel. A caption plug-in is not run: the strip shows its colour and bitmap.
//
// Answers a new top-down 24-bit width x height bitmap, owned by the caller (DeleteObject), filled
// with `background`, the panel at its own size and centred, or scaled down whole (HALFTONE) when
// it is larger (launcherlogic::FitSample). Null when the size is empty or GDI fails.
HBITMAP RenderPanelSample(const CParm& settings, int width, int height, COLORREF background);

// The sample panel's own size for `settings`.
SIZE PanelSampleSize(const CParm& settings);
