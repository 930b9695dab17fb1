// The check of an icon or cursor file's directory, made before the file goes to the system's
// icon readers, which trust the directory and read wherever its entries point.
#include "IconDirectoryCheck.h"

namespace {

constexpr std::size_t kTypeBytes = 4;  // the reserved word and the type

std::uint32_t Word(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8;
}

std::uint32_t DoubleWord(const unsigned char* bytes) {
  return Word(bytes) | Word(bytes + 2) << 16;
}

bool BeginsAsIconDirectory(const unsigned char* head, std::size_t headSize) {
  if (head == nullptr || headSize < kTypeBytes) return false;
  const std::uint32_t type = Word(head + 2);
  return Word(head) == 0 && (type == 1 || type == 2);
}

}  // namespace

std::size_t IconDirectoryBytes(const unsigned char* head, std::size_t headSize) {
  if (!BeginsAsIconDirectory(head, headSize)) return 0;
  if (headSize < kIconDirectoryHeaderBytes) return kIconDirectoryHeaderBytes;
  return kIconDirectoryHeaderBytes + kIconDirectoryEntryBytes * Word(head + 4);
}

IconFileCheck CheckIconFile(const unsigned char* head, std::size_t headSize, std::uint64_t fileSize,
                            const FileByteReader& read) {
  if (!BeginsAsIconDirectory(head, headSize)) return IconFileCheck::kNotIconFile;
  // The bytes at hand are in the file, whatever size the caller was told.
  if (fileSize < headSize) fileSize = headSize;
  const std::size_t directoryBytes = IconDirectoryBytes(head, headSize);
  if (headSize < kIconDirectoryHeaderBytes || directoryBytes > headSize) {
    return IconFileCheck::kDamaged;
  }
  const std::uint32_t count = Word(head + 4);
  if (count == 0) return IconFileCheck::kDamaged;
  for (std::uint32_t i = 0; i < count; ++i) {
    const unsigned char* entry =
        head + kIconDirectoryHeaderBytes + kIconDirectoryEntryBytes * static_cast<std::size_t>(i);
    const std::uint64_t size = DoubleWord(entry + 8);
    const std::uint64_t offset = DoubleWord(entry + 12);
    if (offset + size > fileSize) return IconFileCheck::kDamaged;
  }
  // Only once every image is known to lie inside the file are their first bytes read.
  for (std::uint32_t i = 0; i < count; ++i) {
    const unsigned char* entry =
        head + kIconDirectoryHeaderBytes + kIconDirectoryEntryBytes * static_cast<std::size_t>(i);
    if (!IconImageSoundAt(read, DoubleWord(entry + 12), DoubleWord(entry + 8))) {
      return IconFileCheck::kDamaged;
    }
  }
  return IconFileCheck::kSound;
}
