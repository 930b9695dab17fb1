// The network meter library: its plug-in class for the skeleton's TvPlugin_CreateInstance.
#include "Flowgauge.h"
#include "PluginEntry.h"

TAVRIN_PLUGIN_CLASS(CFlowgauge)
