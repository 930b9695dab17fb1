// libFuzzer target for the icon-file check: any bytes must be judged without undefined behaviour;
// a file that does not begin as an icon directory passes through; a directory is accepted exactly
// when it holds an image, its images all lie inside the file and each image's first bytes pass
// the image rule (written apart here: a PNG with an IHDR first, claiming 1 to kIconPngMaxSide
// pixels a side, or a bitmap whose header size is of the BITMAPINFOHEADER family from 40 bytes
// and lies in the image, claiming a width of at most kIconBitmapMaxWidth, a height of at most
// kIconBitmapMaxHeight and 1 to kIconBitmapMaxBits bits a pixel, all unsigned; and in a PNG image
// each chunk after IHDR up to the first IDAT (or IEND) whole inside the image, as far as the image
// goes);
// the check reads nothing but each image's first bytes and a PNG image's chunk headers up to the
// image data, in order; and judging from the directory alone, with the file's size and a reader,
// gives the same answer as judging from the whole file.
//
// Seeds in corpus/icondirectory: whole icons of one and two images and a whole cursor; refused
// ones: 65,535 images claimed in 22 bytes, an image offset past the end, a size that wraps around
// in 32 bits; and the start of a program, which is no icon file. From the sweep against Wine's
// readers (tests/sweep): a 256-pixel PNG whose IHDR claims 32768 x 32768, one claiming
// 1024 x 1024 (accepted), an image of one byte at the end of the file; a 32-bit bitmap claiming
// 0x10000000 x 2, core headers (one of 4 bits whose colour table reads as 32 bits, one of 0 bits
// claiming 4096 x 32768, one claiming 1024 x 2048), and a bitmap claiming 1024 x 2048 (accepted).
// PNG chunks (class png-chunks): a tEXt claiming 0x7FFF0000 bytes before the image data
// (refused), the same after it, a zTXt claiming as much after an early IEND, whole chunks before
// and after the image data beside a bitmap (accepted).
#include "IconDirectoryCheck.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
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

std::uint32_t BigEndian(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

using Range = std::pair<std::uint64_t, std::size_t>;

// Whether the readers may take the image of `size` bytes at `offset` of `data`; `reads` gets what
// the check may read of it: its first bytes, and a PNG image's chunk headers up to IDAT.
bool ImageSound(const std::uint8_t* data, std::uint64_t offset, std::uint64_t size,
                std::vector<Range>* reads) {
  const std::uint8_t* image = data + offset;
  reads->push_back({offset, static_cast<std::size_t>(size < 40 ? size : 40)});
  static const std::uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  if (size >= 8 && std::memcmp(image, kSignature, 8) == 0) {
    if (size < 29) return false;
    const std::uint32_t width = BigEndian(image + 16);
    const std::uint32_t height = BigEndian(image + 20);
    if (BigEndian(image + 8) != 13 || std::memcmp(image + 12, "IHDR", 4) != 0 ||
        width - 1 >= kIconPngMaxSide || height - 1 >= kIconPngMaxSide) {
      return false;
    }
    // Each chunk the readers read before the image data lies whole in the image: length, type,
    // data and CRC. They stop at IEND and at the image's end.
    for (std::uint64_t chunk = 33; chunk + 8 <= size;) {
      reads->push_back({offset + chunk, 8});
      if (std::memcmp(image + chunk + 4, "IDAT", 4) == 0 ||
          std::memcmp(image + chunk + 4, "IEND", 4) == 0) {
        break;
      }
      const std::uint64_t end = chunk + 12 + BigEndian(image + chunk);
      if (end > size) return false;
      chunk = end;
    }
    return true;
  }
  if (size < 4) return false;
  const std::uint32_t header = DoubleWord(image);
  // The BITMAPINFOHEADER family from 40 bytes: the readers take a core header's colour table for
  // the rest of one.
  const bool family = header == 40 || header == 52 || header == 56 || header == 64 ||
                      header == 108 || header == 124;
  if (!family || header > size) return false;
  // The claimed size, read unsigned: negative ones are far past the bound.
  const std::uint32_t width = DoubleWord(image + 4);
  const std::uint32_t height = DoubleWord(image + 8);
  const std::uint32_t bits = Word(image + 14);
  return width <= kIconBitmapMaxWidth && height <= kIconBitmapMaxHeight && bits >= 1 &&
         bits <= kIconBitmapMaxBits;
}

// A reader of the input's images that records its reads and never leaves the input.
FileByteReader ReaderOf(const std::uint8_t* data, std::size_t size, std::vector<Range>* reads) {
  return [data, size, reads](std::uint64_t offset, void* out, std::size_t bytes) {
    Check(offset <= size && bytes <= size - offset);
    reads->push_back({offset, bytes});
    if (bytes != 0) std::memcpy(out, data + offset, bytes);
    return true;
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<Range> reads;
  const IconFileCheck check = CheckIconFile(data, size, size, ReaderOf(data, size, &reads));

  const bool iconDirectory =
      size >= 4 && data[0] == 0 && data[1] == 0 && (data[2] == 1 || data[2] == 2) && data[3] == 0;
  if (!iconDirectory) {
    Check(check == IconFileCheck::kNotIconFile);
    Check(IconDirectoryBytes(data, size) == 0);
    return 0;
  }
  Check(check != IconFileCheck::kNotIconFile);

  // The directory read here on its own: whether it is there whole with at least one image,
  // whether every image it names lies inside the input, and whether each image is sound.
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
  // The images in order, as far as the first that is not sound: what the check may read of each.
  std::vector<Range> readable;
  bool imagesSound = imagesInside;
  for (std::uint32_t i = 0; imagesSound && i < count; ++i) {
    const std::uint8_t* entry = data + 6 + 16 * static_cast<std::size_t>(i);
    imagesSound = ImageSound(data, DoubleWord(entry + 12), DoubleWord(entry + 8), &readable);
  }
  Check((check == IconFileCheck::kSound) == imagesSound);
  // Nothing but images' first bytes and PNG chunk headers, in that order, and only once every
  // image lies inside.
  Check(reads.empty() || imagesInside);
  Check(reads.size() <= readable.size());
  for (std::size_t i = 0; i < reads.size(); ++i) Check(reads[i] == readable[i]);

  // The head a reader takes from the file: the header, then as much as it says the directory
  // needs. A copy of exactly that length, so a read beyond it is seen.
  std::size_t head = size < 6 ? size : 6;
  const std::size_t needed = IconDirectoryBytes(data, head);
  Check(needed >= 6 && needed <= kIconDirectoryMaxBytes);
  if (needed > head) head = needed < size ? needed : size;
  const std::vector<std::uint8_t> start(data, data + head);
  std::vector<Range> again;
  Check(CheckIconFile(start.data(), start.size(), size, ReaderOf(data, size, &again)) == check);
  return 0;
}
