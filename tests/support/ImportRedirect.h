// Test seam: points one import of a loaded module at a stand-in, so a plug-in's clock, network
// or platform calls can be driven from a test without touching the machine.
#pragma once

#include <windows.h>

namespace testsupport {

// Points the module's import of `function` from `dll` at `replacement`; answers the entry it held
// before, or null when the module does not import it. Calls made afterwards go to the stand-in.
void* ReplaceImport(HMODULE module, const char* dll, const char* function, void* replacement);

}  // namespace testsupport
