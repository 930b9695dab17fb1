// Tests of the bitmap header checks: the layout of good headers (row padding, palette sizes,
// top-down pictures) and a table of hostile headers that must be refused, among them sizes that
// wrap around in 32-bit arithmetic.
#include "BmpHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace launcherlogic {
// Test output names the reason.
void PrintTo(BmpHeaderError error, std::ostream* out) {
  *out << BmpHeaderErrorName(error);
}
}  // namespace launcherlogic

namespace {

using launcherlogic::BmpHeader;
using launcherlogic::BmpHeaderError;

void Put16(std::vector<unsigned char>& bytes, size_t at, std::uint32_t value) {
  bytes[at] = static_cast<unsigned char>(value);
  bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

void Put32(std::vector<unsigned char>& bytes, size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Field offsets from the start of the file.
enum : size_t {
  kType = 0,
  kPixelOffset = 10,
  kHeaderSize = 14,
  kWidth = 18,
  kHeight = 22,
  kPlanes = 26,
  kBitCount = 28,
  kCompression = 30,
  kClrUsed = 46,
};

// The 54 header bytes of an uncompressed picture.
std::vector<unsigned char> Headers(int bitCount, std::int32_t width, std::int32_t height,
                                   std::uint32_t clrUsed = 0) {
  std::vector<unsigned char> bytes(BmpHeader::kHeadersSize, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put32(bytes, kHeaderSize, 40);
  Put32(bytes, kWidth, static_cast<std::uint32_t>(width));
  Put32(bytes, kHeight, static_cast<std::uint32_t>(height));
  Put16(bytes, kPlanes, 1);
  Put16(bytes, kBitCount, static_cast<std::uint32_t>(bitCount));
  Put32(bytes, kClrUsed, clrUsed);
  // The pixels right after the colour table, as nearly every writer puts them.
  const std::uint32_t entries = clrUsed != 0 || bitCount > 8 ? clrUsed : 1u << bitCount;
  Put32(bytes, kPixelOffset, static_cast<std::uint32_t>(54 + 4 * std::uint64_t{entries}));
  return bytes;
}

BmpHeaderError Parse(const std::vector<unsigned char>& bytes, BmpHeader* header = nullptr) {
  BmpHeader local;
  BmpHeader& used = header ? *header : local;
  return used.Parse(bytes.data(), bytes.size());
}

TEST(BmpHeader, GoodHeadersGiveRowsPaddedToWholeWordsAndTheirPaletteSize) {
  struct Case {
    int bitCount;
    std::int32_t width, height;
    std::uint32_t clrUsed;
    std::uint32_t rowBytes, paletteEntries;
  } cases[] = {
      {24, 3, 2, 0, 12, 0},     // 9 bytes rounded up
      {4, 9, 1, 0, 8, 16},      // 36 bits
      {1, 33, 1, 0, 8, 2},      // 33 bits
      {1, 32, 1, 0, 4, 2},      // exactly one word
      {8, 5, 1, 0, 8, 256},     // no count: as many as the bits can index
      {8, 5, 1, 16, 8, 16},     // a shorter colour table
      {4, 1, 1, 3, 4, 3},       //
      {16, 3, 1, 0, 8, 0},      // 6 bytes
      {32, 7, 1, 0, 28, 0},     //
      {24, 1, 1, 256, 4, 256},  // an optional table of a true-colour picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bitCount << " bits, " << c.width << " x " << c.height
                                    << ", " << c.clrUsed << " colours used");
    BmpHeader header;
    ASSERT_EQ(BmpHeaderError::kNone,
              Parse(Headers(c.bitCount, c.width, c.height, c.clrUsed), &header));
    EXPECT_EQ(c.rowBytes, header.RowBytes());
    EXPECT_EQ(c.rowBytes * c.height, header.ImageBytes());
    EXPECT_EQ(c.paletteEntries, header.PaletteEntries());
    EXPECT_EQ(c.paletteEntries * 4, header.PaletteBytes());
    EXPECT_EQ(c.bitCount, header.BitCount());
    EXPECT_EQ(c.width, header.Width());
  }
}

TEST(BmpHeader, ATopDownPictureHasTheSameSizeAsABottomUpOne) {
  BmpHeader bottomUp, topDown;
  ASSERT_EQ(BmpHeaderError::kNone, Parse(Headers(24, 3, 5), &bottomUp));
  ASSERT_EQ(BmpHeaderError::kNone, Parse(Headers(24, 3, -5), &topDown));
  EXPECT_FALSE(bottomUp.TopDown());
  EXPECT_TRUE(topDown.TopDown());
  EXPECT_EQ(-5, topDown.Height());
  EXPECT_EQ(5u, topDown.AbsoluteHeight());
  EXPECT_EQ(bottomUp.ImageBytes(), topDown.ImageBytes());
  EXPECT_EQ(60u, topDown.ImageBytes());
}

TEST(BmpHeader, HostileHeadersAreRefused) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    BmpHeaderError expected;
  };
  auto with = [](std::vector<unsigned char> bytes, size_t at, std::uint32_t value, bool wide) {
    if (wide) {
      Put32(bytes, at, value);
    } else {
      Put16(bytes, at, value);
    }
    return bytes;
  };
  const std::vector<unsigned char> good = Headers(8, 4, 4);
  std::vector<unsigned char> shortHeaders(good.begin(), good.end() - 1);
  const Case cases[] = {
      {"empty", {}, BmpHeaderError::kShortHeader},
      {"one byte short", shortHeaders, BmpHeaderError::kShortHeader},
      {"type BA", with(good, kType, 0x4142, false), BmpHeaderError::kNotBitmap},
      {"OS/2 header", with(good, kHeaderSize, 12, true), BmpHeaderError::kHeaderSize},
      {"V4 header", with(good, kHeaderSize, 108, true), BmpHeaderError::kHeaderSize},
      {"V5 header", with(good, kHeaderSize, 124, true), BmpHeaderError::kHeaderSize},
      {"run-length encoded", with(good, kCompression, 1, true), BmpHeaderError::kCompressed},
      {"bit fields", with(Headers(32, 4, 4), kCompression, 3, true), BmpHeaderError::kCompressed},
      {"PNG inside", with(good, kCompression, 5, true), BmpHeaderError::kCompressed},
      {"no planes", with(good, kPlanes, 0, false), BmpHeaderError::kPlanes},
      {"two planes", with(good, kPlanes, 2, false), BmpHeaderError::kPlanes},
      {"0 bits", Headers(0, 4, 4), BmpHeaderError::kBitCount},
      {"2 bits", Headers(2, 4, 4), BmpHeaderError::kBitCount},
      {"7 bits", Headers(7, 4, 4), BmpHeaderError::kBitCount},
      {"64 bits", Headers(64, 4, 4), BmpHeaderError::kBitCount},
      {"65535 bits", Headers(65535, 4, 4), BmpHeaderError::kBitCount},
      {"zero width", Headers(8, 0, 4), BmpHeaderError::kWidth},
      {"negative width", Headers(8, -4, 4), BmpHeaderError::kWidth},
      {"most negative width", Headers(8, INT32_MIN, 4), BmpHeaderError::kWidth},
      {"zero height", Headers(8, 4, 0), BmpHeaderError::kHeight},
      {"most negative height", Headers(8, 4, INT32_MIN), BmpHeaderError::kHeight},
      {"257 colours of 8 bits", Headers(8, 4, 4, 257), BmpHeaderError::kPalette},
      {"3 colours of 1 bit", Headers(1, 4, 4, 3), BmpHeaderError::kPalette},
      {"17 colours of 4 bits", Headers(4, 4, 4, 17), BmpHeaderError::kPalette},
      {"257 colours of 24 bits", Headers(24, 4, 4, 257), BmpHeaderError::kPalette},
      // 4 x 0x40000000 entries would be 0 bytes in 32 bits.
      {"huge colour count", Headers(8, 4, 4, 0x40000000), BmpHeaderError::kPalette},
      {"pixels inside the colour table", with(good, kPixelOffset, 54 + 1020, true),
       BmpHeaderError::kPixelOffset},
      {"pixels inside the headers", with(Headers(24, 4, 4), kPixelOffset, 50, true),
       BmpHeaderError::kPixelOffset},
      {"pixels just before the end of the table", with(good, kPixelOffset, 54 + 1023, true),
       BmpHeaderError::kPixelOffset},
      {"all-ones colour count", Headers(24, 4, 4, 0xFFFFFFFF), BmpHeaderError::kPalette},
      // 32 x 2^27 bits a row is 2^32 bits: 0 in 32-bit arithmetic; four such rows are 2^31 bytes.
      {"row bits wrap", Headers(32, 0x08000000, 4), BmpHeaderError::kTooLarge},
      {"widest row", Headers(32, INT32_MAX, 1), BmpHeaderError::kTooLarge},
      // 65536-byte rows times 65536 rows is 2^32 bytes: 0 in 32-bit arithmetic.
      {"image bytes wrap", Headers(32, 16384, 65536), BmpHeaderError::kTooLarge},
      {"image bytes wrap top-down", Headers(32, 16384, -65536), BmpHeaderError::kTooLarge},
      {"tallest", Headers(1, 1, INT32_MAX), BmpHeaderError::kTooLarge},
      {"just over the limit", Headers(8, 4, 0x20000000), BmpHeaderError::kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BmpHeader header;
    EXPECT_EQ(c.expected, Parse(c.bytes, &header));
    // A refused header leaves nothing to size a buffer by.
    EXPECT_EQ(0u, header.ImageBytes());
    EXPECT_EQ(0u, header.PaletteEntries());
    EXPECT_FALSE(header.FitsIn(UINT64_MAX));
  }
}

TEST(BmpHeader, TheLargestAcceptedImageStaysWithinTheLimit) {
  // 4-byte rows: 0x1FFFFFFF rows are 0x7FFFFFFC bytes, just under the limit.
  BmpHeader header;
  ASSERT_EQ(BmpHeaderError::kNone, Parse(Headers(8, 4, 0x1FFFFFFF), &header));
  EXPECT_EQ(0x7FFFFFFCu, header.ImageBytes());
}

TEST(BmpHeader, AFileMustHoldHeadersPaletteAndPixels) {
  BmpHeader header;
  ASSERT_EQ(BmpHeaderError::kNone, Parse(Headers(8, 5, 3, 16), &header));
  const std::uint64_t whole = 54 + 16 * 4 + 8 * 3;
  EXPECT_TRUE(header.FitsIn(whole));
  EXPECT_TRUE(header.FitsIn(whole + 100));  // trailing bytes are not read
  EXPECT_FALSE(header.FitsIn(whole - 1));
  EXPECT_FALSE(header.FitsIn(54 + 16 * 4));  // no pixels at all
  EXPECT_FALSE(header.FitsIn(0));

  // Pixels stored after a gap must lie in the file at the place the file header gives.
  std::vector<unsigned char> gapped = Headers(8, 5, 3, 16);
  Put32(gapped, kPixelOffset, 54 + 16 * 4 + 10);
  ASSERT_EQ(BmpHeaderError::kNone, Parse(gapped, &header));
  EXPECT_EQ(10u, header.GapBytes());
  EXPECT_TRUE(header.FitsIn(whole + 10));
  EXPECT_FALSE(header.FitsIn(whole + 9));
  // Some writers leave the offset 0: the pixels follow the colour table.
  Put32(gapped, kPixelOffset, 0);
  ASSERT_EQ(BmpHeaderError::kNone, Parse(gapped, &header));
  EXPECT_EQ(54u + 16 * 4, header.PixelOffset());
  EXPECT_EQ(0u, header.GapBytes());
  EXPECT_TRUE(header.FitsIn(whole));
  EXPECT_FALSE(header.FitsIn(whole - 1));
  std::vector<unsigned char> trueColour = Headers(24, 3, 2);
  Put32(trueColour, kPixelOffset, 0);
  ASSERT_EQ(BmpHeaderError::kNone, Parse(trueColour, &header));
  EXPECT_EQ(54u, header.PixelOffset());
  EXPECT_EQ(0u, header.GapBytes());
  Put32(gapped, kPixelOffset, 0xFFFFFFF0);  // far beyond any file, without wrapping
  ASSERT_EQ(BmpHeaderError::kNone, Parse(gapped, &header));
  EXPECT_FALSE(header.FitsIn(0xFFFFFFFF));
}

TEST(BmpHeader, AnotherParseStartsFromNothing) {
  BmpHeader header;
  ASSERT_EQ(BmpHeaderError::kNone, Parse(Headers(8, 5, 3), &header));
  ASSERT_EQ(BmpHeaderError::kWidth, Parse(Headers(8, -5, 3), &header));
  EXPECT_EQ(0, header.Width());
  EXPECT_EQ(0u, header.RowBytes());
  EXPECT_EQ(0u, header.PaletteEntries());
}

}  // namespace
