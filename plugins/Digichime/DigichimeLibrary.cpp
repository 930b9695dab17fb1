// The digital clock library: its plug-in class for the skeleton's TvPlugin_CreateInstance.
#include "Digichime.h"
#include "PluginEntry.h"

TAVRIN_PLUGIN_CLASS(CDigichime)
