// The check of an icon or cursor file's directory, made before the file goes to the system's
// icon readers, which trust the directory and read wherever its entries point.
#pragma once

#include <cstddef>
#include <cstdint>

#include "IconImageCheck.h"

// What the start of a file says about it.
enum class IconFileCheck {
  kNotIconFile,  // it does not begin as an icon directory: a program, a library, a document
  kSound,        // an icon directory whose images all lie inside the file, with sound headers
  kDamaged,      // an icon directory that points outside the file, holds no image, or an image
                 // whose header the readers cannot take
};

// An icon directory: a 6-byte header (reserved word 0; type 1 for icons, 2 for cursors; the count
// of images), then 16 bytes for each image, of which the last eight are the image's size and its
// offset from the start of the file. All words little-endian.
constexpr std::size_t kIconDirectoryHeaderBytes = 6;
constexpr std::size_t kIconDirectoryEntryBytes = 16;
// The largest directory a count can ask for: the most a caller ever has to read to judge a file.
constexpr std::size_t kIconDirectoryMaxBytes =
    kIconDirectoryHeaderBytes + kIconDirectoryEntryBytes * 65535;

// How many bytes from the start of a file CheckIconFile needs, judged from its first `headSize`
// bytes: 0 when they do not begin as an icon directory (fewer than four bytes never do), the
// header alone when they hold less of it, else the header and every entry the count asks for.
std::size_t IconDirectoryBytes(const unsigned char* head, std::size_t headSize);

// Judges a file of `fileSize` bytes from its first `headSize` bytes (`head`) and, once its
// directory is whole, the first bytes of each image, read through `read` (one read an image). The
// head must hold IconDirectoryBytes of it, or the whole file when that is shorter; a directory the
// head does not hold whole counts as damaged. A file of fewer than four bytes, or whose first two
// words are not 0 and then 1 or 2, is no icon file. An icon directory is sound when its count is
// not 0, the whole directory lies inside the file, every image's offset plus size is at most the
// file's size, and every image is sound (IconImageSound). A failing read counts as damage.
IconFileCheck CheckIconFile(const unsigned char* head, std::size_t headSize, std::uint64_t fileSize,
                            const FileByteReader& read);
