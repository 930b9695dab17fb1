// Tests of the bitmap file loader on files the test writes: pictures of every accepted bit count,
// bottom-up and top-down, drawn into a memory device context and read back pixel by pixel, and
// damaged or hostile files that must leave the object without a picture.
#include "CBmpFile.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Harness.h"
#include "LongProgramFolder.h"

namespace {

void Put16(std::string& bytes, size_t at, std::uint32_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}
void Put32(std::string& bytes, size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
void Append16(std::string& bytes, std::uint32_t value) {
  bytes.append(2, '\0');
  Put16(bytes, bytes.size() - 2, value);
}
void Append32(std::string& bytes, std::uint32_t value) {
  bytes.append(4, '\0');
  Put32(bytes, bytes.size() - 4, value);
}

// Field offsets from the start of the file.
enum : size_t {
  kPixelOffsetAt = 10,
  kWidthAt = 18,
  kHeightAt = 22,
  kCompressionAt = 30,
  kClrUsedAt = 46
};

// A picture to write: pixel values from the top row down, left to right. For 1, 4 and 8 bits a
// value is a palette index, for 16 bits a 5-5-5 value, for 24 and 32 bits 0x00RRGGBB.
struct Picture {
  int bitCount;
  int width;
  int height;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB entries written to the file
  std::vector<std::uint32_t> pixels;
  bool topDown = false;
  std::uint32_t clrUsed = 0;
  // Bytes between the colour table and the pixels (the file header's pixel offset says so).
  std::uint32_t gap = 0;
  // The file header's pixel offset left 0, as some writers do (pixels right after the table).
  bool zeroOffset = false;

  // The colour a pixel must show once drawn.
  COLORREF Expected(int x, int y) const {
    std::uint32_t value = pixels[static_cast<size_t>(y) * width + x];
    if (bitCount <= 8) value = palette[value];
    if (bitCount == 16) {
      auto widen = [](std::uint32_t five) { return (five << 3) | (five >> 2); };
      value =
          (widen((value >> 10) & 31) << 16) | (widen((value >> 5) & 31) << 8) | widen(value & 31);
    }
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
  }

  // The whole file: headers, the colour table and the rows, each padded to whole 32-bit words.
  std::string Encode() const {
    std::string rows;
    for (int line = 0; line < height; ++line) {
      const int y = topDown ? line : height - 1 - line;
      std::string row;
      unsigned accumulator = 0;
      int bitsHeld = 0;
      for (int x = 0; x < width; ++x) {
        const std::uint32_t value = pixels[static_cast<size_t>(y) * width + x];
        if (bitCount < 8) {
          accumulator = (accumulator << bitCount) | value;
          bitsHeld += bitCount;
          if (bitsHeld == 8) {
            row += static_cast<char>(accumulator);
            accumulator = 0;
            bitsHeld = 0;
          }
        } else if (bitCount == 8) {
          row += static_cast<char>(value);
        } else if (bitCount == 16) {
          Append16(row, value);
        } else {
          row += static_cast<char>(value & 0xFF);
          row += static_cast<char>((value >> 8) & 0xFF);
          row += static_cast<char>((value >> 16) & 0xFF);
          if (bitCount == 32) row += '\0';
        }
      }
      if (bitsHeld > 0) row += static_cast<char>(accumulator << (8 - bitsHeld));
      while (row.size() % 4) row += '\0';
      rows += row;
    }
    std::string bytes = "BM";
    const std::uint32_t offset = 54 + 4 * static_cast<std::uint32_t>(palette.size()) + gap;
    Append32(bytes, offset + static_cast<std::uint32_t>(rows.size()));
    Append32(bytes, 0);
    Append32(bytes, zeroOffset ? 0 : offset);
    Append32(bytes, 40);
    Append32(bytes, static_cast<std::uint32_t>(width));
    Append32(bytes, static_cast<std::uint32_t>(topDown ? -height : height));
    Append16(bytes, 1);
    Append16(bytes, static_cast<std::uint32_t>(bitCount));
    Append32(bytes, 0);  // BI_RGB
    Append32(bytes, static_cast<std::uint32_t>(rows.size()));
    Append32(bytes, 2835);
    Append32(bytes, 2835);
    Append32(bytes, clrUsed);
    Append32(bytes, 0);
    for (std::uint32_t colour : palette) Append32(bytes, colour);
    // Bytes that would show as wrong colours if they were taken for pixels.
    return bytes + std::string(gap, '\xEE') + rows;
  }
};

// A value for every pixel from a small formula, so that neighbours differ.
std::vector<std::uint32_t> Pattern(int width, int height, std::uint32_t modulus) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back((x * 3 + y * 5 + x * y) % modulus);
  return pixels;
}

std::vector<std::uint32_t> Palette(size_t entries) {
  std::vector<std::uint32_t> palette;
  for (size_t i = 0; i < entries; ++i) {
    palette.push_back(static_cast<std::uint32_t>((i * 37 + 11) % 256) << 16 |
                      static_cast<std::uint32_t>((i * 91 + 40) % 256) << 8 |
                      static_cast<std::uint32_t>((i * 53 + 200) % 256));
  }
  return palette;
}

std::vector<std::uint32_t> TrueColours(int width, int height) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.push_back(static_cast<std::uint32_t>((x * 40 + 7) % 256) << 16 |
                       static_cast<std::uint32_t>((y * 60 + 90) % 256) << 8 |
                       static_cast<std::uint32_t>((x * y * 25 + 3) % 256));
  return pixels;
}

std::vector<std::uint32_t> FiveFiveFive(int width, int height) {
  // Channels of 0 or 31 only: their widening to 8 bits is 0 or 255 on any system.
  const std::uint32_t values[] = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000, 0x7C1F, 0x03FF};
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(values[(x + 2 * y) % 7]);
  return pixels;
}

const COLORREF kBackground = RGB(1, 2, 3);

// A memory surface to draw on, filled with kBackground.
class Canvas : public harness::Canvas {
 public:
  Canvas(int width, int height) : harness::Canvas(width, height, kBackground) {}
  bool Untouched() const { return All(RECT{0, 0, Width(), Height()}, kBackground); }
};

std::string Hex(COLORREF colour) {
  char text[16];
  wsprintfA(text, "%06lX", static_cast<unsigned long>(colour));
  return text;
}

class BmpFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(folder_.Write(name, bytes));
    return folder_.File(name);
  }

  // Loads the picture, checks its size and draws it whole at (1, 1) of a canvas with a border
  // of one pixel, whose every pixel must then be the picture's or the background.
  void ExpectDrawnRight(const Picture& picture, const std::string& name) {
    SCOPED_TRACE(name);
    ExpectDrawnRightFrom(picture, Write(name, picture.Encode()));
  }

  // The same for a picture written at `path` already.
  static void ExpectDrawnRightFrom(const Picture& picture, const std::string& path) {
    Canvas canvas(picture.width + 2, picture.height + 2);
    ASSERT_TRUE(canvas.Valid());
    CBmpFile file(canvas.Dc(), path.c_str());
    int size[2] = {-1, -1};
    ASSERT_TRUE(file.GetSize(size));
    EXPECT_EQ(picture.width, size[0]);
    EXPECT_EQ(picture.height, size[1]);
    file.Draw(canvas.Dc(), 1, 1, 0, 0, picture.width, picture.height, SRCCOPY);
    for (int y = -1; y <= picture.height; ++y) {
      for (int x = -1; x <= picture.width; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < picture.width && y < picture.height;
        const COLORREF expected = inside ? picture.Expected(x, y) : kBackground;
        const COLORREF drawn = canvas.Pixel(x + 1, y + 1);
        ASSERT_EQ(expected, drawn) << "pixel (" << x << ", " << y << "): expected " << Hex(expected)
                                   << ", drawn " << Hex(drawn);
      }
    }
  }

  // The file must be refused: no size, and drawing it changes nothing.
  void ExpectRefused(const std::string& bytes, const std::string& name) {
    SCOPED_TRACE(name);
    Canvas canvas(8, 8);
    ASSERT_TRUE(canvas.Valid());
    CBmpFile file(canvas.Dc(), Write(name, bytes).c_str());
    int size[2] = {-1, -1};
    EXPECT_FALSE(file.GetSize(size));
    EXPECT_EQ(-1, size[0]);
    EXPECT_EQ(-1, size[1]);
    file.Draw(canvas.Dc(), 0, 0, 0, 0, 8, 8, SRCCOPY);
    EXPECT_TRUE(canvas.Untouched());
  }

  harness::ProgramFolder folder_;
};

TEST_F(BmpFileTest, PicturesOfEveryBitCountDrawTheirPixels) {
  const Picture pictures[] = {
      {1, 33, 3, {0x00FF0000, 0x000000FF}, Pattern(33, 3, 2)},  // 8-byte rows
      {4, 9, 4, Palette(16), Pattern(9, 4, 16)},                // 8-byte rows
      {8, 5, 4, Palette(256), Pattern(5, 4, 256)},              // 256 colours by default
      {16, 5, 3, {}, FiveFiveFive(5, 3)},
      {24, 3, 2, {}, TrueColours(3, 2)},  // 9 bytes padded to 12
      {32, 4, 3, {}, TrueColours(4, 3)},
  };
  for (const Picture& picture : pictures) {
    ExpectDrawnRight(picture, "bits" + std::to_string(picture.bitCount) + ".bmp");
  }
}

TEST_F(BmpFileTest, AShortColourTableIsReadAsDeclared) {
  // 16 entries of 8 bits: the pixels follow the 64-byte table directly.
  Picture picture{8, 6, 3, Palette(16), Pattern(6, 3, 16)};
  picture.clrUsed = 16;
  ExpectDrawnRight(picture, "clrused16.bmp");
  // A true-colour picture may carry a table; it is skipped, not taken for pixels.
  Picture withTable{24, 3, 3, Palette(4), TrueColours(3, 3)};
  withTable.clrUsed = 4;
  ExpectDrawnRight(withTable, "table24.bmp");
}

TEST_F(BmpFileTest, PixelsStartWhereTheFileHeaderSays) {
  Picture gapped{24, 3, 3, {}, TrueColours(3, 3)};
  gapped.gap = 2;  // as writers that align the pixels to 4 bytes do
  ExpectDrawnRight(gapped, "gap24.bmp");
  Picture gappedIndexed{4, 5, 2, Palette(16), Pattern(5, 2, 16)};
  gappedIndexed.gap = 100;
  ExpectDrawnRight(gappedIndexed, "gap4.bmp");
  // An offset of 0: the pixels follow the colour table, whatever its size.
  Picture unset{8, 6, 3, Palette(16), Pattern(6, 3, 16)};
  unset.clrUsed = 16;
  unset.zeroOffset = true;
  ExpectDrawnRight(unset, "offsetzero8.bmp");
  Picture unsetTrue{24, 3, 2, {}, TrueColours(3, 2)};
  unsetTrue.zeroOffset = true;
  ExpectDrawnRight(unsetTrue, "offsetzero24.bmp");
}

TEST_F(BmpFileTest, TopDownAndBottomUpPicturesLookTheSame) {
  Picture bottomUp{24, 5, 4, {}, TrueColours(5, 4)};
  Picture topDown = bottomUp;
  topDown.topDown = true;
  ASSERT_NE(bottomUp.Encode(), topDown.Encode());
  ExpectDrawnRight(bottomUp, "bottomup.bmp");
  ExpectDrawnRight(topDown, "topdown.bmp");
  Picture topDownIndexed{4, 7, 3, Palette(16), Pattern(7, 3, 16)};
  topDownIndexed.topDown = true;
  ExpectDrawnRight(topDownIndexed, "topdown4.bmp");
}

TEST_F(BmpFileTest, DrawCopiesTheAskedPartWithTheRasterOperation) {
  const Picture picture{24, 6, 5, {}, TrueColours(6, 5)};
  Canvas canvas(10, 10);
  ASSERT_TRUE(canvas.Valid());
  CBmpFile file(canvas.Dc(), Write("part.bmp", picture.Encode()).c_str());
  file.Draw(canvas.Dc(), 4, 5, 2, 1, 3, 2, SRCCOPY);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 4 && x < 7 && y >= 5 && y < 7;
      const COLORREF expected = inside ? picture.Expected(x - 4 + 2, y - 5 + 1) : kBackground;
      ASSERT_EQ(expected, canvas.Pixel(x, y)) << "(" << x << ", " << y << ")";
    }
  }
  // The raster operation is passed on: inverting the destination ignores the picture.
  file.Draw(canvas.Dc(), 0, 0, 0, 0, 1, 1, DSTINVERT);
  EXPECT_EQ(RGB(254, 253, 252), canvas.Pixel(0, 0));
}

TEST_F(BmpFileTest, DamagedAndHostileFilesAreRefused) {
  const Picture good8{8, 4, 4, Palette(256), Pattern(4, 4, 256)};
  const std::string good = good8.Encode();
  auto with32 = [&](size_t at, std::uint32_t value, size_t at2 = 0, std::uint32_t value2 = 0) {
    std::string bytes = good;
    Put32(bytes, at, value);
    if (at2) Put32(bytes, at2, value2);
    return bytes;
  };
  const struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty.bmp", std::string()},
      {"headeronly.bmp", good.substr(0, 54)},
      {"shortpalette.bmp", good.substr(0, 54 + 1000)},
      {"shortpixels.bmp", good.substr(0, good.size() - 1)},
      {"notbm.bmp", "BA" + good.substr(2)},
      {"rle8.bmp", with32(kCompressionAt, 1)},
      {"os2.bmp", with32(14, 12)},
      {"negativewidth.bmp", with32(kWidthAt, static_cast<std::uint32_t>(-4))},
      {"zeroheight.bmp", with32(kHeightAt, 0)},
      // 4 x 0x40000001 palette bytes are 4 in 32-bit arithmetic.
      {"hugeclrused.bmp", with32(kClrUsedAt, 0x40000001)},
      {"allclrused.bmp", with32(kClrUsedAt, 0xFFFFFFFF)},
      // 65536 x 65536 bytes are 0 in 32-bit arithmetic.
      {"overflow.bmp", with32(kWidthAt, 65536, kHeightAt, 65536)},
      // Small enough to be believed, far bigger than the file.
      {"bigger.bmp", with32(kHeightAt, 100000)},
      // The pixels would start inside the colour table, or past the end of the file.
      {"offsetintable.bmp", with32(kPixelOffsetAt, 54 + 1000)},
      {"offsetinheaders.bmp", with32(kPixelOffsetAt, 20)},
      // An offset of 0 puts the pixels after the table; the file still has to hold them all.
      {"offsetzeroshort.bmp", with32(kPixelOffsetAt, 0).substr(0, good.size() - 1)},
      {"offsetbeyond.bmp", with32(kPixelOffsetAt, static_cast<std::uint32_t>(good.size()))},
  };
  for (const Case& c : cases) ExpectRefused(c.bytes, c.name);
}

// A picture is opened by the whole path it is set to, however long. The ANSI file calls take
// fewer than MAX_PATH UTF-16 units (Wine: up to 260; Windows: 259), whatever the bytes: a
// Japanese path of 246 characters (the blue design's picture in the longest program folder) has
// 461 bytes and opens there too; a longer one only through the wide calls.
TEST_F(BmpFileTest, APictureIsOpenedByItsWholePathHoweverLong) {
  const Picture picture{24, 3, 2, {}, TrueColours(3, 2)};
  const std::wstring name = L"p.bmp";
  for (const std::size_t length : {std::size_t{170}, std::size_t{246}, std::size_t{259},
                                   std::size_t{261}, std::size_t{300}, std::size_t{600}}) {
    SCOPED_TRACE(std::to_string(length) + " characters");
    harness::LongProgramFolder folder(length - name.size() - 1,
                                      harness::LongProgramFolder::Letters::kJapanese);
    ASSERT_TRUE(folder.Ready());
    ASSERT_TRUE(folder.Write(name, picture.Encode()));
    const std::wstring wide = folder.Path(name);
    ASSERT_EQ(length, wide.size());
    char path[2048] = "";
    ASSERT_GT(WideCharToMultiByte(932, 0, wide.c_str(), -1, path, sizeof path, nullptr, nullptr),
              0);
    EXPECT_GT(std::strlen(path), 259u) << "not beyond 259 bytes";
    if (length > MAX_PATH) {
      EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path)) << "within the ANSI calls";
    }
    ExpectDrawnRightFrom(picture, path);
  }
}

TEST_F(BmpFileTest, AMissingFileGivesNoPicture) {
  Canvas canvas(4, 4);
  CBmpFile file(canvas.Dc(), folder_.File("missing.bmp").c_str());
  int size[2];
  EXPECT_FALSE(file.GetSize(size));
  CBmpFile none(canvas.Dc(), nullptr);
  EXPECT_FALSE(none.GetSize(size));
}

TEST_F(BmpFileTest, ReadStartsFromNothingAndFreeEmpties) {
  const Picture picture{32, 3, 3, {}, TrueColours(3, 3)};
  Canvas canvas(4, 4);
  CBmpFile file(canvas.Dc(), Write("first.bmp", picture.Encode()).c_str());
  int size[2];
  ASSERT_TRUE(file.GetSize(size));

  // Reading a damaged file drops the picture held before.
  const std::string damaged = Write("damaged.bmp", picture.Encode().substr(0, 60));
  HANDLE handle = CreateFileA(damaged.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, handle);
  EXPECT_FALSE(file.Read(canvas.Dc(), handle));
  CloseHandle(handle);
  EXPECT_FALSE(file.GetSize(size));

  // And a good one loads again into the same object.
  const std::string second = Write("second.bmp", Picture{24, 2, 7, {}, TrueColours(2, 7)}.Encode());
  handle = CreateFileA(second.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, handle);
  EXPECT_TRUE(file.Read(canvas.Dc(), handle));
  CloseHandle(handle);
  ASSERT_TRUE(file.GetSize(size));
  EXPECT_EQ(2, size[0]);
  EXPECT_EQ(7, size[1]);

  file.Free();
  EXPECT_FALSE(file.GetSize(size));
  file.Draw(canvas.Dc(), 0, 0, 0, 0, 4, 4, SRCCOPY);
  EXPECT_TRUE(canvas.Untouched());
}

}  // namespace
