// Icon and cursor files for the tests, whole and damaged, as bytes (see the header).
#include "IconFileBytes.h"

#include "PngWriter.h"

namespace iconfiles {

namespace {

// Builds icon and cursor files in memory as strings, with the container and bitmap fields appended
// low byte first and the PNG fields high byte first. Image and PngImage make images that agree
// with their own headers; the With helpers then overwrite header fields in a copy, or splice a
// chunk into one. WholeFile writes a directory whose offsets match the images and appends them in
// order. The named file functions chain these steps or lay down bytes directly. Nothing is shared
// between calls, so each result depends on its arguments alone.
void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

constexpr std::size_t kHeaderBytes = 6;
constexpr std::size_t kEntryBytes = 16;

}  // namespace

// `count` is written as passed and not checked against `entries.size()`, which lets a caller make
// the two disagree. The type also decides the two 16-bit fields before the size: 1 and 32 for an
// icon, 0 and 0 for a cursor.
std::string Directory(std::uint16_t type, std::uint16_t count, const std::vector<Entry>& entries) {
  std::string out;
  Put16(out, 0);
  Put16(out, type);
  Put16(out, count);
  for (const Entry& entry : entries) {
    out += static_cast<char>(32);  // width
    out += static_cast<char>(32);  // height
    out += '\0';                   // colours: more than 256
    out += '\0';
    Put16(out, type == kCursor ? 0 : 1);   // planes, or the hot spot's x
    Put16(out, type == kCursor ? 0 : 32);  // bits a pixel, or the hot spot's y
    Put32(out, entry.size);
    Put32(out, entry.offset);
  }
  return out;
}

std::string Image(int width, int height, std::uint32_t rgb) {
  // The mask has one bit a pixel, its rows padded to four bytes: width 32 gives 63 / 32 = 1, so 4
  // bytes, and width 33 gives 64 / 32 = 2, so 8.
  const std::uint32_t maskRow = static_cast<std::uint32_t>((width + 31) / 32 * 4);
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(width * height * 4);
  std::string out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height * 2));  // the colour rows and the mask's
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);  // BI_RGB
  // Pixels and mask together: 32 x 32 gives 4096 + 4 x 32 = 4224 bytes.
  Put32(out, pixelBytes + maskRow * static_cast<std::uint32_t>(height));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  for (int i = 0; i < width * height; ++i) Put32(out, 0xFF000000u | rgb);  // B, G, R, alpha
  out.append(static_cast<std::size_t>(maskRow) * static_cast<std::size_t>(height), '\0');
  return out;
}

std::string PngImage(int width, int height, std::uint32_t rgb) {
  std::vector<unsigned char> bgra;
  for (int i = 0; i < width * height; ++i) {
    bgra.push_back(static_cast<unsigned char>(rgb & 0xFF));
    bgra.push_back(static_cast<unsigned char>((rgb >> 8) & 0xFF));
    bgra.push_back(static_cast<unsigned char>((rgb >> 16) & 0xFF));
    bgra.push_back(0xFF);
  }
  return harness::EncodePngWithAlpha(width, height, bgra);
}

std::string WithPngClaim(std::string png, std::uint32_t width, std::uint32_t height) {
  // After the signature: the IHDR chunk's length, its type, then width and height (big-endian).
  constexpr std::size_t kType = 12;
  constexpr std::size_t kWidth = 16;
  // The CRC follows 8 bytes of signature, 4 of length, 4 of type and 13 of IHDR data: 8 + 4 + 4 +
  // 13 = 29.
  constexpr std::size_t kCrc = 29;
  for (int i = 0; i < 4; ++i) {
    png[kWidth + static_cast<std::size_t>(i)] = static_cast<char>(width >> (24 - 8 * i));
    png[kWidth + 4 + static_cast<std::size_t>(i)] = static_cast<char>(height >> (24 - 8 * i));
  }
  // Taken after the new sizes are in place, over the type and data but not the length: 29 - 12 =
  // 17 bytes. With the old CRC a decoder could reject the header before it looked at the claimed
  // size.
  const std::uint32_t crc =
      harness::Crc32(reinterpret_cast<const unsigned char*>(png.data()) + kType, kCrc - kType);
  for (int i = 0; i < 4; ++i) {
    png[kCrc + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (24 - 8 * i));
  }
  return png;
}

namespace {

// `png` with `chunk` put right after IHDR or, with `afterImageData`, right after the first IDAT.
std::string WithChunkPut(const std::string& png, const std::string& chunk, bool afterImageData) {
  // The chunks after the signature: each a big-endian length, a type, the data and a CRC.
  const auto next = [&png](std::size_t at) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < 4; ++i)
      length = length << 8 | static_cast<unsigned char>(png[at + i]);
    // The 12 bytes are the length, type and CRC around the data: IHDR at 8 with 13 bytes of data
    // leads to 8 + 12 + 13 = 33.
    return at + 12 + length;
  };
  std::size_t at = 8;
  // Stops on the first IDAT itself, and the step after the loop passes it. Without
  // `afterImageData` the loop is skipped, so that same step passes IHDR, the chunk at 8.
  while (afterImageData && at + 8 <= png.size() && png.compare(at + 4, 4, "IDAT") != 0) {
    at = next(at);
  }
  at = next(at);
  return png.substr(0, at) + chunk + png.substr(at);
}

std::string BigEndian32(std::uint32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (24 - 8 * i));
  return out;
}

}  // namespace

std::string WithChunk(const std::string& png, const char* kind, const std::string& data,
                      bool afterImageData) {
  // Type and data are joined first because the CRC covers both; the length in front counts the
  // data alone.
  const std::string typed = kind + data;
  const std::uint32_t crc =
      harness::Crc32(reinterpret_cast<const unsigned char*>(typed.data()), typed.size());
  return WithChunkPut(
      png, BigEndian32(static_cast<std::uint32_t>(data.size())) + typed + BigEndian32(crc),
      afterImageData);
}

std::string WithChunkClaiming(const std::string& png, const char* kind, std::uint32_t claim,
                              bool afterImageData) {
  // No CRC of its own is added: a reader that believes the claim looks for one only after `claim`
  // bytes.
  return WithChunkPut(png, BigEndian32(claim) + kind + std::string(16, '\0'), afterImageData);
}

// Width and height follow the header's 4-byte size field, low byte first. A bitmap header has no
// checksum, so nothing else needs rewriting; its image size field keeps the old value.
std::string WithBitmapClaim(std::string image, std::uint32_t width, std::uint32_t height) {
  constexpr std::size_t kWidth = 4;
  constexpr std::size_t kHeight = 8;
  for (int i = 0; i < 4; ++i) {
    image[kWidth + static_cast<std::size_t>(i)] = static_cast<char>(width >> (8 * i));
    image[kHeight + static_cast<std::size_t>(i)] = static_cast<char>(height >> (8 * i));
  }
  return image;
}

std::string WholeFile(std::uint16_t type, const std::vector<std::string>& images) {
  std::vector<Entry> entries;
  // Image data starts after the whole directory: with two images the first is at 6 + 2 x 16 = 38,
  // the second at 38 plus the first one's size.
  std::size_t offset = kHeaderBytes + kEntryBytes * images.size();
  for (const std::string& image : images) {
    entries.push_back(
        {static_cast<std::uint32_t>(image.size()), static_cast<std::uint32_t>(offset)});
    offset += image.size();
  }
  std::string out = Directory(type, static_cast<std::uint16_t>(images.size()), entries);
  for (const std::string& image : images) out += image;
  return out;
}

std::string PngClaimingTooMuchFile(std::uint32_t rgb) {
  return WholeFile(kIcon, {WithPngClaim(PngImage(256, 256, rgb), 32768, 32768)});
}

std::string PngChunkClaimingTooMuchFile(std::uint32_t rgb) {
  return WholeFile(kIcon, {WithChunkClaiming(PngImage(256, 256, rgb), "tEXt", 0x7FFF0000u, false)});
}

std::string BitmapClaimingTooWideFile(std::uint32_t rgb) {
  // At 32 bits a pixel the claimed row is 0x10000000 x 32 = 0x200000000 bits, whose low 32 bits
  // are all zero.
  return WholeFile(kIcon, {WithBitmapClaim(Image(32, 32, rgb), 0x10000000u, 2)});
}

std::string CoreHeaderIconFile() {
  constexpr std::uint32_t kSide = 32;
  constexpr std::uint32_t kColours = 16;
  std::string image;
  Put32(image, 12);
  Put16(image, kSide);
  Put16(image, 2 * kSide);  // the colour rows and the mask's
  Put16(image, 1);
  Put16(image, 4);
  // The colour table, three bytes a colour (blue, green, red): the first dark red, the rest black.
  image += std::string("\0\0\x20", 3);
  image.append(3 * (kColours - 1), '\0');
  // Two pixels a byte make rows of 16 bytes, already a multiple of four: 16 x 32 = 512 bytes.
  image.append(kSide / 2 * kSide, '\0');  // every pixel the first colour
  image.append(4 * kSide, '\0');          // the mask: all shown
  return WholeFile(kIcon, {image});
}

std::string OneByteImageOnPageEndFile() {
  constexpr std::uint32_t kPage = 4096;
  // The directory takes 6 + 16 = 22 bytes and the zeros fill up to offset 4095, so the single
  // image byte is the last of 4096.
  return Directory(kIcon, 1, {{1, kPage - 1}}) + std::string(kPage - 1 - 22, '\0') + "(";
}

std::string TooManyImagesFile() {
  const unsigned char bytes[] = {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x20, 0x20, 0x00, 0x00, 0x01,
                                 0x00, 0x20, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x16, 0x00, 0x00, 0x00};
  // The length is passed explicitly because the bytes contain zeros, which would end a C string
  // early.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace iconfiles
