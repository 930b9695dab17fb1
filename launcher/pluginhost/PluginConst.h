// Numbers shared by the launcher and every plug-in library: creation indices, string ids, query
// codes, registry kind flags and the window messages a plug-in sends to its window.
#pragma once

// These values travel between separately built modules and are stored nowhere else: never change
// one. The header needs no windows.h, so window-free code can use the numbers too.

// PluginInitBlock::Index of a caption instance; also wParam -1 of WM_PANELREDRAW (the caption).
constexpr int PLUGIN_INDEX_CAPTION = -1;
// PluginInitBlock::Index of an instance that exists only for Configure and GetString: the plug-in
// sets up no windows, timers or threads for it.
constexpr int PLUGIN_INDEX_CONFIGURE = -999;

// ITvPlugin::GetString ids: the texts the host stores as the node's Option and Work.
constexpr int PLUGIN_STR_OPTION = 2000;
constexpr int PLUGIN_STR_WORK = 2001;

// ITvPlugin::Query codes; a non-zero answer means the plug-in has the capability.
constexpr int PLUGIN_CAP_COMMAND = 100;    // serves a button (the host goes by the version block)
constexpr int PLUGIN_CAP_OWNERDRAW = 200;  // paints its button face through Draw
constexpr int PLUGIN_CAP_CAPTION = 300;   // can draw a caption (the host goes by the version block)
constexpr int PLUGIN_CAP_TIPTEXT = 400;   // the tool tip text comes from GetTipText
constexpr int PLUGIN_CAP_TICK = 500;      // the button object receives OnTick
constexpr int PLUGIN_CAP_BASEFACE = 600;  // with owner drawing, the host paints its face first

// Kind flags of a registered plug-in, from its version block ("CommandPlugin", "CaptionPlugin").
// CPluginList::ListNames takes a mask of them.
constexpr int PLUGIN_KIND_COMMAND = 0x01;
constexpr int PLUGIN_KIND_CAPTION = 0x10;

// Window messages a plug-in sends to PluginInitBlock::hWnd.
// SendMessage, wParam = Index, lParam = icon state: the panel reloads that button's icon.
constexpr unsigned int WM_PANELCHGICON = 0x7010;
// PostMessage (also from a plug-in's own thread), wParam = Index or -1, lParam 0: repaint now.
constexpr unsigned int WM_PANELREDRAW = 0x7012;
// SendMessage, wParam = Index, lParam 0: answers the root cmdlib::CCmdDir* of a command tree.
constexpr unsigned int WM_GETROOTNODE = 0x7014;
// SendMessage, wParam = const char* plug-in name, lParam 0: answers that plug-in's module handle.
constexpr unsigned int WM_GETPLUGINMODULE = 0x7016;
