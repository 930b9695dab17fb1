// The launcher's list of installed plug-ins (see PluginList.h).
#include "PluginList.h"

#include <cstring>
#include <new>

#include "PluginConst.h"
#include "PluginInstance.h"
#include "PluginRules.h"

namespace pluginlib {

namespace {

// A version resource is at most 64 KiB; with the room the system adds for converted texts a
// block is well below this. A larger size is not a version block worth reading.
constexpr DWORD kMaxVersionInfoSize = 1u << 20;

// One file's version block, read into a buffer that is freed on every path.
class VersionBlock {
 public:
  // kNoBlock, kNoMemory and kReadFailed stay apart because callers treat them differently:
  // ReadVersion turns each into its own refusal text, while ReadDescription answers the first two
  // with a marker text and the last with an empty one.
  enum LoadResult { kLoaded, kNoBlock, kNoMemory, kReadFailed };

  // Asks for the size, allocates, then reads. Only after kLoaded may the block be queried: a
  // failed read leaves m_data filled with zeros, which Query would still hand to the system.
  LoadResult Load(const std::string& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    // The system also gives 0 for a file it cannot find or open, so a wrong path ends here as
    // well.
    if (size == 0) return kNoBlock;
    // An oversized block shares the result of a failed allocation, so the refusal text in
    // ReadVersion is the same for both.
    if (size > kMaxVersionInfoSize) return kNoMemory;
    try {
      m_data.assign(size, '\0');
    } catch (const std::bad_alloc&) {
      return kNoMemory;
    }
    if (!GetFileVersionInfoA(path.c_str(), 0, size, m_data.data())) return kReadFailed;
    return kLoaded;
  }

  // Language and code page of the first translation listed.
  bool FirstTranslation(unsigned int* language, unsigned int* codePage) const {
    UINT length = 0;
    const char* value = Query("\\VarFileInfo\\Translation", &length);
    // One translation is two 16-bit words, hence 4 bytes. Both the length the system reports and
    // the buffer's real end have to allow for them.
    if (value == nullptr || length < 4 || !Holds(value, 4)) return false;
    WORD words[2];
    // Copied rather than read through a WORD pointer, as the bytes may not be aligned. The low
    // address holds the language: bytes 11 04 E4 04 give language 0x0411 and code page 0x04E4.
    std::memcpy(words, value, sizeof words);
    *language = words[0];
    *codePage = words[1];
    return true;
  }

  // The text of a string key of that translation; false when the key is missing.
  bool String(unsigned int language, unsigned int codePage, const char* key,
              std::string* text) const {
    UINT length = 0;
    const std::string path = VersionStringPath(language, codePage, key);
    const char* value = Query(path.c_str(), &length);
    if (value == nullptr) return false;
    // The system's texts end within the block; never read past it for one that does not.
    const std::size_t room = static_cast<std::size_t>(m_data.data() + m_data.size() - value);
    text->assign(value, strnlen(value, room));
    return true;
  }

 private:
  // The pointer returned lies inside m_data, so it is good only until the next Load or the end of
  // this object. String copies the text out for that reason.
  const char* Query(const char* subBlock, UINT* length) const {
    void* value = nullptr;
    if (m_data.empty() || !VerQueryValueA(m_data.data(), subBlock, &value, length)) {
      return nullptr;
    }
    const char* text = static_cast<const char*>(value);
    return Holds(text, 1) ? text : nullptr;
  }

  // Whether `count` bytes from `at` lie inside the block.
  bool Holds(const char* at, std::size_t count) const {
    const char* begin = m_data.data();
    const char* end = begin + m_data.size();
    // The order matters: once `at` is known to be inside, end - at is positive and the cast cannot
    // wrap. In a block of 100 bytes, offset 98 with a count of 4 leaves 2 and fails.
    return at >= begin && at < end && static_cast<std::size_t>(end - at) >= count;
  }

  std::vector<char> m_data;
};

}  // namespace

CPluginList::CPluginList() {}

CPluginList::~CPluginList() {
  UnloadAll();
}

// The key is the ProductName from the file, not its path, so a second file with the same product
// name takes over the entry. Nothing is loaded here: the module starts as nullptr and GetModule
// fills it in. A refused file is kept in m_refusals with its reason.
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

// The three outputs are written only after every key has been found, so they are untouched when
// the result is false. `reason` may be nullptr; it is set only on refusal.
bool CPluginList::ReadVersion(const std::string& path, std::string* name,
                              unsigned char* commandKind, unsigned char* captionKind,
                              std::string* reason) {
  std::string ignored;
  std::string& why = reason != nullptr ? *reason : ignored;
  VersionBlock block;
  switch (block.Load(path)) {
    case VersionBlock::kLoaded:
      break;
    case VersionBlock::kNoBlock:
      why = "no version block";
      return false;
    case VersionBlock::kNoMemory:
      why = "no memory for the version block";
      return false;
    case VersionBlock::kReadFailed:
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

// Loads on first use and keeps the handle for later calls. A failed load leaves the module null,
// so the next call tries again. An unknown name also gives nullptr, but only a failed load records
// an error code in the entry.
HMODULE CPluginList::GetModule(const std::string& name) {
  auto found = m_plugins.find(name);
  if (found == m_plugins.end()) return nullptr;
  PluginInfo& info = found->second;
  if (info.module == nullptr) {
    info.module = LoadLibraryA(info.path.c_str());
    info.loadError = info.module == nullptr ? GetLastError() : 0;
  }
  return info.module;
}

// Each call makes a new instance over the one shared module handle; the list keeps no record of
// it. If the allocation fails, the module stays loaded.
CPluginInstance* CPluginList::CreatePlugin(const std::string& name) {
  HMODULE module = GetModule(name);
  if (module == nullptr) return nullptr;
  try {
    return new CPluginInstance(name.c_str(), module);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Appends without clearing, and returns only the number added: with 2 names already in the vector
// and 3 matches it returns 3 and leaves 5. The kinds were stored by Add, so no file is read or
// loaded.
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

// The result points into m_plugins, so it must not be used once that entry is gone.
const PluginInfo* CPluginList::Find(const std::string& name) const {
  auto found = m_plugins.find(name);
  return found != m_plugins.end() ? &found->second : nullptr;
}

// Reads the file again on every call, since Add keeps only the path and the kinds. An unknown
// name, an unreadable block or a missing key gives an empty text; the starred texts are meant for
// display, so callers cannot take a non-empty answer as real data.
std::string CPluginList::ReadDescription(const std::string& name, const char* key) const {
  const PluginInfo* info = Find(name);
  if (info == nullptr) return std::string();
  try {
    VersionBlock block;
    switch (block.Load(info->path)) {
      case VersionBlock::kLoaded:
        break;
      case VersionBlock::kNoBlock:
      case VersionBlock::kNoMemory:
        return "** No Data **";
      case VersionBlock::kReadFailed:
        return std::string();
    }
    unsigned int language = 0;
    unsigned int codePage = 0;
    std::string text;
    if (!block.FirstTranslation(&language, &codePage) ||
        !block.String(language, codePage, key, &text)) {
      return std::string();
    }
    return text;
  } catch (...) {
    // Load handles its own failed allocation; this catches what the string copies may throw, so
    // the caller gets a text instead of an exception.
    return "** Error **";
  }
}

}  // namespace pluginlib
