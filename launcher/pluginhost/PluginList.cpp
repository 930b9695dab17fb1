// The launcher's list of installed plug-ins (see PluginList.h).
#include "PluginList.h"

#include <new>

#include "PluginConst.h"
#include "PluginInstance.h"
#include "PluginRules.h"
#include "VersionBlock.h"

namespace pluginlib {

// Registers plug-in libraries by what their version block says and loads one only when its module
// is first asked for. Add passes a path to ReadVersion and ends with either an entry in m_plugins
// or a reason in m_refusals. GetModule later turns an entry's null module into a loaded one, and
// CreatePlugin builds its wrappers on that. ListNames reads the stored kinds alone, while the
// descriptive strings open the file's version block again at each call.
CPluginList::CPluginList() {}

// UnloadAll empties m_plugins, so the second call, from the base destructor, finds nothing left to
// free.
CPluginList::~CPluginList() {
  UnloadAll();
}

bool CPluginList::Add(const std::string& path) {
  std::string name;
  std::string reason;
  unsigned char commandKind = 0;
  unsigned char captionKind = 0;
  if (!ReadVersion(path, &name, &commandKind, &captionKind, &reason)) {
    m_refusals.push_back({path, reason});
    return false;
  }
  m_plugins[name] = PluginInfo{path, commandKind, captionKind, nullptr, 0};
  return true;
}

// The outputs are written only once all three keys have been found, so a refused file leaves the
// caller's name and kinds untouched. The first check that fails decides the reason.
bool CPluginList::ReadVersion(const std::string& path, std::string* name,
                              unsigned char* commandKind, unsigned char* captionKind,
                              std::string* reason) {
  std::string ignored;
  std::string& why = reason != nullptr ? *reason : ignored;
  CVersionBlock block;
  switch (block.Load(path.c_str())) {
    case CVersionBlock::kLoaded:
      break;
    case CVersionBlock::kNoBlock:
      why = "no version block";
      return false;
    case CVersionBlock::kNoMemory:
      why = "no memory for the version block";
      return false;
    case CVersionBlock::kReadFailed:
      why = "version block unreadable";
      return false;
  }
  unsigned int language = 0;
  unsigned int codePage = 0;
  if (!block.FirstTranslation(&language, &codePage)) {
    why = "no translation table";
    return false;
  }
  std::string productName;
  std::string command;
  std::string caption;
  if (!block.String(language, codePage, "ProductName", &productName)) {
    why = "no ProductName";
    return false;
  }
  if (!block.String(language, codePage, "CommandPlugin", &command)) {
    why = "no CommandPlugin";
    return false;
  }
  if (!block.String(language, codePage, "CaptionPlugin", &caption)) {
    why = "no CaptionPlugin";
    return false;
  }
  *name = productName;
  *commandKind =
      static_cast<unsigned char>(KindFromVersionValue(command.c_str(), PLUGIN_KIND_COMMAND));
  *captionKind =
      static_cast<unsigned char>(KindFromVersionValue(caption.c_str(), PLUGIN_KIND_CAPTION));
  return true;
}

HMODULE CPluginList::GetModule(const std::string& name) {
  auto found = m_plugins.find(name);
  if (found == m_plugins.end()) return nullptr;
  PluginInfo& info = found->second;
  if (info.module == nullptr) {
    info.module = LoadLibraryA(info.path.c_str());
    // GetLastError has to be asked before another call can overwrite it. A later success sets the
    // stored error back to 0.
    info.loadError = info.module == nullptr ? GetLastError() : 0;
  }
  return info.module;
}

CPluginInstance* CPluginList::CreatePlugin(const std::string& name) {
  HMODULE module = GetModule(name);
  if (module == nullptr) return nullptr;
  // Both the allocation and the wrapper's copy of the name can throw bad_alloc; the library stays
  // loaded either way.
  try {
    return new CPluginInstance(name.c_str(), module);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Appends without clearing, so a plug-in that matches in two calls on the same vector appears
// there twice.
int CPluginList::ListNames(std::vector<std::string>& names, int mask) const {
  int appended = 0;
  for (const auto& entry : m_plugins) {
    if (KindsMatchMask(entry.second.commandKind, entry.second.captionKind, mask)) {
      names.push_back(entry.first);
      ++appended;
    }
  }
  return appended;
}

std::string CPluginList::GetComments(const std::string& name) const {
  return ReadDescription(name, "Comments");
}

std::string CPluginList::GetProductVersion(const std::string& name) const {
  return ReadDescription(name, "ProductVersion");
}

// The pointer goes into a map node: adding other names leaves it valid, UnloadAll ends it.
const PluginInfo* CPluginList::Find(const std::string& name) const {
  auto found = m_plugins.find(name);
  return found != m_plugins.end() ? &found->second : nullptr;
}

std::string CPluginList::ReadDescription(const std::string& name, const char* key) const {
  const PluginInfo* info = Find(name);
  if (info == nullptr) return std::string();
  try {
    CVersionBlock block;
    switch (block.Load(info->path.c_str())) {
      case CVersionBlock::kLoaded:
        break;
      case CVersionBlock::kNoBlock:
      case CVersionBlock::kNoMemory:
        return "** No Data **";
      case CVersionBlock::kReadFailed:
        return std::string();
    }
    return block.Value(key);
  } catch (...) {
    return "** Error **";
  }
}

}  // namespace pluginlib
