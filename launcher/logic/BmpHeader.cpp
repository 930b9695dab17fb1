// Checks of a bitmap file's headers: see BmpHeader.h.
#include "BmpHeader.h"

namespace launcherlogic {

namespace {

// Turns the first 54 bytes of a bitmap file into a checked layout: dimensions, colour-table
// entries, row and image sizes, and the start of the pixels. Parse clears the object, tests the
// fields one after another and stores its results only after the last test, so a refused file
// leaves the cleared values in place. FitsIn works on that stored layout and therefore needs a
// successful Parse first. The two readers put little-endian values together byte by byte, which
// makes them independent of alignment and host byte order.
std::uint16_t Read16(const unsigned char* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// Each byte is widened before its shift: a promoted signed int shifted by 24 would run into the
// sign bit for a top byte of 0x80 or more.
std::uint32_t Read32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// Offsets of the fields used, from the start of the file.
constexpr std::size_t kTypeOffset = 0;
constexpr std::size_t kPixelOffsetOffset = 10;
constexpr std::size_t kInfo = BmpHeader::kFileHeaderSize;
constexpr std::size_t kSizeOffset = kInfo + 0;
constexpr std::size_t kWidthOffset = kInfo + 4;
constexpr std::size_t kHeightOffset = kInfo + 8;
constexpr std::size_t kPlanesOffset = kInfo + 12;
constexpr std::size_t kBitCountOffset = kInfo + 14;
constexpr std::size_t kCompressionOffset = kInfo + 16;
constexpr std::size_t kClrUsedOffset = kInfo + 32;

constexpr std::uint16_t kBitmapType = 0x4D42;  // "BM"
constexpr std::uint32_t kUncompressed = 0;     // BI_RGB

}  // namespace

void BmpHeader::Clear() {
  *this = BmpHeader();
}

BmpHeaderError BmpHeader::Parse(const unsigned char* bytes, std::size_t size) {
  Clear();
  // Must come first: the reads below go as far as byte 49, the end of the colour count at 46, with
  // no further check of the size.
  if (!bytes || size < kHeadersSize) return BmpHeaderError::kShortHeader;
  if (Read16(bytes + kTypeOffset) != kBitmapType) return BmpHeaderError::kNotBitmap;
  if (Read32(bytes + kSizeOffset) != kInfoHeaderSize) return BmpHeaderError::kHeaderSize;
  if (Read32(bytes + kCompressionOffset) != kUncompressed) return BmpHeaderError::kCompressed;
  if (Read16(bytes + kPlanesOffset) != 1) return BmpHeaderError::kPlanes;

  const std::uint16_t bitCount = Read16(bytes + kBitCountOffset);
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
      bitCount != 32) {
    return BmpHeaderError::kBitCount;
  }

  const std::int32_t width = static_cast<std::int32_t>(Read32(bytes + kWidthOffset));
  if (width <= 0) return BmpHeaderError::kWidth;
  const std::int32_t height = static_cast<std::int32_t>(Read32(bytes + kHeightOffset));
  // INT32_MIN has to be gone before the negation below, which would overflow for it.
  if (height == 0 || height == INT32_MIN) return BmpHeaderError::kHeight;
  const std::uint32_t absoluteHeight =
      height < 0 ? static_cast<std::uint32_t>(-height) : static_cast<std::uint32_t>(height);

  const std::uint32_t clrUsed = Read32(bytes + kClrUsedOffset);
  // A count of 0 means the full table for indexed pictures, so 8 bits give 256 entries; from 16
  // bits up it stays 0, no table.
  std::uint32_t entries = clrUsed;
  if (bitCount <= 8) {
    const std::uint32_t indexable = 1u << bitCount;
    if (clrUsed > indexable) return BmpHeaderError::kPalette;
    if (clrUsed == 0) entries = indexable;
  } else if (clrUsed > kMaxTrueColorPalette) {
    return BmpHeaderError::kPalette;
  }

  // At most 32 x (2^31 - 1) bits a row and 2^31 rows: 64-bit arithmetic cannot overflow.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(bitCount) * width + 31) / 32 * 4;
  // A 24-bit row of 10 pixels takes (240 + 31) / 32 = 8 words, so 32 bytes.
  if (rowBytes > kMaxImageBytes) return BmpHeaderError::kTooLarge;
  const std::uint64_t imageBytes = rowBytes * absoluteHeight;
  if (imageBytes > kMaxImageBytes) return BmpHeaderError::kTooLarge;

  // The pixels start where the file header says, which some writers put past a gap (a larger
  // table, an alignment); never inside what is read before them. Other writers leave the offset
  // 0: their pixels follow the colour table.
  const std::uint32_t tableEnd = static_cast<std::uint32_t>(kHeadersSize + entries * 4);
  // An 8-bit picture with a full table has tableEnd 54 + 256 * 4 = 1078: a stored offset of 0
  // becomes 1078, and 1077 is refused.
  std::uint32_t pixelOffset = Read32(bytes + kPixelOffsetOffset);
  if (pixelOffset == 0) pixelOffset = tableEnd;
  if (pixelOffset < tableEnd) return BmpHeaderError::kPixelOffset;

  width_ = width;
  height_ = height;
  absoluteHeight_ = absoluteHeight;
  bitCount_ = bitCount;
  paletteEntries_ = entries;
  // Both sizes have passed the kMaxImageBytes test, so narrowing them to 32 bits loses nothing.
  rowBytes_ = static_cast<std::uint32_t>(rowBytes);
  imageBytes_ = static_cast<std::uint32_t>(imageBytes);
  pixelOffset_ = pixelOffset;
  return BmpHeaderError::kNone;
}

bool BmpHeader::FitsIn(std::uint64_t bytes) const {
  // A zero bit count marks an object without a successful Parse; its zero sizes would otherwise
  // fit any file.
  if (bitCount_ == 0) return false;
  // Added in 64 bits, since an offset near 2^32 plus the image size would wrap in 32.
  const std::uint64_t needed = static_cast<std::uint64_t>(pixelOffset_) + imageBytes_;
  return needed <= bytes;
}

const char* BmpHeaderErrorName(BmpHeaderError error) {
  switch (error) {
    case BmpHeaderError::kNone:
      return "none";
    case BmpHeaderError::kShortHeader:
      return "short header";
    case BmpHeaderError::kNotBitmap:
      return "not a bitmap";
    case BmpHeaderError::kHeaderSize:
      return "unsupported header size";
    case BmpHeaderError::kCompressed:
      return "compressed";
    case BmpHeaderError::kPlanes:
      return "bad plane count";
    case BmpHeaderError::kBitCount:
      return "bad bit count";
    case BmpHeaderError::kWidth:
      return "bad width";
    case BmpHeaderError::kHeight:
      return "bad height";
    case BmpHeaderError::kPalette:
      return "bad palette size";
    case BmpHeaderError::kTooLarge:
      return "image too large";
    case BmpHeaderError::kPixelOffset:
      return "pixels inside the headers";
  }
  // Reached only by a value outside the enumeration; each enumerator returns above.
  return "unknown";
}

}  // namespace launcherlogic
