// A test library that has a version block but no TvPlugin_CreateInstance: the host registers and
// loads it, and its wrappers stay without an object. It exports TvPlugin_UnLoad, which it logs.
#include <windows.h>

#include "TestPluginLog.h"
#include "TestPluginWriter.h"

extern "C" void __cdecl TvPlugin_UnLoad(void) {
  try {
    testplugin::AppendLogLine(
        testplugin::FormatLine("TestNoCreate", 0, "TvPlugin_UnLoad", {}, nullptr));
  } catch (...) {
  }
}
