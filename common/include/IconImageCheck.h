// The check of an icon image's first bytes, made before the system's icon readers decode it: they
// take its header on trust and read, allocate and decode as that header says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Reads `size` bytes at `offset` of a file into `out`; false when they are not all there.
using FileByteReader = std::function<bool(std::uint64_t offset, void* out, std::size_t size)>;

// How many of an image's first bytes the check looks at: the longest header it reads
// (BITMAPINFOHEADER; a PNG's signature and IHDR chunk are shorter).
constexpr std::size_t kIconImageHeadBytes = 40;

// The largest width or height a PNG image may claim. Wine's PNG reader sizes its pixel buffer from
// the claim in 32 bits: where width x height x 4 passes 2^32 (32768 x 32768, 32767 x 32769,
// 65536 x 16384) the buffer wraps to a few bytes and the first decoded row ends the program.
// Below the wrap it decodes whatever is claimed, at a cost: 0.3 s for 1024 x 1024, 3.7 s for
// 4096 x 4096, more than 30 s for 16384 x 16384. Real icons are at most 1024 pixels a side (256
// in an icon directory's own fields; larger PNG images of 512, 768 or 1024 in some programs).
constexpr std::uint32_t kIconPngMaxSide = 1024;

// The largest width a bitmap image may claim, the largest height (an icon bitmap's height counts
// its colour rows and its mask's: twice the icon's side) and the most bits a pixel. Wine's bitmap
// reader sizes the rows from the claim in 32 bits, width x bits rounded up to 4 bytes, times half
// the height: where that wraps to a few bytes, it takes the image for whole and reads the claimed
// rows far past it. Measured on icon files ending on a page (widths and heights 0 to 2^32 - 1,
// bit counts 0 to 65535, every compression and header kind, rows held in full or not, pixels with
// alpha and without): 32-bit images of widths 0x07FFFFFF to 0x40000001 whose rows wrap, at
// heights of 2 to 2049, and an 8-pixel one of 0x10000000 rows end the program, as do core headers
// at every size (see IconImageSound); far claims take up to seconds (-16 x 0x7FFFFFFF: 4.7 s).
// With a header from 40 bytes and inside these bounds the rows stay below 2^23 bytes: none of
// 9,260 claims crashed, none took more than 0.2 s (a real 1024-pixel image: 0.05 s). Real icons
// are 16 to 256 pixels a side, some programs carry larger ones up to 1024.
constexpr std::uint32_t kIconBitmapMaxWidth = 1024;
constexpr std::uint32_t kIconBitmapMaxHeight = 2 * kIconBitmapMaxWidth;
constexpr std::uint32_t kIconBitmapMaxBits = 32;

// Whether the icon image of `imageSize` bytes whose first bytes are `head` (the first
// min(imageSize, kIconImageHeadBytes) of them, `headSize`) has a header the readers decode
// safely (IconImageSoundAt walks a PNG image's chunks too):
// - a PNG image (its 8-byte signature): the signature, then an IHDR chunk of 13 bytes whose width
//   and height are each 1 to kIconPngMaxSide;
// - else a bitmap: its header size is one of the BITMAPINFOHEADER family from 40 bytes (40, 52,
//   56, 64, 108, 124; not the 12-byte core header, whose colour table the readers take for the
//   rest of a BITMAPINFOHEADER), the image holds the whole header, and the header claims a width
//   of at most kIconBitmapMaxWidth, a height of at most kIconBitmapMaxHeight (read unsigned: a
//   negative one is past them; no icon is stored top-down) and 1 to kIconBitmapMaxBits bits a
//   pixel.
// Anything else (an image shorter than a header, no known header) is not: the readers read a
// header's worth of bytes whatever the image's size says.
bool IconImageSound(const unsigned char* head, std::size_t headSize, std::uint64_t imageSize);

// IconImageSound for the image of `imageSize` bytes at `offset` of a file read through `read`:
// one read of its first bytes; and for a PNG image, one of each chunk's length and type from the
// chunk after IHDR up to the first IDAT or IEND, each of which must lie whole (its data and CRC)
// inside the image. Wine's PNG reader reads every chunk before the image data, within the image's
// bytes as the directory or the resource gives them, and none after it. For tEXt, zTXt, iTXt and
// sPLT it sets aside the room the length claims before it reads, at a cost that grows with the
// claim (measured on a busy machine, on a 256-pixel image holding 16 bytes of the chunk, for each
// ExtractIconEx, which then gives no icon: 0.1 s for 0x01000000, 1.5 s for 0x10000000, 13 s for
// 0x7FFF0000); claims from 0x80000000 it refuses at once, and other chunks cost nothing whatever
// they claim. A walk that meets the image's end stops there, as the reader does. False when a
// read fails.
bool IconImageSoundAt(const FileByteReader& read, std::uint64_t offset, std::uint64_t imageSize);
