// The caption plug-in's instance for a panel's caption strip (the root panel's, and the design
// preview's sample).
#pragma once

#include <windows.h>

class CParm;
class CPluginInstance;
namespace pluginlib {
class CPluginList;
}

// A new instance (owned by the caller) of the plug-in named by IDS_SCAPTIONPLUGIN, created with a
// caption block for `window`: Index PLUGIN_INDEX_CAPTION, the strip's rectangle from the direction,
// the caption size, `cell` (the cell size across the strip: the cell width for a column, the cell
// height for a row) and the two panel frame settings, the direction and the button, panel and key
// colours. Null when the setting is empty, names no registered plug-in or one whose library
// cannot be loaded. `registry` null means the launcher's own (App::GetPluginList).
CPluginInstance* AttachCaptionPlugin(HWND window, const CParm& settings, int direction,
                                     int captionSize, int cell,
                                     pluginlib::CPluginList* registry = nullptr);
