// The two headers at the start of a bitmap file (".bmp"), read and checked before the loader
// reads or allocates anything by them. The file is outside data: every field that sizes a
// buffer is range-checked and every size is computed without overflow.
#pragma once

#include <cstddef>
#include <cstdint>

namespace launcherlogic {

// Why a file was refused; kNone when it was not.
enum class BmpHeaderError {
  kNone,
  kShortHeader,  // fewer bytes than the two headers take
  kNotBitmap,    // the file type is not "BM"
  kHeaderSize,   // another information header than the 40-byte one (OS/2, V4, V5)
  kCompressed,   // run-length encoded, bit fields, JPEG or PNG
  kPlanes,       // a plane count other than 1
  kBitCount,     // not 1, 4, 8, 16, 24 or 32 bits a pixel
  kWidth,        // zero or negative
  kHeight,       // zero, or a negative value that has no positive counterpart
  kPalette,      // more colour-table entries than the bit count can index
  kTooLarge,     // a pixel array beyond kMaxImageBytes
  kPixelOffset,  // the pixels would start inside the headers or the colour table (0: after it)
};

class BmpHeader {
 public:
  static constexpr std::size_t kFileHeaderSize = 14;
  static constexpr std::size_t kInfoHeaderSize = 40;
  static constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
  // The loader keeps the image size in an int, and no background picture comes near it.
  static constexpr std::uint64_t kMaxImageBytes = 0x7FFFFFFF;
  // A 16-, 24- or 32-bit picture may carry a colour table for palette displays; 256 entries is
  // the most any display can use.
  static constexpr std::uint32_t kMaxTrueColorPalette = 256;

  // Reads the file header and the information header from the first `size` bytes of the file
  // and checks them. On kNone the accessors below hold the picture's layout; otherwise they
  // answer 0.
  BmpHeaderError Parse(const unsigned char* bytes, std::size_t size);

  // Whether `bytes` bytes from the start of the file hold the headers, the colour table and
  // the whole pixel array, which starts at PixelOffset.
  bool FitsIn(std::uint64_t bytes) const;

  std::int32_t Width() const { return width_; }
  // As stored: negative for a picture whose first row is the top one.
  std::int32_t Height() const { return height_; }
  std::uint32_t AbsoluteHeight() const { return absoluteHeight_; }
  bool TopDown() const { return height_ < 0; }
  std::uint16_t BitCount() const { return bitCount_; }
  // Colour-table entries (4 bytes each) between the information header and the pixels.
  std::uint32_t PaletteEntries() const { return paletteEntries_; }
  std::uint32_t PaletteBytes() const { return paletteEntries_ * 4; }
  // Bytes of one row, padded to whole 32-bit words, and of the whole pixel array.
  std::uint32_t RowBytes() const { return rowBytes_; }
  std::uint32_t ImageBytes() const { return imageBytes_; }
  // Where the pixels start, from the start of the file: the file header's offset, or the end of
  // the colour table when that offset is 0. Never before the end of the colour table; bytes
  // between the two are skipped.
  std::uint32_t PixelOffset() const { return pixelOffset_; }
  // Bytes between the end of the colour table and the pixels.
  std::uint32_t GapBytes() const {
    return pixelOffset_ - static_cast<std::uint32_t>(kHeadersSize) - PaletteBytes();
  }

 private:
  void Clear();

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::uint32_t absoluteHeight_ = 0;
  std::uint16_t bitCount_ = 0;
  std::uint32_t paletteEntries_ = 0;
  std::uint32_t rowBytes_ = 0;
  std::uint32_t imageBytes_ = 0;
  std::uint32_t pixelOffset_ = 0;
};

// A short English name of the reason, for messages and test output.
const char* BmpHeaderErrorName(BmpHeaderError error);

}  // namespace launcherlogic
