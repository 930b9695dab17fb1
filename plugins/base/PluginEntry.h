// The entry points every plug-in library carries (DllMain and the two exports) and what each
// library supplies to them.
#pragma once

#include <windows.h>

#include <new>

#include "ITvPlugin.h"

// The library's module handle, kept by DllMain: the plug-in loads its icons, bitmaps and dialogs
// from it and registers its window classes with it.
HINSTANCE GetPluginModule();

// Supplied once by each library (TAVRIN_PLUGIN_CLASS writes both):
// - a new object of the library's plug-in class made with its default constructor, or null when
//   it cannot be allocated; TvPlugin_CreateInstance then calls its Init with the module handle and
//   `block` (the block is given here only for libraries that observe their calls);
// - what TvPlugin_UnLoad does at exit, after every object is released: nothing, in every plug-in.
ITvPlugin* NewPluginObject(const PluginInitBlock* block);
void PluginLibraryUnLoad();

#define TAVRIN_PLUGIN_CLASS(PluginClass)               \
  ITvPlugin* NewPluginObject(const PluginInitBlock*) { \
    return new (std::nothrow) PluginClass();           \
  }                                                    \
  void PluginLibraryUnLoad() {}

// The two exports, by these plain names (PluginExports.def), cdecl, on both architectures.
extern "C" {
ITvPlugin* __cdecl TvPlugin_CreateInstance(const PluginInitBlock* block);
void __cdecl TvPlugin_UnLoad(void);
}
