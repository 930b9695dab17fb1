// The NTP clock library: its plug-in class for the skeleton's TvPlugin_CreateInstance.
#include "Chimewell.h"
#include "PluginEntry.h"

TAVRIN_PLUGIN_CLASS(CChimewell)
