// The caption clock library: its plug-in class for the skeleton's TvPlugin_CreateInstance.
#include "Clock.h"
#include "PluginEntry.h"

TAVRIN_PLUGIN_CLASS(CClock)
