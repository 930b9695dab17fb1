// Icon and cursor files for the tests, whole and damaged, as bytes: the directory written field by
// field, and images of one colour each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace iconfiles {

constexpr std::uint16_t kIcon = 1;
constexpr std::uint16_t kCursor = 2;

// What one directory entry says of its image, whatever the file holds there.
struct Entry {
  std::uint32_t size;
  std::uint32_t offset;
};

// A directory header of `type` claiming `count` images, followed by `entries` (32 x 32 pixels,
// 32 bits each; for a cursor the hot spot 0, 0), which may be fewer or more than `count`.
std::string Directory(std::uint16_t type, std::uint16_t count, const std::vector<Entry>& entries);

// An image of `width` x `height` pixels, all of colour `rgb` (0xRRGGBB) and opaque, as an icon
// file holds it: the information header, 32-bit pixels and the all-clear mask.
std::string Image(int width, int height, std::uint32_t rgb);

// A PNG image of `width` x `height` pixels, all of colour `rgb` (0xRRGGBB) and opaque, that the
// readers decode: 8-bit truecolour with alpha, stored deflate blocks.
std::string PngImage(int width, int height, std::uint32_t rgb);

// `png` with its IHDR claiming `width` x `height` pixels, the chunk's CRC made right: what the
// pixel data holds is unchanged.
std::string WithPngClaim(std::string png, std::uint32_t width, std::uint32_t height);

// `png` with a whole chunk of `kind` (four letters) holding `data`, its CRC right, right after
// IHDR or, with `afterImageData`, right after the first IDAT.
std::string WithChunk(const std::string& png, const char* kind, const std::string& data,
                      bool afterImageData);

// `png` with a chunk of `kind` (four letters) claiming `claim` bytes of data, of which it holds 16
// (zeros, then the chunks that followed), right after IHDR or, with `afterImageData`, right after
// the first IDAT.
std::string WithChunkClaiming(const std::string& png, const char* kind, std::uint32_t claim,
                              bool afterImageData);

// `image`, a bitmap image of the BITMAPINFOHEADER kind, with its header claiming `width` pixels a
// row and `height` rows (the colour rows and the mask's together): what its rows hold is unchanged.
std::string WithBitmapClaim(std::string image, std::uint32_t width, std::uint32_t height);

// The icon files the sweep against Wine's readers found that the check once called sound
// (tests/sweep), on which the readers end the program: a 256-pixel PNG image of colour `rgb`
// claiming 32768 x 32768 pixels; a one-byte image ending the file on a 4 KiB page.
std::string PngClaimingTooMuchFile(std::uint32_t rgb);
std::string OneByteImageOnPageEndFile();
// A 256-pixel PNG image of colour `rgb` whose tEXt chunk before the image data claims 0x7FFF0000
// bytes, of which the image holds 16: each ExtractIconEx takes seconds (11.5 on a quiet machine)
// and gives no icon.
std::string PngChunkClaimingTooMuchFile(std::uint32_t rgb);
// A 32-pixel image of 32 bits, of colour `rgb`, whose header claims 0x10000000 pixels a row and 2
// rows: the readers size its rows in 32 bits, where they wrap to nothing, and then read the
// claimed pixels far past the file.
std::string BitmapClaimingTooWideFile(std::uint32_t rgb);
// A 32-pixel icon of 4 bits with the 12-byte core header, all of its first colour, dark red
// (0x200000): the readers take its colour table for the rest of a BITMAPINFOHEADER, whose bit
// count they read there as 32, and look for alpha through (32 + 65536 x 64) x (1 + 65536 x 4)
// pixels.
std::string CoreHeaderIconFile();

// A whole file of `type` holding `images` in order, each entry pointing at its image.
std::string WholeFile(std::uint16_t type, const std::vector<std::string>& images);

// The 22-byte file whose directory claims 65,535 images: only the first entry is there, and it
// says its image is 0x7FFFFFFF bytes long.
std::string TooManyImagesFile();

}  // namespace iconfiles
