// The resource tree of a PE file read through a reader of its bytes (see PeResourceTree.h).
#include "PeResourceTree.h"

namespace {

// Finds the resource tree of a PE file and reads its directories and data entries, checking each
// range against the file's size before any byte is fetched. Open must come first: it walks the
// headers, keeps the section table and notes where the tree starts and how far it may reach.
// ReadDirectory and ReadDataEntry then take offsets counted from the tree's root, while MapRva
// turns the address found in a data entry into a file offset through the sections.
constexpr std::size_t kDosHeaderBytes = 64;
constexpr std::size_t kDosHeaderOffsetField = 0x3C;
// The signature and the file header that follows it.
constexpr std::size_t kPeHeaderBytes = 24;
constexpr std::size_t kSectionBytes = 40;
constexpr std::size_t kDirectoryHeaderBytes = 16;
constexpr std::size_t kEntryBytes = 8;
constexpr std::size_t kDataEntryBytes = 16;
constexpr std::uint32_t kResourceDirectory = 2;
// In the optional header of both kinds, before the data directories.
constexpr std::size_t kSizeOfHeadersField = 60;

}  // namespace

PeResourceTree::PeResourceTree(const ProgramFileReader& read, std::uint64_t fileSize)
    : m_read(read), m_fileSize(fileSize) {}

PeResourceTree::Layout PeResourceTree::Open() {
  // Cleared first, so that a second Open that fails early leaves no sections or root from the one
  // before.
  m_sections.clear();
  m_rootRva = 0;
  m_rootFileOffset = 0;
  m_treeBytes = 0;
  return ReadHeaders();
}

PeResourceTree::Layout PeResourceTree::ReadHeaders() {
  unsigned char dos[kDosHeaderBytes];
  if (!ReadFile(0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z') return Layout::kNotPe;
  m_header = PeDoubleWord(dos + kDosHeaderOffsetField);
  unsigned char header[kPeHeaderBytes];
  // The signature is read alone first: a file that ends right after it is a damaged PE file, not a
  // file of another kind.
  if (!ReadFile(m_header, header, 4) || header[0] != 'P' || header[1] != 'E' || header[2] != 0 ||
      header[3] != 0) {
    return Layout::kNotPe;
  }
  if (!ReadFile(m_header, header, sizeof header)) return Layout::kDamaged;
  const std::uint16_t sections = PeWord(header + 6);
  const std::uint16_t optionalSize = PeWord(header + 20);
  // Two bytes are the least that hold the magic number read below.
  if (sections > kMaxSections || optionalSize < 2) return Layout::kDamaged;

  std::vector<unsigned char> optional(optionalSize);
  const std::uint64_t optionalAt = m_header + kPeHeaderBytes;
  if (!ReadFile(optionalAt, optional.data(), optional.size())) return Layout::kDamaged;
  std::size_t directories = 0;
  switch (PeWord(optional.data())) {
    case 0x10b:  // PE32
      directories = 96;
      break;
    case 0x20b:  // PE32+
      directories = 112;
      break;
    default:
      return Layout::kDamaged;
  }
  if (optional.size() < directories) return Layout::kDamaged;
  // The directory count is the last field before the directories, at 92 in PE32 and 108 in PE32+.
  // The resource directory has index 2, so a count of 3 or more is needed for it to exist.
  const bool hasResourceSlot = PeDoubleWord(optional.data() + directories - 4) > kResourceDirectory;
  if (hasResourceSlot) {
    // Three slots of 8 bytes must fit: a PE32 optional header needs 96 + 24 = 120 bytes, and the
    // root's address is then read at 96 + 16 = 112.
    if (optional.size() < directories + (kResourceDirectory + 1) * 8) return Layout::kDamaged;
    m_rootRva = PeDoubleWord(optional.data() + directories + kResourceDirectory * 8);
    // The readers take an address below the headers' size for an offset in the file, not one to
    // map through the sections: a tree there is not the one the sections name.
    if (m_rootRva != 0 && m_rootRva < PeDoubleWord(optional.data() + kSizeOfHeadersField)) {
      return Layout::kDamaged;
    }
  }

  std::vector<unsigned char> table(static_cast<std::size_t>(sections) * kSectionBytes);
  // The section table follows the optional header at its stated size, not at the size its kind
  // would suggest.
  if (!ReadFile(optionalAt + optionalSize, table.data(), table.size())) return Layout::kDamaged;
  for (std::uint16_t i = 0; i < sections; ++i) {
    const unsigned char* row = table.data() + i * kSectionBytes;
    m_sections.push_back({PeDoubleWord(row + 12), PeDoubleWord(row + 16), PeDoubleWord(row + 20)});
  }
  if (m_rootRva == 0) return Layout::kNoResources;

  const Section* section = SectionOf(m_rootRva);
  if (section == nullptr) return Layout::kDamaged;
  const std::uint32_t into = m_rootRva - section->virtualAddress;
  m_rootFileOffset = std::uint64_t{section->rawOffset} + into;
  // The tree may reach to the end of its section's raw data. With a raw size of 0x1000 and a root
  // 0x200 into the section, 0xE00 bytes are left.
  m_treeBytes = section->rawSize - into;
  // The root's directory header at least must be there.
  if (m_rootFileOffset + kDirectoryHeaderBytes > m_fileSize) return Layout::kDamaged;
  return Layout::kResources;
}

const PeResourceTree::Section* PeResourceTree::SectionOf(std::uint32_t rva) const {
  for (const Section& section : m_sections) {
    // Only bytes stored in the file count, hence the raw size. If the sum wraps past 32 bits, the
    // end falls below the start and the section matches nothing.
    const std::uint32_t end = section.virtualAddress + section.rawSize;
    if (section.virtualAddress <= rva && rva < end) return &section;
  }
  return nullptr;
}

bool PeResourceTree::MapRva(std::uint32_t rva, std::uint32_t size,
                            std::uint64_t* fileOffset) const {
  const Section* section = SectionOf(rva);
  if (section == nullptr) return false;
  // Below its end, so short of its raw size.
  const std::uint32_t into = rva - section->virtualAddress;
  if (size > section->rawSize - into) return false;
  const std::uint64_t offset = std::uint64_t{section->rawOffset} + into;
  // A null buffer asks only whether the range lies in the file; nothing is read.
  if (!ReadFile(offset, nullptr, size)) return false;
  *fileOffset = offset;
  return true;
}

bool PeResourceTree::ReadInTree(std::uint64_t offset, void* out, std::size_t size) const {
  // Comparing with what is left after the offset, rather than adding offset and size, keeps a huge
  // value from wrapping round.
  if (offset > m_treeBytes || size > m_treeBytes - offset) return false;
  return ReadFile(m_rootFileOffset + offset, out, size);
}

bool PeResourceTree::ReadDirectory(std::uint32_t offset, std::uint32_t maxEntries,
                                   std::vector<Entry>* entries, std::uint32_t* named) const {
  unsigned char head[kDirectoryHeaderBytes];
  if (!ReadInTree(offset, head, sizeof head)) return false;
  *named = PeWord(head + 12);
  // Two 16-bit counts cannot overflow the 32-bit sum, and the caller's limit is applied before
  // memory is taken for the entries.
  const std::uint32_t total = *named + PeWord(head + 14);
  if (total > maxEntries) return false;
  std::vector<unsigned char> bytes(total * kEntryBytes);
  if (!ReadInTree(std::uint64_t{offset} + sizeof head, bytes.data(), bytes.size())) return false;
  entries->clear();
  for (std::uint32_t i = 0; i < total; ++i) {
    const unsigned char* entry = bytes.data() + i * kEntryBytes;
    // Both fields are kept raw, flag bits included, so the caller must tell names from ids and
    // subdirectories from data entries.
    entries->push_back({PeDoubleWord(entry), PeDoubleWord(entry + 4)});
  }
  return true;
}

bool PeResourceTree::ReadDataEntry(std::uint32_t offset, DataEntry* data) const {
  unsigned char entry[kDataEntryBytes];
  if (!ReadInTree(offset, entry, sizeof entry)) return false;
  // This is an address in the loaded image, not an offset in the tree: it needs MapRva before the
  // data can be read.
  data->rva = PeDoubleWord(entry);
  data->size = PeDoubleWord(entry + 4);
  return true;
}

bool PeResourceTree::ReadFile(std::uint64_t offset, void* out, std::size_t size) const {
  // With a file of 1000 bytes, 16 bytes at 990 are refused because only 10 are left; an empty
  // range at 1000 passes.
  if (offset > m_fileSize || size > m_fileSize - offset) return false;
  return out == nullptr || size == 0 || m_read(offset, out, size);
}
