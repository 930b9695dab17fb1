// A library's version block read straight from its file (see VersionResource.h).
#include "VersionResource.h"

#include <cstdio>

#include "PeResourceTree.h"

namespace pluginlib {

namespace {

constexpr std::uint16_t kResourceTypeVersion = 16;
constexpr std::uint16_t kVersionResourceId = 1;
// A version block's length is a 16-bit field; a resource claiming much more is not one.
constexpr std::uint32_t kMaxVersionResourceSize = 0x20000;
// No sane tree holds more in one directory; a plain file's far fewer.
constexpr std::uint32_t kMaxDirectoryEntries = 4096;
constexpr std::uint32_t kSubdirectoryFlag = PeResourceTree::kSubdirectoryFlag;

std::size_t Align4(std::size_t offset) {
  return (offset + 3) & ~static_cast<std::size_t>(3);
}

char16_t AsciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The target of the entry `id` of the directory at `directory` (from the tree's root); with `id`
// below 0, of its only entry.
bool Entry(const PeResourceTree& tree, std::uint32_t directory, int id, std::uint32_t* target) {
  std::vector<PeResourceTree::Entry> entries;
  std::uint32_t named = 0;
  if (!tree.ReadDirectory(directory, kMaxDirectoryEntries, &entries, &named)) return false;
  if (entries.empty()) return false;
  if (id < 0) {
    if (entries.size() != 1) return false;
    *target = entries[0].target;
    return true;
  }
  // Named entries come first; an id is never one of them.
  for (std::size_t i = named; i < entries.size(); ++i) {
    if (entries[i].name == static_cast<std::uint32_t>(id)) {
      *target = entries[i].target;
      return true;
    }
  }
  return false;
}

}  // namespace

bool LocateVersionResource(const FileReader& read, std::uint64_t fileSize,
                           VersionResourcePlace* place) {
  PeResourceTree tree(read, fileSize);
  if (tree.Open() != PeResourceTree::Layout::kResources) return false;
  for (const PeResourceTree::Section& section : tree.Sections()) {
    // The loader rounds an unaligned raw offset down; such a file is left to the system.
    if (section.rawSize != 0 && section.rawOffset % 0x200 != 0) return false;
  }
  std::uint32_t types = 0;
  std::uint32_t names = 0;
  std::uint32_t language = 0;
  if (!Entry(tree, 0, kResourceTypeVersion, &types) || (types & kSubdirectoryFlag) == 0) {
    return false;
  }
  if (!Entry(tree, types & ~kSubdirectoryFlag, kVersionResourceId, &names) ||
      (names & kSubdirectoryFlag) == 0) {
    return false;
  }
  // Of several languages the system picks by the user's; only the single one is plain.
  if (!Entry(tree, names & ~kSubdirectoryFlag, -1, &language) ||
      (language & kSubdirectoryFlag) != 0) {
    return false;
  }
  PeResourceTree::DataEntry data;
  if (!tree.ReadDataEntry(language, &data)) return false;
  if (data.size < 6 || data.size > kMaxVersionResourceSize) return false;
  std::uint64_t offset = 0;
  if (!tree.MapRva(data.rva, data.size, &offset)) return false;
  place->offset = offset;
  place->size = data.size;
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
  return at + 1 < m_block.size() ? PeWord(m_block.data() + at) : 0;
}

}  // namespace pluginlib
