// The memory block behind a dropped-file handle (HDROP): a DROPFILES header and a list of paths,
// each ending in a terminator, the list ending in an empty path. Checked before the platform reads
// it, since WM_DROPFILES can be posted by any program with any handle.
#pragma once

#include <cstddef>

namespace launcherlogic {

// The header: the offset of the list (4 bytes), the drop point (8), the non-client flag (4) and
// the wide-character flag (4), little-endian.
constexpr std::size_t kDropHeaderSize = 20;

// True when the `size` bytes at `block` hold a header whose list starts after the header and
// inside the block, and whose list (of 1-byte or, with the wide flag, 2-byte characters) ends in
// an empty path inside the block.
bool DropBlockIsSound(const unsigned char* block, std::size_t size);

}  // namespace launcherlogic
