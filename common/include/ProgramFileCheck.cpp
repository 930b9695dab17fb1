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

// The icon ids the readers may look up through the icon-group data of `size` bytes at `offset`,
// into `ids`; false when the data does not hold the rows its header counts (the readers go through
// every row it claims), or counts more than `rowsLeft` of the walk's bound, from which its rows
// are taken. They choose one row by its size and colours, and look up its id (the last word of
// the row); where the header is none they take (its reserved word not 0, or its type's two low
// bits 0) or counts no row, they look up id 0.
bool ReadGroupIds(const PeResourceTree& file, std::uint64_t offset, std::uint64_t size,
                  std::uint32_t* rowsLeft, std::vector<std::uint16_t>* ids) {
  unsigned char header[kGroupHeaderBytes];
  if (size < sizeof header || !file.ReadFile(offset, header, sizeof header)) return false;
  const std::uint16_t count = PeWord(header + 4);
  if (kGroupHeaderBytes + kGroupRowBytes * count > size || count > *rowsLeft) return false;
  *rowsLeft -= count;
  ids->clear();
  if (PeWord(header) != 0 || (PeWord(header + 2) & 3) == 0 || count == 0) {
    ids->push_back(0);
    return true;
  }
  std::vector<unsigned char> rows(kGroupRowBytes * count);
  if (!file.ReadFile(offset + kGroupHeaderBytes, rows.data(), rows.size())) return false;
  for (std::size_t i = 0; i < count; ++i) ids->push_back(PeWord(&rows[kGroupRowBytes * i + 12]));
  return true;
}

// The entry the readers find for `id` among a directory's id entries (those after its `named`
// ones): a binary search on the ids' low words, which takes the entries to be in order, as a
// linker writes them. Null where the search misses it.
const PeResourceTree::Entry* FindById(const std::vector<PeResourceTree::Entry>& entries,
                                      std::uint32_t named, std::uint32_t id) {
  std::int64_t low = named;
  std::int64_t high = static_cast<std::int64_t>(entries.size()) - 1;
  while (low <= high) {
    const std::int64_t middle = (low + high) / 2;
    const std::uint32_t found = ReaderId(entries[static_cast<std::size_t>(middle)].name);
    if (found == id) return &entries[static_cast<std::size_t>(middle)];
    if (found > id) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return nullptr;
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
    // The icons' directory the readers look an icon up in, found as they find it.
    const PeResourceTree::Entry* icons = FindById(types, named, kIconType);
    if (icons != nullptr) m_readersIcons = icons->target & ~PeResourceTree::kSubdirectoryFlag;
    // Readers look a type up by its id, among the entries after the named ones.
    for (std::size_t i = named; i < types.size(); ++i) {
      const std::uint32_t type = ReaderId(types[i].name);
      if (type != kIconType && type != kIconGroupType) continue;
      if (!SubtreeSound(types[i].target, type, 1)) return false;
    }
    // The readers go through each group's rows before they look for the icons' directory. Each
    // icon a group names must be one they find there: where they find none, ExtractIconEx
    // answers that it gave an icon, with no large one and the small one's handle left unset.
    // Where they find no icons' directory they give no icon at all.
    std::vector<std::uint16_t> ids;
    std::uint32_t rowsLeft = kProgramFileMaxWalkedEntries - m_walked;
    for (const auto& group : m_groups) {
      if (!ReadGroupIds(m_tree, group.first, group.second, &rowsLeft, &ids)) return false;
      for (const std::uint16_t id : ids) {
        if (icons != nullptr && FindById(m_iconNames, m_iconNamed, id) == nullptr) return false;
      }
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
    const std::uint32_t offset = target & ~PeResourceTree::kSubdirectoryFlag;
    if (!ReadDirectory(offset, &entries, &named)) return false;
    // The readers take a language directory's first entry without looking at its counts.
    if (level == 2 && entries.empty()) return false;
    if (level == 1 && type == kIconType && offset == m_readersIcons) {
      m_iconNames = entries;
      m_iconNamed = named;
    }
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

  // A data entry and the bytes it names, where the readers find them: an icon group's data or an
  // icon image's first bytes, read once the walk is done.
  bool DataSound(std::uint32_t offset, std::uint32_t type) {
    PeResourceTree::DataEntry data;
    std::uint64_t at = 0;
    if (!m_tree.ReadDataEntry(offset, &data) || !m_tree.MapRva(data.rva, data.size, &at)) {
      return false;
    }
    if (type != kIconType) {
      m_groups.emplace_back(at, data.size);
    } else {
      m_images.emplace_back(at, data.size);
    }
    return true;
  }

  const PeResourceTree& m_tree;
  const ProgramFileReader& m_read;
  // Every icon image's and icon group's place and size, checked once the walk is done.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> m_images;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> m_groups;
  // The readers' icons' directory (its offset from the root) and its entries, named ones first.
  static constexpr std::uint32_t kNoDirectory = 0xFFFFFFFFu;
  std::uint32_t m_readersIcons = kNoDirectory;
  std::vector<PeResourceTree::Entry> m_iconNames;
  std::uint32_t m_iconNamed = 0;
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
// alignment, flags, id and two words kept by the loader); a type id of 0 closes the table. The
// readers take the icon and icon-group types by their ids with the high bit set, skip every
// other type (named ones among them) by its count, and stop at the end of the table or as soon
// as they have met both, the last of each kind met being the one they use.
ProgramFileCheck CheckSixteenBit(const PeResourceTree& file, const ProgramFileReader& read,
                                 std::uint64_t header) {
  constexpr std::size_t kHeaderBytes = 64;
  constexpr std::size_t kTypeBytes = 8;
  constexpr std::size_t kRowBytes = 12;
  constexpr std::uint16_t kIconTypeId = 0x8000 | kIconType;
  constexpr std::uint16_t kIconGroupTypeId = 0x8000 | kIconGroupType;
  // Offsets are 16-bit words shifted in 32 bits: beyond 16 a row's place wraps, and from 32 the
  // readers shift by what is left over 32.
  constexpr std::uint16_t kMaxShift = 16;

  unsigned char head[kHeaderBytes];
  if (!file.ReadFile(header, head, sizeof head)) return ProgramFileCheck::kDamaged;
  const std::uint32_t resources = PeWord(head + 0x24);
  const std::uint32_t residentNames = PeWord(head + 0x26);
  // The readers take a table no longer than one type's header as none at all. They subtract the
  // two offsets as signed numbers and compare the difference unsigned: a resource table that lies
  // after the resident names is walked, wherever it points.
  if (residentNames >= resources && residentNames - resources <= kTypeBytes) {
    return ProgramFileCheck::kSound;
  }

  std::uint64_t at = header + resources;
  unsigned char shiftBytes[2];
  if (!file.ReadFile(at, shiftBytes, sizeof shiftBytes)) return ProgramFileCheck::kDamaged;
  const std::uint16_t shift = PeWord(shiftBytes);
  if (shift > kMaxShift) return ProgramFileCheck::kDamaged;
  at += sizeof shiftBytes;

  std::uint32_t walked = 0;
  std::vector<unsigned char> rows;
  // The ids of the rows of the last icon type met: the icons the readers look a group's ids up in.
  std::vector<bool> icons;
  bool iconsMet = false;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> groups;
  bool groupsMet = false;
  while (!(iconsMet && groupsMet)) {
    unsigned char type[kTypeBytes];
    if (!file.ReadFile(at, type, 2)) return ProgramFileCheck::kDamaged;
    const std::uint16_t id = PeWord(type);
    if (id == 0) break;
    if (!file.ReadFile(at, type, sizeof type)) return ProgramFileCheck::kDamaged;
    const std::uint16_t count = PeWord(type + 2);
    walked += 1 + count;
    if (walked > kProgramFileMaxWalkedEntries) return ProgramFileCheck::kDamaged;
    at += sizeof type;
    const std::size_t rowBytes = static_cast<std::size_t>(count) * kRowBytes;
    if (id != kIconTypeId && id != kIconGroupTypeId) {
      // Skipped over: only the next type's place matters.
      if (!file.ReadFile(at, nullptr, rowBytes)) return ProgramFileCheck::kDamaged;
      at += rowBytes;
      continue;
    }
    rows.resize(rowBytes);
    if (!file.ReadFile(at, rows.data(), rows.size())) return ProgramFileCheck::kDamaged;
    at += rows.size();
    for (std::uint16_t i = 0; i < count; ++i) {
      const unsigned char* row = rows.data() + i * kRowBytes;
      const std::uint64_t offset = std::uint64_t{PeWord(row)} << shift;
      const std::uint64_t length = std::uint64_t{PeWord(row + 2)} << shift;
      if (!file.ReadFile(offset, nullptr, length)) return ProgramFileCheck::kDamaged;
      if (id == kIconGroupTypeId) {
        groups.emplace_back(offset, length);
      } else if (!IconImageSoundAt(read, offset, length)) {
        return ProgramFileCheck::kDamaged;
      }
    }
    if (id == kIconTypeId) {
      icons.assign(0x10000, false);
      for (std::size_t row = 0; row < rows.size(); row += kRowBytes)
        icons[PeWord(&rows[row + 6])] = true;
      iconsMet = true;
    } else {
      groupsMet = true;
    }
  }

  // Each icon a group names must be one the readers find, a row of their icons whose id is the
  // group's with the high bit set: where they find none, ExtractIconEx answers that it gave an
  // icon, with no large one and the small one's handle left unset. Without an icon type they give
  // no icon at all.
  std::vector<std::uint16_t> ids;
  std::uint32_t rowsLeft = kProgramFileMaxWalkedEntries - walked;
  for (const auto& group : groups) {
    if (!ReadGroupIds(file, group.first, group.second, &rowsLeft, &ids)) {
      return ProgramFileCheck::kDamaged;
    }
    for (const std::uint16_t wanted : ids) {
      if (iconsMet && !icons[wanted | 0x8000]) return ProgramFileCheck::kDamaged;
    }
  }
  return ProgramFileCheck::kSound;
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
