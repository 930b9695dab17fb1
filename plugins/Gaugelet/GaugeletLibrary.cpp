// The CPU meter library: its plug-in class for the skeleton's TvPlugin_CreateInstance.
#include "Gaugelet.h"
#include "PluginEntry.h"

TAVRIN_PLUGIN_CLASS(CGaugelet)
