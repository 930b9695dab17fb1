// The check of a program or library file before the system's icon readers (see ProgramFileCheck.h).
#include "ProgramFileCheck.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "IconImageCheck.h"

namespace {

constexpr std::uint32_t kIconType = 3;
constexpr std::uint32_t kIconGroupType = 14;
constexpr std::size_t kDosHeaderBytes = 64;
constexpr std::size_t kDosHeaderOffsetField = 0x3C;
// An icon group's data: a 6-byte header whose last word counts the 14-byte rows that follow.
constexpr std::uint64_t kGroupHeaderBytes = 6;
constexpr std::uint64_t kGroupRowBytes = 14;

// The readers compare ids by their low word alone: an entry 0x0001000E is an icon group to them.
std::uint32_t ReaderId(std::uint32_t name) {
  return name & 0xFFFF;
}

// Whether the icon-group data of `size` bytes at `offset` holds the rows its header counts: the
// readers go through every row it claims.
bool GroupFits(const PeResourceTree& file, std::uint64_t offset, std::uint64_t size) {
  unsigned char header[kGroupHeaderBytes];
  if (size < sizeof header || !file.ReadFile(offset, header, sizeof header)) return false;
  return kGroupHeaderBytes + kGroupRowBytes * PeWord(header + 4) <= size;
}

// The walk of a PE file's icon and icon-group subtrees.
class ResourceWalk {
 public:
  ResourceWalk(const PeResourceTree& tree, const ProgramFileReader& read)
      : m_tree(tree), m_read(read) {}

  bool RootSound() {
    std::vector<PeResourceTree::Entry> types;
    std::uint32_t named = 0;
    if (!ReadDirectory(0, &types, &named)) return false;
    // Readers look a type up by its id, among the entries after the named ones.
    for (std::size_t i = named; i < types.size(); ++i) {
      const std::uint32_t type = ReaderId(types[i].name);
      if (type != kIconType && type != kIconGroupType) continue;
      if (!SubtreeSound(types[i].target, type, 1)) return false;
    }
    // The images' first bytes once the tree is walked, in the order they lie in the file: the
    // tree's pages stay at hand during the walk, and each page of images is read once.
    std::sort(m_images.begin(), m_images.end());
    m_images.erase(std::unique(m_images.begin(), m_images.end()), m_images.end());
    for (const auto& image : m_images) {
      if (!IconImageSoundAt(m_read, image.first, image.second)) return false;
    }
    return true;
  }

 private:
  // The subtree under an entry whose target is `target`, at `level` (1 the names, 2 the
  // languages, each a directory; below them the data entries).
  bool SubtreeSound(std::uint32_t target, std::uint32_t type, int level) {
    if (level > 2)
      return (target & PeResourceTree::kSubdirectoryFlag) == 0 && DataSound(target, type);
    if ((target & PeResourceTree::kSubdirectoryFlag) == 0) return false;
    std::vector<PeResourceTree::Entry> entries;
    std::uint32_t named = 0;
    if (!ReadDirectory(target & ~PeResourceTree::kSubdirectoryFlag, &entries, &named)) return false;
    // The readers take a language directory's first entry without looking at its counts.
    if (level == 2 && entries.empty()) return false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i < named && !NameSound(entries[i].name)) return false;
      if (!SubtreeSound(entries[i].target, type, level + 1)) return false;
    }
    return true;
  }

  bool ReadDirectory(std::uint32_t offset, std::vector<PeResourceTree::Entry>* entries,
                     std::uint32_t* named) {
    if (!m_visited.insert(offset).second) return false;
    const std::uint32_t left = kProgramFileMaxWalkedEntries - m_walked;
    const std::uint32_t most =
        left < PeResourceTree::kMaxDirectoryEntries ? left : PeResourceTree::kMaxDirectoryEntries;
    if (!m_tree.ReadDirectory(offset, most, entries, named)) return false;
    m_walked += static_cast<std::uint32_t>(entries->size());
    return true;
  }

  // A name: a 16-bit count of UTF-16 units, then the units.
  bool NameSound(std::uint32_t name) {
    const std::uint64_t offset = name & ~PeResourceTree::kNamedFlag;
    unsigned char length[2];
    return m_tree.ReadInTree(offset, length, sizeof length) &&
           m_tree.ReadInTree(offset + sizeof length, nullptr, 2u * PeWord(length));
  }

  // A data entry and the bytes it names, where the readers find them: an icon group's header, or
  // an icon image's first bytes once the walk is done.
  bool DataSound(std::uint32_t offset, std::uint32_t type) {
    PeResourceTree::DataEntry data;
    std::uint64_t at = 0;
    if (!m_tree.ReadDataEntry(offset, &data) || !m_tree.MapRva(data.rva, data.size, &at)) {
      return false;
    }
    if (type != kIconType) return GroupFits(m_tree, at, data.size);
    m_images.emplace_back(at, data.size);
    return true;
  }

  const PeResourceTree& m_tree;
  const ProgramFileReader& m_read;
  // Every icon image's place and size, checked once the walk is done.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> m_images;
  std::set<std::uint32_t> m_visited;
  std::uint32_t m_walked = 0;
};

ProgramFileCheck Judged(bool sound) {
  return sound ? ProgramFileCheck::kSound : ProgramFileCheck::kDamaged;
}

ProgramFileCheck CheckPortableExecutable(const ProgramFileReader& read, std::uint64_t fileSize) {
  PeResourceTree tree(read, fileSize);
  const PeResourceTree::Layout layout = tree.Open();
  if (layout != PeResourceTree::Layout::kNoResources &&
      layout != PeResourceTree::Layout::kResources) {
    return ProgramFileCheck::kDamaged;
  }
  for (const PeResourceTree::Section& section : tree.Sections()) {
    if (section.rawSize != 0 && std::uint64_t{section.rawOffset} + section.rawSize > fileSize) {
      return ProgramFileCheck::kDamaged;
    }
  }
  if (layout == PeResourceTree::Layout::kNoResources) return ProgramFileCheck::kSound;
  ResourceWalk walk(tree, read);
  return Judged(walk.RootSound());
}

// A 16-bit program's resource table: an alignment shift, then for each type its id, count and
// four reserved bytes, and a 12-byte row for each resource (offset and length in units of the
// alignment, flags, id and two words kept by the loader); a type id of 0 closes the table.
ProgramFileCheck CheckSixteenBit(const PeResourceTree& file, const ProgramFileReader& read,
                                 std::uint64_t header) {
  constexpr std::size_t kHeaderBytes = 64;
  constexpr std::size_t kTypeBytes = 8;
  constexpr std::size_t kRowBytes = 12;
  constexpr std::uint16_t kIconTypeId = 0x8000 | kIconType;
  constexpr std::uint16_t kIconGroupTypeId = 0x8000 | kIconGroupType;
  // Offsets are 16-bit words shifted: beyond 16 the product leaves 32 bits.
  constexpr std::uint16_t kMaxShift = 16;

  unsigned char head[kHeaderBytes];
  if (!file.ReadFile(header, head, sizeof head)) return ProgramFileCheck::kDamaged;
  const int resources = PeWord(head + 0x24);
  const int residentNames = PeWord(head + 0x26);
  // The readers take a table no longer than one type's header as none at all.
  if (residentNames - resources <= static_cast<int>(kTypeBytes)) return ProgramFileCheck::kSound;

  std::uint64_t at = header + static_cast<std::uint64_t>(resources);
  unsigned char shiftBytes[2];
  if (!file.ReadFile(at, shiftBytes, sizeof shiftBytes)) return ProgramFileCheck::kDamaged;
  const std::uint16_t shift = PeWord(shiftBytes);
  if (shift > kMaxShift) return ProgramFileCheck::kDamaged;
  at += sizeof shiftBytes;

  std::uint32_t walked = 0;
  std::vector<unsigned char> rows;
  for (;;) {
    unsigned char type[kTypeBytes];
    if (!file.ReadFile(at, type, 2)) return ProgramFileCheck::kDamaged;
    const std::uint16_t id = PeWord(type);
    if (id == 0) return ProgramFileCheck::kSound;
    if (!file.ReadFile(at, type, sizeof type)) return ProgramFileCheck::kDamaged;
    const std::uint16_t count = PeWord(type + 2);
    walked += 1 + count;
    if (walked > kProgramFileMaxWalkedEntries) return ProgramFileCheck::kDamaged;
    at += sizeof type;
    rows.resize(static_cast<std::size_t>(count) * kRowBytes);
    if (!file.ReadFile(at, rows.data(), rows.size())) return ProgramFileCheck::kDamaged;
    at += rows.size();
    if (id != kIconTypeId && id != kIconGroupTypeId) continue;
    for (std::uint16_t i = 0; i < count; ++i) {
      const unsigned char* row = rows.data() + i * kRowBytes;
      const std::uint64_t offset = std::uint64_t{PeWord(row)} << shift;
      const std::uint64_t length = std::uint64_t{PeWord(row + 2)} << shift;
      if (!file.ReadFile(offset, nullptr, length)) return ProgramFileCheck::kDamaged;
      if (id == kIconGroupTypeId ? !GroupFits(file, offset, length)
                                 : !IconImageSoundAt(read, offset, length)) {
        return ProgramFileCheck::kDamaged;
      }
    }
  }
}

}  // namespace

ProgramFileCheck CheckProgramFile(const ProgramFileReader& read, std::uint64_t fileSize) {
  unsigned char dos[kDosHeaderBytes];
  if (fileSize < 2 || !read(0, dos, 2) || dos[0] != 'M' || dos[1] != 'Z') {
    return ProgramFileCheck::kNotProgramFile;
  }
  const PeResourceTree file(read, fileSize);
  if (!file.ReadFile(0, dos, sizeof dos)) return ProgramFileCheck::kDamaged;
  const std::uint64_t header = PeDoubleWord(dos + kDosHeaderOffsetField);
  if (header >= fileSize) return ProgramFileCheck::kSound;
  unsigned char signature[4];
  if (!file.ReadFile(header, signature, sizeof signature)) return ProgramFileCheck::kDamaged;
  if (signature[0] == 'P' && signature[1] == 'E' && signature[2] == 0 && signature[3] == 0) {
    return CheckPortableExecutable(read, fileSize);
  }
  if (signature[0] == 'N' && signature[1] == 'E') return CheckSixteenBit(file, read, header);
  return ProgramFileCheck::kSound;
}
