// The interface between the launcher and a plug-in object, and the types of the two exports.
#pragma once

#include <windows.h>

#include "PluginInitBlock.h"

// Lifetime: a plug-in object is made by its library's TvPlugin_CreateInstance (which calls Init)
// and deletes itself in Release; the host never deletes one. All calls come on the launcher's
// window thread.
//
// The launcher and the libraries are built apart, so the table of virtual operations is a
// contract: it comes first in the object, and its entries keep the order below (the destructor
// first, then Init to GetTipText). Under the MinGW (Itanium) C++ ABI the virtual destructor takes
// two entries (complete and deleting forms), so Init is entry 2 and GetTipText entry 12 on both
// architectures; plugins/CMakeLists.txt checks that order in every build. Never add, remove or
// reorder an operation, and never add a data member.
//
// No exception may leave any of these operations: the host guards each call, but on i686 an
// exception cannot unwind through the host's frames and ends the process. A plug-in catches
// everything inside its own code (plugins/base/PluginGuard.h helps).
class ITvPlugin {
 public:
  virtual ~ITvPlugin() {}

  // Called once by TvPlugin_CreateInstance of the same library, before any other call. The
  // object copies what it keeps: the block and its texts die when the creation call returns.
  virtual void Init(HINSTANCE module, const PluginInitBlock* block) = 0;
  // Frees what the object owns and deletes the object.
  virtual void Release() = 0;
  // Paints the block's Rect on `dc`.
  virtual void Draw(HDC dc) = 0;
  // A click on the button (or a run by another plug-in); callers ignore the answer.
  virtual int Execute() = 0;
  // Unused; every plug-in answers 1.
  virtual int Reserved() = 0;
  // Name or MAKEINTRESOURCE id of an icon resource of the library for the icon state.
  virtual const char* GetIconName(int state) = 0;
  // The plug-in's settings dialog, modal; 0 when accepted.
  virtual int Configure() = 0;
  // Copies the string `id` (PLUGIN_STR_OPTION, PLUGIN_STR_WORK) with its terminator into
  // `buffer` and answers 0 when its length is below `size`; otherwise writes nothing and answers
  // the length; for an id it does not serve, leaves "" and answers -1.
  virtual int GetString(int id, char* buffer, int size) = 0;
  // The launcher's one-second tick.
  virtual void OnTick() = 0;
  // Non-zero when the object has the capability `code` (PLUGIN_CAP_*).
  virtual int Query(int code) = 0;
  // Writes the tool tip text into `buffer` of `size` bytes; the answer is not used.
  virtual int GetTipText(char* buffer, int size) = 0;
};

static_assert(sizeof(ITvPlugin) == sizeof(void*), "only the table pointer: no data members");

// The two exports of every plug-in library, found with GetProcAddress by these plain names.
// Both are extern "C" and cdecl (the caller removes the argument) on both architectures.
extern "C" {
typedef ITvPlugin*(__cdecl* TvPluginCreateInstanceProc)(const PluginInitBlock* block);
typedef void(__cdecl* TvPluginUnLoadProc)(void);
}
constexpr const char* TVPLUGIN_CREATE_EXPORT = "TvPlugin_CreateInstance";
constexpr const char* TVPLUGIN_UNLOAD_EXPORT = "TvPlugin_UnLoad";
