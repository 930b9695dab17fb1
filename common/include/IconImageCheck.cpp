// The check of an icon image's first bytes (see IconImageCheck.h).
#include "IconImageCheck.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// After the signature: the chunk's length and type, then the IHDR's width and height.
constexpr std::size_t kIhdrLengthAt = 8;
constexpr std::size_t kIhdrTypeAt = 12;
constexpr std::size_t kIhdrWidthAt = 16;
constexpr std::size_t kIhdrHeightAt = 20;
constexpr std::uint32_t kIhdrBytes = 13;
// The signature, the chunk's length, type and data: what a reader takes before it decodes.
constexpr std::size_t kPngHeadBytes = kIhdrLengthAt + 8 + kIhdrBytes;
// A chunk: its length and type, its data, then a CRC. The first after IHDR follows IHDR's CRC.
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::uint64_t kChunkCrcBytes = 4;
constexpr std::uint64_t kFirstChunkAfterIhdr = kPngHeadBytes + kChunkCrcBytes;
constexpr std::uint32_t kBitmapInfoHeaderBytes = 40;

std::uint32_t BigEndian(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
         static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

std::uint32_t LittleEndianWord(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8;
}

std::uint32_t LittleEndian(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// A header of the BITMAPINFOHEADER family from 40 bytes up. Not the 12-byte BITMAPCOREHEADER:
// the readers take it and the colour table after it for a BITMAPINFOHEADER, and where the table's
// bytes read as a count of 32 bits, they look for alpha through as many pixels as the core
// header's words, taken two by two, count: far past any image. Measured, such images of 4 and 8
// bits end the program at every size from 1 x 2 to 1024 x 2048, of 1 bit at some (2 x 2047,
// 167 x 334); so do core headers of 0 bits from 33 x 2047 and 256 x 512 up.
bool IsBitmapHeaderSize(std::uint32_t size) {
  switch (size) {
    case 40:   // BITMAPINFOHEADER
    case 52:   // with the colour masks
    case 56:   // with the alpha mask too
    case 64:   // the OS/2 2.x header
    case 108:  // BITMAPV4HEADER
    case 124:  // BITMAPV5HEADER
      return true;
    default:
      return false;
  }
}

// Whether the BITMAPINFOHEADER at `head` claims a size inside the bounds: its signed width and
// height read unsigned, so that a negative one is far past them.
bool BitmapClaimSound(const unsigned char* head) {
  const std::uint32_t width = LittleEndian(head + 4);
  const std::uint32_t height = LittleEndian(head + 8);
  const std::uint32_t bits = LittleEndianWord(head + 14);
  return width <= kIconBitmapMaxWidth && height <= kIconBitmapMaxHeight && bits >= 1 &&
         bits <= kIconBitmapMaxBits;
}

// Whether the chunks of the PNG image of `imageSize` bytes at `offset`, from the one after IHDR up
// to the first IDAT, each lie whole (data and CRC) inside the image: the readers read every chunk
// before the image data, and for some they set aside the room the chunk claims before they read
// it. They stop at IEND, and at the image's end: a chunk whose length and type the image does not
// hold whole is not read.
bool PngChunksSound(const FileByteReader& read, std::uint64_t offset, std::uint64_t imageSize) {
  std::uint64_t at = kFirstChunkAfterIhdr;
  while (at <= imageSize && imageSize - at >= kChunkHeaderBytes) {
    unsigned char header[kChunkHeaderBytes];
    if (!read(offset + at, header, sizeof header)) return false;
    if (std::memcmp(header + 4, "IDAT", 4) == 0 || std::memcmp(header + 4, "IEND", 4) == 0) {
      return true;
    }
    const std::uint64_t length = BigEndian(header);
    const std::uint64_t left = imageSize - at - kChunkHeaderBytes;
    if (left < kChunkCrcBytes || length > left - kChunkCrcBytes) return false;
    at += kChunkHeaderBytes + length + kChunkCrcBytes;
  }
  return true;
}

}  // namespace

bool IconImageSound(const unsigned char* head, std::size_t headSize, std::uint64_t imageSize) {
  if (head == nullptr || headSize > imageSize) return false;
  if (headSize >= sizeof kPngSignature &&
      std::memcmp(head, kPngSignature, sizeof kPngSignature) == 0) {
    if (headSize < kPngHeadBytes) return false;
    const std::uint32_t width = BigEndian(head + kIhdrWidthAt);
    const std::uint32_t height = BigEndian(head + kIhdrHeightAt);
    return BigEndian(head + kIhdrLengthAt) == kIhdrBytes &&
           std::memcmp(head + kIhdrTypeAt, "IHDR", 4) == 0 && width >= 1 &&
           width <= kIconPngMaxSide && height >= 1 && height <= kIconPngMaxSide;
  }
  if (headSize < 4) return false;
  const std::uint32_t headerSize = LittleEndian(head);
  return IsBitmapHeaderSize(headerSize) && headerSize <= imageSize &&
         headSize >= kBitmapInfoHeaderBytes && BitmapClaimSound(head);
}

bool IconImageSoundAt(const FileByteReader& read, std::uint64_t offset, std::uint64_t imageSize) {
  unsigned char head[kIconImageHeadBytes];
  const std::size_t size =
      static_cast<std::size_t>(std::min<std::uint64_t>(imageSize, sizeof head));
  if (size != 0 && !read(offset, head, size)) return false;
  if (!IconImageSound(head, size, imageSize)) return false;
  const bool png = std::memcmp(head, kPngSignature, sizeof kPngSignature) == 0;
  return !png || PngChunksSound(read, offset, imageSize);
}
