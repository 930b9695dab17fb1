// The host's wrapper of one plug-in object: creates it through its library's export, forwards
// every call with a guard, answers defaults when there is no object, and releases it at the end.
#pragma once

#include <windows.h>

#include <string>

#include "ITvPlugin.h"

// Lifetime: owned by whoever made it (a plug-in button, a panel's caption, the button-settings
// window, the plug-in runner); its destructor releases the plug-in object. The module is not
// owned: the registry keeps the library loaded until every wrapper is gone. Used on the window
// thread only.
//
// Every forwarder runs its call through GuardedCall and answers its default when the plug-in
// throws, so a faulty plug-in cannot take the launcher down through a call (where the platform
// can unwind across the library boundary; see ITvPlugin.h). Texts the plug-in writes are always
// terminated here. What keeps a rebuild of the panels from freeing a wrapper under a running call
// (a plug-in's dialog, say) is the App::CallScope its callers open around the call (App.h).
// Calls are passed on as they come, also into an object whose own call has not returned: a tick
// that opened a box gets the ticks of the box's loop, and the plug-in decides what they do.
class CPluginInstance {
 public:
  // How CreateInstance went, for diagnostics and tests.
  enum CreateStatus {
    kNotCreated,      // CreateInstance not called yet
    kCreated,         // the wrapper holds an object
    kNoModule,        // no library
    kNoCreateExport,  // the library lacks TvPlugin_CreateInstance
    kNullObject,      // TvPlugin_CreateInstance answered null
    kCreateThrew,     // TvPlugin_CreateInstance threw
  };

  // Keeps the module and copies the name; no object yet.
  CPluginInstance(const char* pluginName, HMODULE module);
  ~CPluginInstance();
  CPluginInstance(const CPluginInstance&) = delete;
  CPluginInstance& operator=(const CPluginInstance&) = delete;

  // Makes the object through the library's TvPlugin_CreateInstance with `block`. Nothing happens
  // without a module or when the wrapper already holds an object (an object is made once).
  void CreateInstance(const PluginInitBlock* block);

  // Forwarders; without an object they answer the default named.
  int Execute();                  // -1
  int Query(int code);            // -1: every capability reads as present
  HICON GetIcon(int state);       // null; the icon is owned by the caller (DestroyIcon)
  void Draw(HDC dc);              // nothing
  const char* GetTipText();       // ""; the wrapper's own buffer, not cleared between calls
  int Configure();                // -1
  const char* GetOptionString();  // ""; the wrapper's copy, valid until the next call
  const char* GetWorkString();    // ""
  void OnTick();                  // nothing; reaches the plug-in also inside its own OnTick

  bool HasObject() const { return m_plugin != nullptr; }
  CreateStatus GetCreateStatus() const { return m_createStatus; }
  const std::string& GetName() const { return m_name; }
  HMODULE GetModule() const { return m_module; }

 private:
  // GetString of `id` with the fit rule and retries; the text replaces `copy`.
  const char* ReadString(int id, std::string* copy);

  HMODULE m_module;
  char m_tipText[260];
  std::string m_name;
  std::string m_option;
  std::string m_work;
  ITvPlugin* m_plugin;
  CreateStatus m_createStatus;
};
