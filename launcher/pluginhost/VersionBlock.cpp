// Reading a version block and looking up its values.
#include "VersionBlock.h"

#include <cstring>
#include <new>

#include "PluginRules.h"

namespace {

// A version resource is at most 64 KiB; with the room the system adds for converted texts a
// block is well below this. A larger size is not a version block worth reading.
constexpr DWORD kMaxVersionInfoSize = 1u << 20;

}  // namespace

CVersionBlock::LoadResult CVersionBlock::Load(const char* path) {
  m_data.clear();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  if (size == 0) {
    m_lastError = GetLastError();
    return kNoBlock;
  }
  if (size > kMaxVersionInfoSize) return kNoMemory;
  try {
    m_data.assign(size, '\0');
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  if (!GetFileVersionInfoA(path, 0, size, m_data.data())) {
    m_lastError = GetLastError();
    m_data.clear();
    return kReadFailed;
  }
  return kLoaded;
}

bool CVersionBlock::FirstTranslation(unsigned int* language, unsigned int* codePage) const {
  UINT length = 0;
  const char* value = Query("\\VarFileInfo\\Translation", &length);
  if (value == nullptr || length < 4 || !Holds(value, 4)) return false;
  WORD words[2];
  std::memcpy(words, value, sizeof words);
  *language = words[0];
  *codePage = words[1];
  return true;
}

bool CVersionBlock::String(unsigned int language, unsigned int codePage, const char* key,
                           std::string* text) const {
  UINT length = 0;
  const std::string path = pluginlib::VersionStringPath(language, codePage, key);
  const char* value = Query(path.c_str(), &length);
  if (value == nullptr) return false;
  // The system's texts end within the block; never read past it for one that does not.
  const std::size_t room = static_cast<std::size_t>(m_data.data() + m_data.size() - value);
  text->assign(value, strnlen(value, room));
  return true;
}

std::string CVersionBlock::Value(const char* key) const {
  unsigned int language = 0;
  unsigned int codePage = 0;
  std::string text;
  if (!FirstTranslation(&language, &codePage) || !String(language, codePage, key, &text)) {
    return std::string();
  }
  return text;
}

const char* CVersionBlock::Query(const char* subBlock, UINT* length) const {
  void* value = nullptr;
  if (m_data.empty() || !VerQueryValueA(m_data.data(), subBlock, &value, length)) {
    return nullptr;
  }
  const char* text = static_cast<const char*>(value);
  return Holds(text, 1) ? text : nullptr;
}

bool CVersionBlock::Holds(const char* at, std::size_t count) const {
  const char* begin = m_data.data();
  const char* end = begin + m_data.size();
  return at >= begin && at < end && static_cast<std::size_t>(end - at) >= count;
}
