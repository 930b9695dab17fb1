// A recording stand-in for the shell's application object and its CoCreateInstance, for tests
// of the plug-ins that open the shell's dialogs.
#pragma once

#include <windows.h>
#include <shldisp.h>

#include <string>

namespace fakeshell {

// What the stand-in CoCreateInstance was asked and what became of the object it made.
struct Record {
  int creations = 0;
  CLSID clsid = {};
  bool aggregated = false;
  DWORD context = 0;
  IID iid = {};
  int shutdownCalls = 0;
  long liveReferences = 0;      // references to stand-in objects not yet released
  std::string interfacesAsked;  // "IShellDispatch;" etc., in order
};

// How the next creations answer.
enum class Mode {
  kShellObject,   // an object that offers IShellDispatch
  kNoDispatch,    // an object that offers only IUnknown
  kClassMissing,  // REGDB_E_CLASSNOTREG, no object
};

void Reset(Mode mode);
Record& Recorded();

// Has the CoCreateInstance signature; redirect a module's import of it here.
HRESULT WINAPI CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid,
                                LPVOID* object);

}  // namespace fakeshell
