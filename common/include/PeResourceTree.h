// The resource tree of a PE file read through a reader of its bytes, with a few small reads: the
// headers and section table, then one directory or data entry at a time, never leaving the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "IconImageCheck.h"

using ProgramFileReader = FileByteReader;

class PeResourceTree {
 public:
  // One row of the section table: where the section's bytes lie in the image and in the file.
  struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
  };

  // One entry of a resource directory. `name` is an id, or with kNamedFlag the offset of a name
  // from the tree's root; `target` is a subdirectory's offset with kSubdirectoryFlag, else a data
  // entry's.
  struct Entry {
    std::uint32_t name;
    std::uint32_t target;
  };

  // What a data entry says of its resource's bytes.
  struct DataEntry {
    std::uint32_t rva;
    std::uint32_t size;
  };

  enum class Layout {
    kNotPe,        // no "MZ", no "PE" signature where the DOS header says, or beyond the file
    kDamaged,      // the PE headers or the section table do not lie inside the file, or cannot be
                   // read as any PE file (an unknown optional-header kind, no or too many sections
                   // for a tree that is there)
    kNoResources,  // headers whole, no resource tree
    kResources,    // headers whole, and the tree's root found (SectionOf), its directory
                   // header inside the file
  };

  static constexpr std::uint32_t kNamedFlag = 0x80000000u;
  static constexpr std::uint32_t kSubdirectoryFlag = 0x80000000u;
  // The system's loader refuses images of more sections.
  static constexpr std::uint16_t kMaxSections = 96;
  // Entries of one directory: both of its 16-bit counts at their largest.
  static constexpr std::uint32_t kMaxDirectoryEntries = 2 * 0xFFFFu;

  // Nothing is read until Open. `read` must outlive the tree.
  PeResourceTree(const ProgramFileReader& read, std::uint64_t fileSize);

  // Reads the DOS and PE headers and the section table. Every later call needs kResources.
  Layout Open();

  const std::vector<Section>& Sections() const { return m_sections; }
  std::uint32_t RootRva() const { return m_rootRva; }

  // The section in which the system's icon readers find the image address `rva`: the first of
  // the table whose start is at most `rva` and whose end, its start plus its raw size summed in
  // 32 bits as the readers sum them, lies beyond it. A section whose end passes 2^32 wraps below
  // its start and so holds no address; neither the size of what is read there nor the virtual
  // size is looked at. Null when no section holds it.
  const Section* SectionOf(std::uint32_t rva) const;

  // Where `size` bytes at `rva` lie in the file: in the section SectionOf finds, at its file
  // offset plus the address's distance from its start. False when no section holds the address,
  // or the bytes do not all lie in that section's raw bytes and inside the file.
  bool MapRva(std::uint32_t rva, std::uint32_t size, std::uint64_t* fileOffset) const;

  // Reads `size` bytes at `offset` from the tree's root. The readers add the tree's offsets to the
  // root's place in the file; everything they name must lie in the raw bytes of the root's own
  // section, as in any file a linker writes, so that the bytes are those the section holds.
  bool ReadInTree(std::uint64_t offset, void* out, std::size_t size) const;

  // The directory at `offset` from the root: its entries, named ones first (`named` of them).
  // False when it does not lie in the root's section or claims more than `maxEntries` entries.
  bool ReadDirectory(std::uint32_t offset, std::uint32_t maxEntries, std::vector<Entry>* entries,
                     std::uint32_t* named) const;

  bool ReadDataEntry(std::uint32_t offset, DataEntry* data) const;

  // Reads `size` bytes at `offset` of the file; false when they are not all inside it. With
  // `out` null (here and in ReadInTree), only tells whether they are, reading nothing.
  bool ReadFile(std::uint64_t offset, void* out, std::size_t size) const;

 private:
  Layout ReadHeaders();

  const ProgramFileReader& m_read;
  std::uint64_t m_fileSize;
  std::uint64_t m_header = 0;
  std::uint32_t m_rootRva = 0;
  // The root's section: where the tree's offsets start in the file, and how far they may go.
  std::uint64_t m_rootFileOffset = 0;
  std::uint64_t m_treeBytes = 0;
  std::vector<Section> m_sections;
};

// Little-endian fields of the bytes read.
inline std::uint16_t PeWord(const unsigned char* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

inline std::uint32_t PeDoubleWord(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}
