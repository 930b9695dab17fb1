// Reading a version block and looking up its values.
#include "VersionBlock.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "PluginRules.h"
#include "ScopedHandle.h"
#include "VersionResource.h"

namespace {

// A version resource is at most 64 KiB; with the room the system adds for converted texts a
// block is well below this. A larger size is not a version block worth reading.
constexpr DWORD kMaxVersionInfoSize = 1u << 20;

// Asks for the needed byte count first, then converts into a string of exactly that size. The
// length is passed explicitly, so no terminator is counted or written. Empty text returns early
// because the conversion call rejects a length of 0.
std::string ToAnsi(const std::u16string& wide) {
  if (wide.empty()) return std::string();
  const wchar_t* text = reinterpret_cast<const wchar_t*>(wide.data());
  const int length = static_cast<int>(wide.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::string();
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, length, &ansi[0], bytes, nullptr, nullptr);
  return ansi;
}

}  // namespace

// ToAnsi hands char16_t data on as wchar_t without converting it, which works only while both have
// the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "version texts are UTF-16");

CVersionBlock::CVersionBlock() {}

// Defined here, where VersionResourceView is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
CVersionBlock::~CVersionBlock() {}

// A direct read that answers false, even for a file that cannot be opened, falls through to the
// system's functions, so the failure codes come from them alone.
CVersionBlock::LoadResult CVersionBlock::Load(const char* path) {
  if (LoadDirectly(path)) return kLoaded;
  return LoadThroughSystem(path);
}

bool CVersionBlock::LoadDirectly(const char* path) {
  m_view.reset();
  m_data.clear();
  m_fileReads = 0;
  m_fileBytes = 0;
  kernel::ScopedHandle file(CreateFileA(path, GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size;
  if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) return false;
  // The headers, the resource tree and the block lie in a page or two of the file: whole pages
  // are read and kept, so that the dozen small reads of the walk cost two or three system calls.
  const std::uint64_t fileSize = static_cast<std::uint64_t>(size.QuadPart);
  std::vector<unsigned char> cache;
  std::uint64_t cacheStart = 0;
  // Serves each request from one cached run of whole pages and replaces the run when the request
  // is not wholly inside it. In a 6000-byte file, 100 bytes at offset 5000 read from 4096 to 6000:
  // the end rounds up to 8192 and is cut to the file size.
  const pluginlib::FileReader read = [&](std::uint64_t offset, void* out, std::size_t count) {
    // Compared by subtraction, so that a huge offset or count taken from a damaged file cannot
    // wrap the sum around.
    if (offset > fileSize || count > fileSize - offset) return false;
    if (offset < cacheStart || offset + count > cacheStart + cache.size()) {
      constexpr std::uint64_t kPage = 4096;
      const std::uint64_t start = offset - offset % kPage;
      const std::uint64_t end = std::min(fileSize, (offset + count + kPage - 1) / kPage * kPage);
      if (end - start > MAXDWORD) return false;
      cache.resize(static_cast<std::size_t>(end - start));
      cacheStart = start;
      OVERLAPPED at = {};
      at.Offset = static_cast<DWORD>(start);
      at.OffsetHigh = static_cast<DWORD>(start >> 32);
      DWORD got = 0;
      ++m_fileReads;
      m_fileBytes += cache.size();
      if (!ReadFile(file.Get(), cache.data(), static_cast<DWORD>(cache.size()), &got, &at) ||
          got != cache.size()) {
        // With the cache empty, the next request for data reads again instead of copying bytes
        // that never arrived.
        cache.clear();
        return false;
      }
    }
    if (count != 0) std::memcpy(out, cache.data() + (offset - cacheStart), count);
    return true;
  };
  try {
    pluginlib::VersionResourcePlace place;
    if (!LocateVersionResource(read, fileSize, &place)) return false;
    std::vector<unsigned char> bytes(place.size);
    if (!read(place.offset, bytes.data(), bytes.size())) return false;
    auto view = std::make_unique<pluginlib::VersionResourceView>(std::move(bytes));
    // Up to here m_view is still null, so turning the block down leaves nothing behind that a
    // lookup could mistake for a loaded one.
    if (!view->Plain()) return false;
    m_path = path;
    m_view = std::move(view);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// The lookups choose their source by m_view, so it has to be dropped before they can use m_data.
CVersionBlock::LoadResult CVersionBlock::LoadThroughSystem(const char* path) {
  m_view.reset();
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
    // Without this, later lookups would search a buffer that was not properly filled.
    m_data.clear();
    return kReadFailed;
  }
  return kLoaded;
}

bool CVersionBlock::FirstTranslation(unsigned int* language, unsigned int* codePage) const {
  if (m_view) return m_view->FirstTranslation(language, codePage);
  UINT length = 0;
  const char* value = Query("\\VarFileInfo\\Translation", &length);
  // The value starts with two 16-bit words, language then code page, so anything under 4 bytes
  // cannot hold a pair.
  if (value == nullptr || length < 4 || !Holds(value, 4)) return false;
  WORD words[2];
  std::memcpy(words, value, sizeof words);
  *language = words[0];
  *codePage = words[1];
  return true;
}

bool CVersionBlock::String(unsigned int language, unsigned int codePage, const char* key,
                           std::string* text) const {
  if (m_view) {
    std::u16string wide;
    switch (m_view->String(language, codePage, key, &wide)) {
      case pluginlib::VersionResourceView::kFound:
        *text = ToAnsi(wide);
        return true;
      case pluginlib::VersionResourceView::kMissing:
        return false;
      case pluginlib::VersionResourceView::kAskSystem:
        break;
    }
    // A value not marked as text, or of no length: what the system makes of it is the rule.
    CVersionBlock system;
    // The second block is loaded through the system only, so its m_view is null and its String
    // takes the branch below: the recursion ends after one step.
    return system.LoadThroughSystem(m_path.c_str()) == kLoaded &&
           system.String(language, codePage, key, text);
  }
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

// Null also when m_data is empty, as it is after a direct read or a failed load.
const char* CVersionBlock::Query(const char* subBlock, UINT* length) const {
  void* value = nullptr;
  if (m_data.empty() || !VerQueryValueA(m_data.data(), subBlock, &value, length)) {
    return nullptr;
  }
  const char* text = static_cast<const char*>(value);
  return Holds(text, 1) ? text : nullptr;
}

// Testing at < end before subtracting keeps the difference positive for the cast. In a 100-byte
// block, 4 bytes at offset 98 are refused, as only 2 remain.
bool CVersionBlock::Holds(const char* at, std::size_t count) const {
  const char* begin = m_data.data();
  const char* end = begin + m_data.size();
  return at >= begin && at < end && static_cast<std::size_t>(end - at) >= count;
}
