// A library's version block read straight from its file (see VersionResource.h).
#include "VersionResource.h"

#include <cstdio>

namespace pluginlib {

namespace {

constexpr std::uint16_t kResourceTypeVersion = 16;
constexpr std::uint16_t kVersionResourceId = 1;
// A version block's length is a 16-bit field; a resource claiming much more is not one.
constexpr std::uint32_t kMaxVersionResourceSize = 0x20000;
// PE limits the system's loader itself enforces (sections) or that no sane tree reaches.
constexpr std::uint16_t kMaxSections = 96;
constexpr std::uint32_t kMaxDirectoryEntries = 4096;
constexpr std::uint32_t kSubdirectoryFlag = 0x80000000u;

std::uint16_t Le16(const unsigned char* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t Le32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

std::size_t Align4(std::size_t offset) {
  return (offset + 3) & ~static_cast<std::size_t>(3);
}

char16_t AsciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

struct Section {
  std::uint32_t virtualAddress;
  std::uint32_t rawSize;
  std::uint32_t rawOffset;
};

// The PE file as far as the resource tree needs it: its sections and the tree's root.
class PeFile {
 public:
  PeFile(const FileReader& read, std::uint64_t fileSize) : m_read(read), m_fileSize(fileSize) {}

  bool Open() {
    unsigned char dos[64];
    if (m_fileSize < sizeof dos || !m_read(0, dos, sizeof dos)) return false;
    if (dos[0] != 'M' || dos[1] != 'Z') return false;
    const std::uint64_t pe = Le32(dos + 0x3C);
    unsigned char header[24];
    if (pe + sizeof header > m_fileSize || !m_read(pe, header, sizeof header)) return false;
    if (header[0] != 'P' || header[1] != 'E' || header[2] != 0 || header[3] != 0) return false;
    const std::uint16_t sections = Le16(header + 6);
    const std::uint16_t optionalSize = Le16(header + 20);
    if (sections == 0 || sections > kMaxSections) return false;

    std::vector<unsigned char> optional(optionalSize);
    if (optionalSize < 2 || !ReadFile(pe + sizeof header, optional.data(), optional.size())) {
      return false;
    }
    std::size_t directories = 0;
    switch (Le16(optional.data())) {
      case 0x10b:  // PE32
        directories = 96;
        break;
      case 0x20b:  // PE32+
        directories = 112;
        break;
      default:
        return false;
    }
    constexpr std::size_t kResourceDirectory = 2;
    if (optional.size() < directories + (kResourceDirectory + 1) * 8) return false;
    if (Le32(optional.data() + directories - 4) <= kResourceDirectory) return false;
    m_resourceRoot = Le32(optional.data() + directories + kResourceDirectory * 8);
    if (m_resourceRoot == 0) return false;

    std::vector<unsigned char> table(static_cast<std::size_t>(sections) * 40);
    if (!ReadFile(pe + sizeof header + optionalSize, table.data(), table.size())) return false;
    for (std::uint16_t i = 0; i < sections; ++i) {
      const unsigned char* entry = table.data() + i * 40;
      const Section section = {Le32(entry + 12), Le32(entry + 16), Le32(entry + 20)};
      // The loader rounds an unaligned raw offset down; such a file is left to the system.
      if (section.rawSize != 0 && section.rawOffset % 0x200 != 0) return false;
      m_sections.push_back(section);
    }
    return true;
  }

  // Reads `size` bytes at `rva`, which must lie within one section's raw data.
  bool ReadRva(std::uint64_t rva, void* out, std::size_t size,
               std::uint64_t* fileOffset = nullptr) {
    for (const Section& section : m_sections) {
      if (rva < section.virtualAddress) continue;
      const std::uint64_t into = rva - section.virtualAddress;
      if (into >= section.rawSize || size > section.rawSize - into) continue;
      const std::uint64_t offset = section.rawOffset + into;
      if (fileOffset != nullptr) *fileOffset = offset;
      return out == nullptr ? offset + size <= m_fileSize : ReadFile(offset, out, size);
    }
    return false;
  }

  // The target of the entry `id` of the resource directory at `directory` (from the tree's root);
  // with `id` below 0, of its only entry.
  bool Entry(std::uint32_t directory, int id, std::uint32_t* target) {
    unsigned char head[16];
    if (!ReadRva(std::uint64_t{m_resourceRoot} + directory, head, sizeof head)) return false;
    const std::uint32_t named = Le16(head + 12);
    const std::uint32_t total = named + Le16(head + 14);
    if (total == 0 || total > kMaxDirectoryEntries) return false;
    if (id < 0 && total != 1) return false;
    std::vector<unsigned char> entries(total * 8);
    if (!ReadRva(std::uint64_t{m_resourceRoot} + directory + sizeof head, entries.data(),
                 entries.size())) {
      return false;
    }
    if (id < 0) {
      *target = Le32(entries.data() + 4);
      return true;
    }
    // Named entries come first; an id is never one of them.
    for (std::uint32_t i = named; i < total; ++i) {
      if (Le32(entries.data() + i * 8) == static_cast<std::uint32_t>(id)) {
        *target = Le32(entries.data() + i * 8 + 4);
        return true;
      }
    }
    return false;
  }

  std::uint32_t ResourceRoot() const { return m_resourceRoot; }

 private:
  bool ReadFile(std::uint64_t offset, void* out, std::size_t size) {
    return offset <= m_fileSize && size <= m_fileSize - offset && m_read(offset, out, size);
  }

  const FileReader& m_read;
  std::uint64_t m_fileSize;
  std::uint32_t m_resourceRoot = 0;
  std::vector<Section> m_sections;
};

}  // namespace

bool LocateVersionResource(const FileReader& read, std::uint64_t fileSize,
                           VersionResourcePlace* place) {
  PeFile file(read, fileSize);
  if (!file.Open()) return false;
  std::uint32_t types = 0;
  std::uint32_t names = 0;
  std::uint32_t language = 0;
  if (!file.Entry(0, kResourceTypeVersion, &types) || (types & kSubdirectoryFlag) == 0) {
    return false;
  }
  if (!file.Entry(types & ~kSubdirectoryFlag, kVersionResourceId, &names) ||
      (names & kSubdirectoryFlag) == 0) {
    return false;
  }
  // Of several languages the system picks by the user's; only the single one is plain.
  if (!file.Entry(names & ~kSubdirectoryFlag, -1, &language) ||
      (language & kSubdirectoryFlag) != 0) {
    return false;
  }
  unsigned char data[16];
  if (!file.ReadRva(std::uint64_t{file.ResourceRoot()} + language, data, sizeof data)) {
    return false;
  }
  const std::uint32_t size = Le32(data + 4);
  if (size < 6 || size > kMaxVersionResourceSize) return false;
  std::uint64_t offset = 0;
  if (!file.ReadRva(Le32(data), nullptr, size, &offset)) return false;
  place->offset = offset;
  place->size = size;
  return true;
}

VersionResourceView::VersionResourceView(std::vector<unsigned char> block)
    : m_block(std::move(block)) {
  // A 16-bit block has its ANSI key where a 32-bit one has its type word (0 or 1).
  m_plain = m_block.size() >= 6 && m_block[4] < 0x20 && Word(0) >= 6 && Word(0) <= m_block.size();
}

bool VersionResourceView::FirstTranslation(unsigned int* language, unsigned int* codePage) const {
  if (!m_plain) return false;
  const std::size_t files = FindChild(0, "VarFileInfo");
  const std::size_t translation = files != 0 ? FindChild(files, "Translation") : 0;
  std::size_t value = 0;
  if (translation == 0 || Word(translation + 2) < 4 || !ValueStart(translation, &value) ||
      value + 4 > m_block.size()) {
    return false;
  }
  *language = Word(value);
  *codePage = Word(value + 2);
  return true;
}

VersionResourceView::StringResult VersionResourceView::String(unsigned int language,
                                                              unsigned int codePage,
                                                              const char* key,
                                                              std::u16string* text) const {
  if (!m_plain || key == nullptr) return kMissing;
  char tableName[16];
  std::snprintf(tableName, sizeof tableName, "%08x",
                ((language & 0xFFFFu) << 16) | (codePage & 0xFFFFu));
  const std::size_t strings = FindChild(0, "StringFileInfo");
  const std::size_t table = strings != 0 ? FindChild(strings, tableName) : 0;
  const std::size_t node = table != 0 ? FindChild(table, key) : 0;
  std::size_t value = 0;
  if (node == 0 || !ValueStart(node, &value)) return kMissing;
  if (Word(node + 4) != 1 || Word(node + 2) == 0) return kAskSystem;
  // As the system's conversion does: up to the terminator, never past the block.
  text->clear();
  for (std::size_t at = value; at + 1 < m_block.size(); at += 2) {
    const char16_t c = Word(at);
    if (c == 0) break;
    text->push_back(c);
  }
  return kFound;
}

std::size_t VersionResourceView::FindChild(std::size_t node, const char* key) const {
  std::size_t child = 0;
  if (!ChildrenStart(node, &child)) return 0;
  const std::size_t end = NodeEnd(node);
  while (child + 6 <= end) {
    const std::uint16_t length = Word(child);
    if (length < 6) return 0;
    if (KeyEquals(child, key)) return child;
    child += Align4(length);
  }
  return 0;
}

bool VersionResourceView::ValueStart(std::size_t node, std::size_t* value) const {
  const std::size_t end = NodeEnd(node);
  std::size_t at = node + 6;
  while (at + 2 <= end && Word(at) != 0) at += 2;
  if (at + 2 > end) return false;
  *value = Align4(at + 2);
  return true;
}

bool VersionResourceView::ChildrenStart(std::size_t node, std::size_t* children) const {
  std::size_t value = 0;
  if (!ValueStart(node, &value)) return false;
  const std::size_t valueBytes =
      static_cast<std::size_t>(Word(node + 2)) * (Word(node + 4) ? 2 : 1);
  *children = Align4(value + valueBytes);
  return *children <= NodeEnd(node);
}

std::size_t VersionResourceView::NodeEnd(std::size_t node) const {
  const std::size_t end = node + Word(node);
  return end < m_block.size() ? end : m_block.size();
}

bool VersionResourceView::KeyEquals(std::size_t node, const char* key) const {
  const std::size_t end = NodeEnd(node);
  std::size_t at = node + 6;
  for (; *key != '\0'; ++key, at += 2) {
    if (at + 2 > end) return false;
    if (AsciiLower(Word(at)) != AsciiLower(static_cast<unsigned char>(*key))) return false;
  }
  return at + 2 <= end && Word(at) == 0;
}

std::uint16_t VersionResourceView::Word(std::size_t at) const {
  return at + 1 < m_block.size() ? Le16(m_block.data() + at) : 0;
}

}  // namespace pluginlib
