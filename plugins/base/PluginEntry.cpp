// The entry points every plug-in library carries: DllMain and the two exports.
#include "PluginEntry.h"

namespace {

HINSTANCE g_module = nullptr;

}  // namespace

HINSTANCE GetPluginModule() {
  return g_module;
}

// Only keeps the module handle, for every reason alike: no window class, thread, COM or heap work
// may happen under the loader lock. C linkage, or the runtime's default DllMain would be used.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  (void)reason;
  (void)reserved;
  g_module = module;
  return TRUE;
}

// No exception leaves an export: the launcher gets null instead and keeps a wrapper without an
// object, whose calls answer their defaults. So does a call without a block, which no Init could
// read.
extern "C" ITvPlugin* __cdecl TvPlugin_CreateInstance(const PluginInitBlock* block) {
  if (block == nullptr) return nullptr;
  ITvPlugin* object = nullptr;
  try {
    object = NewPluginObject(block);
  } catch (...) {
    return nullptr;
  }
  if (object == nullptr) return nullptr;
  try {
    object->Init(g_module, block);
  } catch (...) {
    // The constructor brought every field to its empty value, so deleting a half-initialised
    // object is safe; handing it out is not.
    delete object;
    return nullptr;
  }
  return object;
}

extern "C" void __cdecl TvPlugin_UnLoad(void) {
  try {
    PluginLibraryUnLoad();
  } catch (...) {
  }
}
