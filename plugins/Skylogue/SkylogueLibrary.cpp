// The weather plug-in library: its plug-in class for the skeleton's TvPlugin_CreateInstance.
#include "PluginEntry.h"
#include "Skylogue.h"

TAVRIN_PLUGIN_CLASS(CSkylogue)
