// The check of an icon file's directory and its images' headers: damaged files are told from
// whole ones, and files that are no icon files pass through.
#include "IconDirectoryCheck.h"
#include "IconFileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace iconfiles;

namespace {

const unsigned char* Bytes(const std::string& file) {
  return reinterpret_cast<const unsigned char*>(file.data());
}

// A reader of `file`'s images, recording each read in `reads` (when given).
FileByteReader ReaderOf(const std::string& file,
                        std::vector<std::pair<std::uint64_t, std::size_t>>* reads = nullptr) {
  return [&file, reads](std::uint64_t offset, void* out, std::size_t size) {
    if (reads != nullptr) reads->push_back({offset, size});
    if (offset > file.size() || size > file.size() - offset) return false;
    if (size != 0) std::memcpy(out, file.data() + offset, size);
    return true;
  };
}

IconFileCheck CheckWhole(const std::string& file) {
  return CheckIconFile(Bytes(file), file.size(), file.size(), ReaderOf(file));
}

const char* Name(IconFileCheck check) {
  switch (check) {
    case IconFileCheck::kNotIconFile:
      return "no icon file";
    case IconFileCheck::kSound:
      return "sound";
    case IconFileCheck::kDamaged:
      return "damaged";
  }
  return "?";
}

// A file of `directory` followed by `padding` bytes of image data.
std::string WithData(const std::string& directory, std::size_t padding) {
  return directory + std::string(padding, '\x55');
}

}  // namespace

TEST(IconDirectoryCheck, DamagedDirectoriesAreToldFromWholeOnes) {
  const std::string red = Image(32, 32, 0xFF0000);
  const std::string small = Image(16, 16, 0x00FF00);
  const std::string oneImage = WholeFile(kIcon, {red});
  const std::string twoImages = WholeFile(kIcon, {red, small});
  const std::uint32_t redSize = static_cast<std::uint32_t>(red.size());
  // One entry and its image right after it: the file is 22 + image bytes long.
  const std::uint32_t end = 22 + redSize;
  std::string secondPastEnd = twoImages;
  secondPastEnd[6 + 16 + 12] = static_cast<char>(0xFF);  // the second offset's low byte

  const struct {
    const char* what;
    std::string file;
    IconFileCheck expected;
  } cases[] = {
      {"65,535 images claimed in 22 bytes", TooManyImagesFile(), IconFileCheck::kDamaged},
      {"no image", WithData(Directory(kIcon, 0, {}), 64), IconFileCheck::kDamaged},
      {"the header cut after the type", Directory(kIcon, 1, {}).substr(0, 4),
       IconFileCheck::kDamaged},
      {"the header cut inside the count", Directory(kIcon, 1, {}).substr(0, 5),
       IconFileCheck::kDamaged},
      {"two entries claimed, the file ends after one", Directory(kIcon, 2, {{0, 22}}),
       IconFileCheck::kDamaged},
      {"the last entry cut short", Directory(kIcon, 1, {{0, 0}}).substr(0, 21),
       IconFileCheck::kDamaged},
      {"an offset past the end", WithData(Directory(kIcon, 1, {{1, end + 1}}), redSize),
       IconFileCheck::kDamaged},
      {"an offset at the end, one byte long", WithData(Directory(kIcon, 1, {{1, end}}), redSize),
       IconFileCheck::kDamaged},
      {"offset and size one past the end",
       WithData(Directory(kIcon, 1, {{redSize + 1, 22}}), redSize), IconFileCheck::kDamaged},
      {"offset and size wrapping around in 32 bits",
       WithData(Directory(kIcon, 1, {{0xFFFFFFF0u, 22}}), redSize), IconFileCheck::kDamaged},
      {"both at their largest", WithData(Directory(kIcon, 1, {{0xFFFFFFFFu, 0xFFFFFFFFu}}), 64),
       IconFileCheck::kDamaged},
      {"the second of two images past the end", secondPastEnd, IconFileCheck::kDamaged},
      {"a cursor whose image runs past the end",
       WithData(Directory(kCursor, 1, {{redSize + 1, 22}}), redSize), IconFileCheck::kDamaged},
      // The readers take a header's worth of bytes from any image, whatever its size says.
      {"an empty image at the end", Directory(kIcon, 1, {{0, end}}) + red, IconFileCheck::kDamaged},

      {"a whole one-image icon", oneImage, IconFileCheck::kSound},
      {"a whole two-image icon", twoImages, IconFileCheck::kSound},
      {"a whole cursor", WholeFile(kCursor, {red}), IconFileCheck::kSound},
      {"an image that ends at the file's end", Directory(kIcon, 1, {{redSize, 22}}) + red,
       IconFileCheck::kSound},

      {"a program", WithData("MZ\x90", 200), IconFileCheck::kNotIconFile},
      {"a bitmap", WithData("BM", 200), IconFileCheck::kNotIconFile},
      {"an empty file", "", IconFileCheck::kNotIconFile},
      {"three bytes", std::string("\0\0\1", 3), IconFileCheck::kNotIconFile},
      {"type 0", std::string("\0\0\0\0\xFF\xFF", 6), IconFileCheck::kNotIconFile},
      {"type 3", std::string("\0\0\3\0\xFF\xFF", 6), IconFileCheck::kNotIconFile},
      {"type 1 in the high byte", std::string("\0\0\0\1\xFF\xFF", 6), IconFileCheck::kNotIconFile},
      {"a reserved word that is not 0", std::string("\1\0\1\0\xFF\xFF", 6),
       IconFileCheck::kNotIconFile},
      {"a text file", "00 00 01 00 FF FF", IconFileCheck::kNotIconFile},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(Name(c.expected), Name(CheckWhole(c.file))) << c.what;
  }
}

// The launcher reads only as much of a file as its directory takes: judged from that head and the
// file's size, every file gets the same answer as from all its bytes.
TEST(IconDirectoryCheck, TheDirectoryAndTheFileSizeAreEnough) {
  const std::string red = Image(32, 32, 0xFF0000);
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"whole, two images", WholeFile(kIcon, {red, Image(48, 48, 0x0000FF)})},
      {"65,535 images claimed in 22 bytes", TooManyImagesFile()},
      {"an image past the end", WithData(Directory(kIcon, 1, {{40, 1000}}), 900)},
      {"a program", WithData("MZ", 5000)},
      {"four bytes", Directory(kIcon, 1, {}).substr(0, 4)},
  };
  for (const auto& c : cases) {
    // First the header, as a reader starts; then what the header says it needs, or the file.
    std::size_t head = std::min<std::size_t>(kIconDirectoryHeaderBytes, c.file.size());
    const std::size_t needed = IconDirectoryBytes(Bytes(c.file), head);
    if (needed > head) head = std::min(needed, c.file.size());
    EXPECT_STREQ(Name(CheckWhole(c.file)),
                 Name(CheckIconFile(Bytes(c.file), head, c.file.size(), ReaderOf(c.file))))
        << c.what;
  }
}

TEST(IconDirectoryCheck, DirectoryBytesFollowTheCount) {
  const struct {
    const char* what;
    std::string head;
    std::size_t expected;
  } cases[] = {
      {"no icon file", "MZ\x90\0\3\0", 0},
      {"too short to tell", std::string("\0\0\1", 3), 0},
      {"the type but no count yet", std::string("\0\0\1\0", 4), 6},
      {"no image", Directory(kIcon, 0, {}), 6},
      {"three images", Directory(kCursor, 3, {}), 6 + 3 * 16},
      {"the most", Directory(kIcon, 65535, {}), kIconDirectoryMaxBytes},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, IconDirectoryBytes(Bytes(c.head), c.head.size())) << c.what;
  }
}

// A directory the head does not hold whole cannot be vouched for, however large the file.
TEST(IconDirectoryCheck, ADirectoryLongerThanTheHeadIsDamaged) {
  const std::string file = WholeFile(kIcon, {Image(16, 16, 0x123456), Image(32, 32, 0x654321)});
  const FileByteReader read = ReaderOf(file);
  EXPECT_EQ(IconFileCheck::kSound, CheckIconFile(Bytes(file), 6 + 2 * 16, file.size(), read));
  EXPECT_EQ(IconFileCheck::kDamaged, CheckIconFile(Bytes(file), 6 + 2 * 16 - 1, file.size(), read));
  EXPECT_EQ(IconFileCheck::kDamaged, CheckIconFile(Bytes(file), 6, file.size(), read));
}

// Each image holds the header its kind needs, and a PNG image claims no more pixels than the
// readers decode safely: Wine's PNG reader sizes its buffer from the claim in 32 bits, and a real
// 256 x 256 image claiming 32768 x 32768 ends the program. Real icons of bitmaps and of PNG images
// up to 1024 pixels stay sound.
TEST(IconDirectoryCheck, ImagesHoldTheHeaderTheirKindNeeds) {
  const std::string bitmap = Image(32, 32, 0x20A0E0);
  const std::string png = PngImage(256, 256, 0x20A0E0);
  std::string core = bitmap;  // a BITMAPCOREHEADER's size
  core[0] = 12;
  std::string v5 = bitmap;
  v5[0] = 124;
  std::string unknownHeader = bitmap;
  unknownHeader[0] = 41;
  std::string ihdrNotFirst = png;
  std::memcpy(&ihdrNotFirst[12], "IDAT", 4);
  std::string ihdrLength = png;
  ihdrLength[11] = 14;
  const std::string riff = "RIFF" + bitmap.substr(4);
  const auto one = [](const std::string& image) { return WholeFile(kIcon, {image}); };
  const auto cut = [](const std::string& image, std::size_t size) {
    return Directory(kIcon, 1, {{static_cast<std::uint32_t>(size), 22}}) + image;
  };

  const struct {
    const char* what;
    std::string file;
    IconFileCheck expected;
  } cases[] = {
      {"a PNG claiming 32768 x 32768", one(WithPngClaim(png, 32768, 32768)),
       IconFileCheck::kDamaged},
      {"a PNG claiming 1025 pixels wide", one(WithPngClaim(png, 1025, 256)),
       IconFileCheck::kDamaged},
      {"a PNG claiming 1025 pixels high", one(WithPngClaim(png, 256, 1025)),
       IconFileCheck::kDamaged},
      {"a PNG claiming 0 x 256", one(WithPngClaim(png, 0, 256)), IconFileCheck::kDamaged},
      {"a PNG claiming 2^31 x 1", one(WithPngClaim(png, 0x80000000u, 1)), IconFileCheck::kDamaged},
      {"a PNG whose first chunk is no IHDR", one(ihdrNotFirst), IconFileCheck::kDamaged},
      {"a PNG whose IHDR is 14 bytes", one(ihdrLength), IconFileCheck::kDamaged},
      {"a PNG cut inside its IHDR", cut(png, 28), IconFileCheck::kDamaged},
      {"a PNG of its signature alone", cut(png, 8), IconFileCheck::kDamaged},
      {"a bitmap of one byte", cut(bitmap, 1), IconFileCheck::kDamaged},
      {"a bitmap cut inside its header", cut(bitmap, 39), IconFileCheck::kDamaged},
      {"a header of 41 bytes", one(unknownHeader), IconFileCheck::kDamaged},
      {"an animated cursor's RIFF", one(riff), IconFileCheck::kDamaged},
      {"the second of two images cut to 3 bytes",
       Directory(kIcon, 2,
                 {{static_cast<std::uint32_t>(bitmap.size()), 38},
                  {3, static_cast<std::uint32_t>(38 + bitmap.size())}}) +
           bitmap + bitmap,
       IconFileCheck::kDamaged},
      {"a cursor whose image is no bitmap", WholeFile(kCursor, {std::string(64, 'x')}),
       IconFileCheck::kDamaged},
      // The readers take a core header's colour table for the rest of a BITMAPINFOHEADER.
      {"a core header", one(core), IconFileCheck::kDamaged},

      {"a PNG of 256 pixels", one(png), IconFileCheck::kSound},
      {"a PNG of 16 pixels", one(PngImage(16, 16, 0x20A0E0)), IconFileCheck::kSound},
      {"a PNG claiming 1024 x 1024", one(WithPngClaim(png, 1024, 1024)), IconFileCheck::kSound},
      {"a PNG claiming 512 x 768", one(WithPngClaim(png, 512, 768)), IconFileCheck::kSound},
      {"a PNG cut right after its IHDR", cut(png, 29), IconFileCheck::kSound},
      {"a bitmap of just its header", cut(bitmap, 40), IconFileCheck::kSound},
      {"a version 5 header", one(v5), IconFileCheck::kSound},
      {"bitmaps and a PNG", WholeFile(kIcon, {Image(16, 16, 1), bitmap, png}),
       IconFileCheck::kSound},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(Name(c.expected), Name(CheckWhole(c.file))) << c.what;
  }
}

// A PNG image's chunks before its image data lie whole inside the image, as the directory gives
// its size: the readers read each, and for tEXt, zTXt, iTXt and sPLT they set aside what the
// length claims before they read it (0x7FFF0000 bytes held in 16: 11.5 s for each ExtractIconEx
// on a quiet machine). Chunks after the image data are not read; whole chunks of every kind
// stay sound.
TEST(IconDirectoryCheck, PngChunksBeforeTheImageDataLieInTheImage) {
  const std::string png = PngImage(256, 256, 0x20A0E0);
  const auto claiming = [&](const char* kind, std::uint32_t claim, bool after) {
    return WholeFile(kIcon, {WithChunkClaiming(png, kind, claim, after)});
  };
  // A tEXt chunk of 100 bytes right after IHDR, in an image whose directory entry ends `shorter`
  // bytes before the chunk's end; a second image follows, so that the file holds the rest.
  const auto cutInText = [&](std::size_t shorter) {
    const std::string image = WithChunk(png, "tEXt", std::string(100, 'x'), false);
    const std::string bitmap = Image(16, 16, 1);
    const std::uint32_t first = 6 + 2 * 16;
    return Directory(kIcon, 2,
                     {{static_cast<std::uint32_t>(33 + 12 + 100 - shorter), first},
                      {static_cast<std::uint32_t>(bitmap.size()),
                       static_cast<std::uint32_t>(first + image.size())}}) +
           image + bitmap;
  };
  // The image cut `left` bytes after IHDR's CRC, a chunk of 9 bytes starting there.
  const auto cutAfterIhdr = [&](std::size_t left) {
    const std::string image = WithChunk(png, "pHYs", std::string(9, '\1'), false);
    return Directory(kIcon, 1, {{static_cast<std::uint32_t>(33 + left), 22}}) + image;
  };
  const struct {
    const char* what;
    std::string file;
    IconFileCheck expected;
  } cases[] = {
      {"tEXt claiming 0x7FFF0000 before the image data", PngChunkClaimingTooMuchFile(0x20A0E0),
       IconFileCheck::kDamaged},
      {"zTXt claiming 0x7FFFFFFF before", claiming("zTXt", 0x7FFFFFFFu, false),
       IconFileCheck::kDamaged},
      {"iTXt claiming 0x10000000 before", claiming("iTXt", 0x10000000u, false),
       IconFileCheck::kDamaged},
      {"sPLT claiming 0x01000000 before", claiming("sPLT", 0x01000000u, false),
       IconFileCheck::kDamaged},
      {"iCCP claiming 0x7FFF0000 before", claiming("iCCP", 0x7FFF0000u, false),
       IconFileCheck::kDamaged},
      {"eXIf claiming 0x7FFF0000 before", claiming("eXIf", 0x7FFF0000u, false),
       IconFileCheck::kDamaged},
      {"an unknown chunk claiming 0x7FFF0000 before", claiming("abCd", 0x7FFF0000u, false),
       IconFileCheck::kDamaged},
      {"tEXt claiming 0x80000000 before", claiming("tEXt", 0x80000000u, false),
       IconFileCheck::kDamaged},
      {"tEXt claiming 0xFFFFFFFF before", claiming("tEXt", 0xFFFFFFFFu, false),
       IconFileCheck::kDamaged},
      {"a chunk whose data ends one byte past the image, inside the file", cutInText(5),
       IconFileCheck::kDamaged},
      {"a chunk whose CRC ends one byte past the image, inside the file", cutInText(1),
       IconFileCheck::kDamaged},
      {"the image ending inside the first chunk's data", cutAfterIhdr(8 + 4),
       IconFileCheck::kDamaged},

      {"tEXt claiming 0x7FFF0000 after the image data", claiming("tEXt", 0x7FFF0000u, true),
       IconFileCheck::kSound},
      {"sPLT claiming 0xFFFFFFFF after", claiming("sPLT", 0xFFFFFFFFu, true),
       IconFileCheck::kSound},
      {"a chunk whose CRC ends at the image's end, inside the file", cutInText(0),
       IconFileCheck::kSound},
      {"whole tEXt, iCCP and pHYs chunks before the image data",
       WholeFile(kIcon, {WithChunk(WithChunk(WithChunk(png, "pHYs", std::string(9, '\1'), false),
                                             "iCCP", std::string(300, 'c'), false),
                                   "tEXt", std::string("Title\0icon", 10), false)}),
       IconFileCheck::kSound},
      {"the image ending right after IHDR's CRC", cutAfterIhdr(0), IconFileCheck::kSound},
      {"IEND before the image data, a tEXt claiming 0x7FFF0000 after it",
       WholeFile(kIcon, {WithChunk(WithChunkClaiming(png, "tEXt", 0x7FFF0000u, false), "IEND", "",
                                   false)}),
       IconFileCheck::kSound},
      {"the image ending inside the first chunk's length and type", cutAfterIhdr(7),
       IconFileCheck::kSound},
      {"the image ending after the first chunk, before the image data", cutAfterIhdr(21),
       IconFileCheck::kSound},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(Name(c.expected), Name(CheckWhole(c.file))) << c.what;
  }
}

// A bitmap image claims no size the readers take wrongly: Wine's bitmap reader sizes the rows from
// the claim in 32 bits, and a 32-pixel image of 32 bits claiming 0x10000000 x 2 pixels ends the
// program, as does an 8-pixel one claiming 0x10000000 rows; and a core header of any size, whose
// colour table they take for the rest of a BITMAPINFOHEADER. Every real size, up to 1024 pixels a
// side (the height counts the mask's rows too: 2048), stays sound, whatever the image holds.
TEST(IconDirectoryCheck, BitmapsClaimNoSizeTheReadersTakeWrongly) {
  const std::string image = Image(32, 32, 0x20A0E0);
  const auto claim = [&](std::uint32_t width, std::uint32_t height) {
    return WholeFile(kIcon, {WithBitmapClaim(image, width, height)});
  };
  const auto withBits = [&](std::uint32_t width, std::uint32_t height, std::uint16_t bits) {
    std::string claimed = WithBitmapClaim(image, width, height);
    claimed[14] = static_cast<char>(bits & 0xFF);
    claimed[15] = static_cast<char>(bits >> 8);
    return WholeFile(kIcon, {claimed});
  };
  const struct {
    const char* what;
    std::string file;
    IconFileCheck expected;
  } cases[] = {
      {"0x10000000 x 2", BitmapClaimingTooWideFile(0x20A0E0), IconFileCheck::kDamaged},
      {"0x07FFFFFF x 8", claim(0x07FFFFFFu, 8), IconFileCheck::kDamaged},
      {"0x08000001 x 2048", claim(0x08000001u, 2048), IconFileCheck::kDamaged},
      {"0x40000000 x 2", claim(0x40000000u, 2), IconFileCheck::kDamaged},
      {"8 x 0x10000000", claim(8, 0x10000000u), IconFileCheck::kDamaged},
      {"1025 x 64", claim(1025, 64), IconFileCheck::kDamaged},
      {"32 x 2049", claim(32, 2049), IconFileCheck::kDamaged},
      {"-32 x 64", claim(static_cast<std::uint32_t>(-32), 64), IconFileCheck::kDamaged},
      {"32 x -64", claim(32, static_cast<std::uint32_t>(-64)), IconFileCheck::kDamaged},
      {"2^31 x 2^31", claim(0x80000000u, 0x80000000u), IconFileCheck::kDamaged},
      {"33 bits a pixel", withBits(32, 64, 33), IconFileCheck::kDamaged},
      {"1024 x 2048 of 0x8000 bits, rows of 2^32 bytes", withBits(1024, 2048, 0x8000),
       IconFileCheck::kDamaged},
      {"a real 32-pixel image of 4 bits with a core header, its colour table read as 32 bits",
       CoreHeaderIconFile(), IconFileCheck::kDamaged},
      {"0 bits a pixel", withBits(32, 64, 0), IconFileCheck::kDamaged},

      {"1024 x 2048", claim(1024, 2048), IconFileCheck::kSound},
      {"0 x 64: no rows to read", claim(0, 64), IconFileCheck::kSound},
      {"32 x 0: no rows to read", claim(32, 0), IconFileCheck::kSound},
      {"1 x 1", claim(1, 1), IconFileCheck::kSound},
      {"1 x 2", claim(1, 2), IconFileCheck::kSound},
      {"16 x 32 of 1 bit", withBits(16, 32, 1), IconFileCheck::kSound},
      {"a real image of 256 pixels", WholeFile(kIcon, {Image(256, 256, 0x20A0E0)}),
       IconFileCheck::kSound},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(Name(c.expected), Name(CheckWhole(c.file))) << c.what;
  }
}

// One read an image, of its first bytes, and for a PNG image one of each chunk's header up to
// the image data, never more of it; and a read that fails is damage.
TEST(IconDirectoryCheck, ImagesAreReadByTheirFirstBytesAndChunkHeadersOnly) {
  const std::string png =
      WithChunk(WithChunk(PngImage(256, 256, 3), "tEXt", std::string("Title\0icon", 10), false),
                "pHYs", std::string(9, '\1'), false);
  const std::string file = WholeFile(kIcon, {Image(16, 16, 1), Image(32, 32, 2), png});
  std::vector<std::pair<std::uint64_t, std::size_t>> reads;
  ASSERT_EQ(IconFileCheck::kSound,
            CheckIconFile(Bytes(file), 6 + 3 * 16, file.size(), ReaderOf(file, &reads)));
  // The PNG's chunks after IHDR (33 bytes in): pHYs (21 bytes), tEXt (22), then the first IDAT.
  const std::vector<std::uint64_t> chunks = {33, 33 + 21, 33 + 21 + 22};
  ASSERT_EQ(0, png.compare(chunks.back() + 4, 4, "IDAT"));
  ASSERT_EQ(3u + chunks.size(), reads.size());
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t entry = 6 + 16 * i;
    std::uint32_t offset = 0;
    std::memcpy(&offset, file.data() + entry + 12, 4);
    EXPECT_EQ(offset, reads[i].first);
    EXPECT_EQ(kIconImageHeadBytes, reads[i].second);
  }
  std::uint32_t pngAt = 0;
  std::memcpy(&pngAt, file.data() + 6 + 2 * 16 + 12, 4);
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    EXPECT_EQ(pngAt + chunks[i], reads[3 + i].first);
    EXPECT_EQ(8u, reads[3 + i].second);
  }
  const FileByteReader failing = [](std::uint64_t, void*, std::size_t) { return false; };
  EXPECT_EQ(IconFileCheck::kDamaged, CheckIconFile(Bytes(file), 6 + 3 * 16, file.size(), failing));
}
