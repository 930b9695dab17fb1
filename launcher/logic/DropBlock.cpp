// Check of a dropped-file block before the platform reads it.
#include "DropBlock.h"

#include <cstdint>

namespace launcherlogic {

namespace {

std::uint32_t ReadLittleEndian32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

bool DropBlockIsSound(const unsigned char* block, std::size_t size) {
  if (!block || size < kDropHeaderSize) return false;
  const std::uint32_t listOffset = ReadLittleEndian32(block);
  const bool wide = ReadLittleEndian32(block + 16) != 0;
  if (listOffset < kDropHeaderSize || listOffset >= size) return false;
  const std::size_t unit = wide ? 2 : 1;
  // Walks the paths; an empty one (a terminator at the start of a path) ends the list.
  bool atPathStart = true;
  for (std::size_t at = listOffset; at + unit <= size; at += unit) {
    const bool terminator = block[at] == 0 && (unit == 1 || block[at + 1] == 0);
    if (terminator && atPathStart) return true;
    atPathStart = terminator;
  }
  return false;
}

}  // namespace launcherlogic
