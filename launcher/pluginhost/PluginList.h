// The launcher's list of installed plug-ins: registration by version block, loading on first
// need, lists by kind, and the descriptive strings.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "PluginListBase.h"

class CPluginInstance;

namespace pluginlib {

// Lifetime: see CPluginListBase. Filled once at start-up (CPluginRead) and never rescanned; an
// entry never goes away before exit, only its module changes from null to loaded.
class CPluginList : public CPluginListBase {
 public:
  // A file the registry turned down, and why (kept for diagnostics; the user is not told).
  struct Refusal {
    std::string path;
    std::string reason;
  };

  CPluginList();
  ~CPluginList() override;

  // Registers the library at `path` under its "ProductName" (replacing an entry of that name),
  // without loading it. False when its version block is refused.
  bool Add(const std::string& path);

  // Reads "ProductName", "CommandPlugin" and "CaptionPlugin" from the first translation of the
  // file's version block. False, silently, when the file has no version block, no translation
  // table or lacks one of the three keys; `reason` (when given) then says which.
  bool ReadVersion(const std::string& path, std::string* name, unsigned char* commandKind,
                   unsigned char* captionKind, std::string* reason = nullptr);

  // The plug-in's library, loaded on the first call. Null for a name that is not registered or a
  // library that cannot be loaded; a failed load is tried again at the next call.
  HMODULE GetModule(const std::string& name);

  // A new wrapper (owned by the caller) for the plug-in with its module, without an object yet.
  // Null when GetModule answers null or the wrapper cannot be allocated.
  CPluginInstance* CreatePlugin(const std::string& name);

  // Appends, in ascending name order, every plug-in whose kinds share a bit with `mask`
  // (PLUGIN_KIND_COMMAND, PLUGIN_KIND_CAPTION, or both); answers how many it appended.
  int ListNames(std::vector<std::string>& names, int mask) const;

  // The version strings "Comments" and "ProductVersion" of the plug-in's file, read anew: "" for
  // a name that is not registered, a failed read, no translation or no such key; "** No Data **"
  // for a file without a version block; "** Error **" for any other failure.
  std::string GetComments(const std::string& name) const;
  std::string GetProductVersion(const std::string& name) const;

  // The entry of a registered plug-in, or null.
  const PluginInfo* Find(const std::string& name) const;
  // Every file Add turned down, in the order they came.
  const std::vector<Refusal>& GetRefusals() const { return m_refusals; }

 private:
  std::string ReadDescription(const std::string& name, const char* key) const;

  std::vector<Refusal> m_refusals;
};

}  // namespace pluginlib
