// The check of an icon file's directory: damaged directories are told from whole ones, and files
// that are no icon files pass through.
#include "IconDirectoryCheck.h"
#include "IconFileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

using namespace iconfiles;

namespace {

const unsigned char* Bytes(const std::string& file) {
  return reinterpret_cast<const unsigned char*>(file.data());
}

IconFileCheck CheckWhole(const std::string& file) {
  return CheckIconFile(Bytes(file), file.size(), file.size());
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

      {"a whole one-image icon", oneImage, IconFileCheck::kSound},
      {"a whole two-image icon", twoImages, IconFileCheck::kSound},
      {"a whole cursor", WholeFile(kCursor, {red}), IconFileCheck::kSound},
      {"an image that ends at the file's end",
       WithData(Directory(kIcon, 1, {{redSize, 22}}), redSize), IconFileCheck::kSound},
      {"an empty image at the end", WithData(Directory(kIcon, 1, {{0, end}}), redSize),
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
    EXPECT_STREQ(Name(CheckWhole(c.file)), Name(CheckIconFile(Bytes(c.file), head, c.file.size())))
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
  EXPECT_EQ(IconFileCheck::kSound, CheckIconFile(Bytes(file), 6 + 2 * 16, file.size()));
  EXPECT_EQ(IconFileCheck::kDamaged, CheckIconFile(Bytes(file), 6 + 2 * 16 - 1, file.size()));
  EXPECT_EQ(IconFileCheck::kDamaged, CheckIconFile(Bytes(file), 6, file.size()));
}
