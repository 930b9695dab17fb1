// libFuzzer target for the icon-file check: any bytes must be judged without undefined behaviour;
// a file that does not begin as an icon directory passes through; an accepted directory's images
// all lie inside the file, and every directory whose images do is accepted; and judging from the
// directory alone, with the file's size, gives the same answer as judging from the whole file.
//
// Seeds in corpus/icondirectory: whole icons of one and two images and a whole cursor; refused
// ones: 65,535 images claimed in 22 bytes, an image offset past the end, a size that wraps around
// in 32 bits; and the start of a program, which is no icon file.
#include "IconDirectoryCheck.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

std::uint32_t Word(const std::uint8_t* bytes) {
  return bytes[0] | static_cast<std::uint32_t>(bytes[1]) << 8;
}

std::uint32_t DoubleWord(const std::uint8_t* bytes) {
  return Word(bytes) | Word(bytes + 2) << 16;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const IconFileCheck check = CheckIconFile(data, size, size);

  const bool iconDirectory =
      size >= 4 && data[0] == 0 && data[1] == 0 && (data[2] == 1 || data[2] == 2) && data[3] == 0;
  if (!iconDirectory) {
    Check(check == IconFileCheck::kNotIconFile);
    Check(IconDirectoryBytes(data, size) == 0);
    return 0;
  }
  Check(check != IconFileCheck::kNotIconFile);

  // The directory read here on its own: whether it is there whole with at least one image, and
  // whether every image it names lies inside the input.
  const std::uint32_t count = size >= 6 ? Word(data + 4) : 0;
  const std::uint64_t directoryBytes = 6 + 16ull * count;
  bool imagesInside = count > 0 && directoryBytes <= size;
  for (std::uint32_t i = 0; imagesInside && i < count; ++i) {
    const std::uint8_t* entry = data + 6 + 16 * static_cast<std::size_t>(i);
    const std::uint64_t imageSize = DoubleWord(entry + 8);
    const std::uint64_t offset = DoubleWord(entry + 12);
    if (offset + imageSize > size) {
      imagesInside = false;
    } else if (imageSize > 0) {
      // The first and last byte of each image: AddressSanitizer sees any read past the input.
      volatile std::uint8_t sink = data[offset];
      sink = sink + data[offset + imageSize - 1];
      (void)sink;
    }
  }
  Check((check == IconFileCheck::kSound) == imagesInside);

  // The head a reader takes from the file: the header, then as much as it says the directory
  // needs. A copy of exactly that length, so a read beyond it is seen.
  std::size_t head = size < 6 ? size : 6;
  const std::size_t needed = IconDirectoryBytes(data, head);
  Check(needed >= 6 && needed <= kIconDirectoryMaxBytes);
  if (needed > head) head = needed < size ? needed : size;
  const std::vector<std::uint8_t> start(data, data + head);
  Check(CheckIconFile(start.data(), start.size(), size) == check);
  return 0;
}
