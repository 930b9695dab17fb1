// libFuzzer target for the program-file check made before a file goes to the system's icon
// readers. The input is a whole file. Besides running without undefined behaviour:
// - the check never asks its reader for bytes outside the input;
// - a file it calls sound is walked again here, independently and with every bound checked, as
//   an icon reader walks it (every address, the root's and each data entry's, found in the first
//   section of the table whose start is at most the address and whose end, its start plus its
//   raw size summed in 32 bits, lies beyond it; the root's offsets from the root's place in the
//   file, types matched by their id's low word, a language directory's first entry taken whatever
//   its counts; for a 16-bit program its resource table, walked unless the resident names lie 0
//   to 8 bytes after it, until both the icon and the icon-group type are met): nothing the walk
//   reaches lies outside the input, no directory is reached twice, no language directory is
//   empty, every icon a group may name (a row's id, or 0 for a group of no row or of a header the
//   readers do not take) is found where the readers look it up (by a binary search on the low
//   words of the icons' directory that a binary search on the root finds; among a 16-bit
//   program's last icon type met, by the id with the high bit set; where they find no icons they
//   look up none), and every icon image passes
//   the image rule (written apart here: a PNG with an IHDR first claiming 1 to kIconPngMaxSide
//   pixels a side, each chunk after it up to the first IDAT lying whole in the image, or a bitmap
//   whose header size is of the BITMAPINFOHEADER family from 40 bytes and lies in the image,
//   claiming a width of at most kIconBitmapMaxWidth, a height of at most kIconBitmapMaxHeight and
//   1 to kIconBitmapMaxBits bits a pixel, all unsigned), and the tree's address is not below the
//   headers' size (the readers would take it for a file offset);
// - it reads headers, directories and images' first bytes only: every read lies within one of the
//   structures that walk passes through (headers, section table, directories with their entries,
//   names, data entries, icon groups' headers and rows, the first 40 bytes of each image and a
//   PNG image's chunk headers up to the image data; for a 16-bit program its header and resource
//   table), never further into an image; and with every byte it did not read changed, it answers
//   the same;
// - it calls a file no program file exactly when the file does not begin with "MZ".
//
// Seeds in corpus/programfile: the launcher of both builds (PE32+ and PE32) cut down to its headers
// and resource section (cut_pe_to_resources.py), a plug-in of both builds cut the same way (a
// version block, no icons), and small programs built by tests/support/ProgramFileBytes.cpp: a
// PE32+ of three icons, a PE32 of one, a 16-bit program. From the sweep against Wine's readers
// (tests/sweep): a program whose icon group's language directory counts no entry, one whose root
// names the group 0x0001000E, one whose one-byte icon ends the file on a page, one whose headers'
// size reaches past the tree's address, one whose PNG icon claims 32768 x 32768 pixels, one whose
// 32-bit icon claims 0x10000000 x 2 pixels, the launcher cut down as above with its 32-bit icons
// claiming 0x10000000 x 2, and one whose two sections start at 0xFFFFF000, the first's end
// wrapping to 0 (the readers take the second, whose root points 2 GiB away); a program of a PNG
// icon, and one whose icon claims 1024 x 2048 (sound). Section layouts, each sound: two sections
// of one start (the readers take the first), the first's end wrapping (they take the second),
// overlapping sections, a first section of raw size 0. 16-bit programs (class ne-table of the
// sweep): the resource table at 0xFFF0 or in the icon's bytes, above the resident names at 0x6C,
// a shift of 36, a group naming an icon the table lacks (refused); the table above the resident
// names, no closing type after both icon types, a group of no row with an icon 0x8000, two group
// types (sound). Icon groups: one naming an icon the program lacks, one over an icons' directory
// out of order that the readers' search misses (refused), the root's types out of order (sound).
// PNG chunks (class png-chunks): a PNG icon whose tEXt claims 0x7FFF0000 bytes before the image
// data (refused), one with whole chunks before and after it (sound).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "IconImageCheck.h"
#include "ProgramFileCheck.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

using Range = std::pair<std::uint64_t, std::uint64_t>;  // offset, size

// The walk an icon reader makes, written apart from the check, on the bytes themselves.
class IndependentWalk {
 public:
  IndependentWalk(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  // Walks the whole file; aborts on anything outside it.
  void Run() {
    Structure(0, 64);
    const std::uint64_t header = U32(0x3C);
    if (header >= m_size) return;
    Structure(header, 4);
    if (std::memcmp(m_data + header, "PE\0\0", 4) == 0) return RunPortable(header);
    if (m_data[header] == 'N' && m_data[header + 1] == 'E') return RunSixteenBit(header);
  }

  // Whether `range` lies within one of the structures walked.
  bool InStructure(const Range& range) const {
    for (const Range& structure : m_structures) {
      if (range.first >= structure.first &&
          range.first + range.second <= structure.first + structure.second) {
        return true;
      }
    }
    return false;
  }

 private:
  struct Section {
    std::uint32_t address;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
  };

  void Structure(std::uint64_t offset, std::uint64_t size) {
    Inside(offset, size);
    m_structures.push_back({offset, size});
  }

  void Inside(std::uint64_t offset, std::uint64_t size) const {
    Check(offset <= m_size && size <= m_size - offset);
    if (size == 0) return;
    // The first and last byte: AddressSanitizer sees a read past the input.
    volatile std::uint8_t sink = m_data[offset];
    sink = static_cast<std::uint8_t>(sink + m_data[offset + size - 1]);
    (void)sink;
  }

  std::uint32_t U16(std::uint64_t at) const {
    Inside(at, 2);
    return m_data[at] | static_cast<std::uint32_t>(m_data[at + 1]) << 8;
  }

  std::uint32_t U32(std::uint64_t at) const { return U16(at) | U16(at + 2) << 16; }

  std::uint32_t Big32(std::uint64_t at) const {
    Inside(at, 4);
    return static_cast<std::uint32_t>(m_data[at]) << 24 |
           static_cast<std::uint32_t>(m_data[at + 1]) << 16 |
           static_cast<std::uint32_t>(m_data[at + 2]) << 8 | m_data[at + 3];
  }

  // The image rule on the image of `size` bytes at `at`, whose first bytes are a structure, and
  // for a PNG image the header of each chunk from the one after IHDR to the first IDAT.
  void ImageSound(std::uint64_t at, std::uint64_t size) {
    Inside(at, size);
    Structure(at, size < 40 ? size : 40);
    static const std::uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 8 && std::memcmp(m_data + at, kSignature, 8) == 0) {
      Check(size >= 29 && Big32(at + 8) == 13 && std::memcmp(m_data + at + 12, "IHDR", 4) == 0);
      Check(Big32(at + 16) - 1 < kIconPngMaxSide && Big32(at + 20) - 1 < kIconPngMaxSide);
      // Each chunk the readers read before the image data lies whole in the image: its length,
      // type, data and CRC. They stop at IEND and at the image's end.
      for (std::uint64_t chunk = 33; chunk + 8 <= size;) {
        Structure(at + chunk, 8);
        if (std::memcmp(m_data + at + chunk + 4, "IDAT", 4) == 0 ||
            std::memcmp(m_data + at + chunk + 4, "IEND", 4) == 0) {
          break;
        }
        const std::uint64_t end = chunk + 12 + Big32(at + chunk);
        Check(end <= size);
        chunk = end;
      }
      return;
    }
    Check(size >= 4);
    const std::uint32_t header = U32(at);
    // The BITMAPINFOHEADER family from 40 bytes: the readers take a core header's colour table
    // for the rest of one.
    Check(header == 40 || header == 52 || header == 56 || header == 64 || header == 108 ||
          header == 124);
    Check(header <= size);
    // The claimed size, read unsigned: negative ones are far past the bound.
    Check(U32(at + 4) <= kIconBitmapMaxWidth && U32(at + 8) <= kIconBitmapMaxHeight);
    const std::uint32_t bits = U16(at + 14);
    Check(bits >= 1 && bits <= kIconBitmapMaxBits);
  }

  void RunPortable(std::uint64_t header) {
    Structure(header, 24);
    const std::uint64_t optional = header + 24;
    const std::uint32_t optionalSize = U16(header + 20);
    Structure(optional, optionalSize);
    const std::uint32_t magic = U16(optional);
    Check(magic == 0x10b || magic == 0x20b);
    const std::uint64_t directories = optional + (magic == 0x10b ? 96 : 112);
    const std::uint64_t table = optional + optionalSize;
    const std::uint32_t sections = U16(header + 6);
    Structure(table, 40ull * sections);
    for (std::uint32_t i = 0; i < sections; ++i) {
      const std::uint64_t row = table + 40ull * i;
      m_sections.push_back({U32(row + 12), U32(row + 16), U32(row + 20)});
      if (m_sections.back().rawSize != 0)
        Inside(m_sections.back().rawOffset, m_sections.back().rawSize);
    }
    if (U32(directories - 4) <= 2) return;
    const std::uint32_t root = U32(directories + 16);
    if (root == 0) return;
    // Below the headers' size the readers take the address for a file offset.
    Check(root >= U32(optional + 60));
    const Section* section = ReadersSection(root);
    Check(section != nullptr);
    m_root = section->rawOffset + std::uint64_t{root - section->address};
    m_treeEnd = std::uint64_t{section->rawOffset} + section->rawSize;
    const std::uint32_t named = U16(InTree(0, 16) + 12);
    const std::uint32_t total = named + U16(m_root + 14);
    Check(m_directories.insert(0).second);
    Structure(InTree(0, 16 + 8ull * total), 16 + 8ull * total);
    const std::uint64_t icons = SearchById(m_root, 3);
    if (icons != kNotFound) m_readersIcons = U32(icons + 4) & 0x7FFFFFFFu;
    for (std::uint32_t i = named; i < total; ++i) {
      const std::uint64_t entry = InTree(16 + 8ull * i, 8);
      const std::uint32_t type = U32(entry) & 0xFFFF;
      if (type == 3 || type == 14) Walk(U32(entry + 4), type, 1);
    }
    // Where the readers find the icons' directory, they look up there every icon a group names.
    if (icons == kNotFound) return;
    for (const Range& group : m_groups) {
      for (const std::uint32_t id : GroupIds(group.first, group.second)) {
        Check(SearchById(m_root + m_readersIcons, id) != kNotFound);
      }
    }
  }

  static constexpr std::uint64_t kNotFound = ~std::uint64_t{0};

  // The entry a reader finds for `id` in the directory at `at` (its place in the file): a binary
  // search over the id entries, after the named ones, by the low word of each name.
  std::uint64_t SearchById(std::uint64_t at, std::uint32_t id) const {
    std::int64_t low = U16(at + 12);
    std::int64_t high = low + static_cast<std::int64_t>(U16(at + 14)) - 1;
    while (low <= high) {
      const std::int64_t middle = (low + high) / 2;
      const std::uint64_t entry = at + 16 + 8 * static_cast<std::uint64_t>(middle);
      const std::uint32_t found = U16(entry);
      if (found == id) return entry;
      if (found > id) {
        high = middle - 1;
      } else {
        low = middle + 1;
      }
    }
    return kNotFound;
  }

  // The icon ids a reader may look up through the group of `size` bytes at `at`: a row's (any of
  // them), or 0 when its header is none they take or it counts no row.
  std::vector<std::uint32_t> GroupIds(std::uint64_t at, std::uint64_t size) {
    Check(size >= 6);
    const std::uint32_t count = U16(at + 4);
    Check(6 + 14ull * count <= size);
    Structure(at, 6 + 14ull * count);
    if (U16(at) != 0 || (U16(at + 2) & 3) == 0 || count == 0) return {0};
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < count; ++i) ids.push_back(U16(at + 6 + 14ull * i + 12));
    return ids;
  }

  std::uint64_t InTree(std::uint64_t offset, std::uint64_t size) const {
    const std::uint64_t at = m_root + offset;
    Check(at + size <= m_treeEnd);
    Inside(at, size);
    return at;
  }

  void Walk(std::uint32_t target, std::uint32_t type, int level) {
    const bool directory = (target & 0x80000000u) != 0;
    const std::uint64_t offset = target & 0x7FFFFFFFu;
    if (level == 3) {
      Check(!directory);
      const std::uint64_t entry = InTree(offset, 16);
      Structure(entry, 16);
      const std::uint32_t size = U32(entry + 4);
      const std::uint64_t data = MapRva(U32(entry), size);
      if (type == 14) {
        GroupIds(data, size);
        m_groups.push_back({data, size});
      } else {
        ImageSound(data, size);
      }
      return;
    }
    Check(directory);
    Check(m_directories.insert(offset).second);
    const std::uint64_t head = InTree(offset, 16);
    const std::uint32_t named = U16(head + 12);
    const std::uint32_t total = named + U16(head + 14);
    Check(level != 2 || total > 0);
    Structure(InTree(offset, 16 + 8ull * total), 16 + 8ull * total);
    for (std::uint32_t i = 0; i < total; ++i) {
      const std::uint64_t entry = head + 16 + 8ull * i;
      if (i < named) {
        const std::uint64_t name = U32(entry) & 0x7FFFFFFFu;
        Structure(InTree(name, 2), 2);
        InTree(name + 2, 2ull * U16(InTree(name, 2)));
      }
      Walk(U32(entry + 4), type, level + 1);
    }
  }

  // The section a reader takes for `address`: the first in table order that starts at or below
  // it and whose end lies beyond it, the end summed in 32 bits as the reader's fields are.
  const Section* ReadersSection(std::uint32_t address) const {
    for (const Section& section : m_sections) {
      const std::uint32_t end = section.address + section.rawSize;
      if (section.address <= address && address < end) return &section;
    }
    return nullptr;
  }

  // Where a reader reads `size` bytes at `rva`: in its section, at the section's file offset
  // plus the address's distance from its start; they must lie inside the input.
  std::uint64_t MapRva(std::uint32_t rva, std::uint32_t size) const {
    const Section* section = ReadersSection(rva);
    Check(section != nullptr);
    const std::uint64_t at = section->rawOffset + std::uint64_t{rva - section->address};
    Inside(at, size);
    return at;
  }

  void RunSixteenBit(std::uint64_t header) {
    Structure(header, 64);
    // The readers subtract the offsets as signed numbers and compare the difference unsigned.
    const std::int64_t resources = U16(header + 0x24);
    const std::int64_t difference = static_cast<std::int64_t>(U16(header + 0x26)) - resources;
    if (difference >= 0 && difference <= 8) return;
    std::uint64_t at = header + static_cast<std::uint64_t>(resources);
    Structure(at, 2);
    const std::uint32_t shift = U16(at);
    Check(shift <= 16);
    at += 2;
    // The readers stop once they have met both types; the last icon type met holds their icons.
    bool iconsMet = false;
    bool groupsMet = false;
    std::vector<std::uint32_t> icons;
    std::vector<Range> groups;
    while (!(iconsMet && groupsMet)) {
      const std::uint32_t id = U16(at);
      if (id == 0) {
        Structure(at, 2);
        break;
      }
      const std::uint32_t count = U16(at + 2);
      const bool followed = id == 0x8003 || id == 0x800E;
      Inside(at, 8 + 12ull * count);
      Structure(at, followed ? 8 + 12ull * count : 8);
      if (id == 0x8003) icons.clear();
      for (std::uint32_t i = 0; i < count && followed; ++i) {
        const std::uint64_t row = at + 8 + 12ull * i;
        const std::uint64_t offset = std::uint64_t{U16(row)} << shift;
        const std::uint64_t length = std::uint64_t{U16(row + 2)} << shift;
        Inside(offset, length);
        if (id == 0x800E) {
          groups.push_back({offset, length});
        } else {
          ImageSound(offset, length);
          icons.push_back(U16(row + 6));
        }
      }
      iconsMet |= id == 0x8003;
      groupsMet |= id == 0x800E;
      at += 8 + 12ull * count;
    }
    // Every icon a group may name is a row of those icons, its id with the high bit set. Without
    // an icon type the readers look none up.
    for (const Range& group : groups) {
      for (const std::uint32_t id : GroupIds(group.first, group.second)) {
        bool found = !iconsMet;
        for (const std::uint32_t icon : icons) found |= icon == (id | 0x8000);
        Check(found);
      }
    }
  }

  const std::uint8_t* m_data;
  std::size_t m_size;
  std::vector<Section> m_sections;
  std::uint64_t m_root = 0;
  std::uint64_t m_treeEnd = 0;
  std::set<std::uint64_t> m_directories;
  std::vector<Range> m_structures;
  // The icon groups' data, and the readers' icons' directory (its offset from the root).
  std::vector<Range> m_groups;
  std::uint32_t m_readersIcons = 0;
};

// Judges `data`, recording every read in `reads`; aborts on a read outside the input.
ProgramFileCheck Judge(const std::uint8_t* data, std::size_t size, std::vector<Range>* reads) {
  const ProgramFileReader read = [&](std::uint64_t offset, void* out, std::size_t bytes) {
    Check(offset <= size && bytes <= size - offset);
    reads->push_back({offset, bytes});
    if (bytes != 0) std::memcpy(out, data + offset, bytes);
    return true;
  };
  return CheckProgramFile(read, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<Range> reads;
  const ProgramFileCheck check = Judge(data, size, &reads);
  const bool mz = size >= 2 && data[0] == 'M' && data[1] == 'Z';
  Check((check == ProgramFileCheck::kNotProgramFile) == !mz);
  if (!mz) return 0;

  if (check == ProgramFileCheck::kSound) {
    IndependentWalk walk(data, size);
    walk.Run();
    for (const Range& read : reads) Check(walk.InStructure(read));
  }

  // Every byte it did not read changed: the same answer.
  std::vector<std::uint8_t> changed(data, data + size);
  std::vector<bool> read(size, false);
  for (const Range& range : reads) {
    for (std::uint64_t i = range.first; i < range.first + range.second; ++i) read[i] = true;
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (!read[i]) changed[i] ^= 0xA5;
  }
  std::vector<Range> again;
  Check(Judge(changed.data(), changed.size(), &again) == check);
  return 0;
}
