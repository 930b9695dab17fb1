// libFuzzer target for the bitmap header checks: any bytes must parse without undefined
// behaviour, an accepted header must describe a consistent layout, and a file it says holds the
// picture must hold every byte the loader would read.
//
// Seeds in corpus/bmpheader: small whole files of 1, 4, 8 (a 16-entry table; a gap before the
// pixels; a pixel offset of 0), 24 (top-down) and 32 bits, and refused ones: cut short, run-length
// encoded, negative width, huge colour count, a size that wraps around in 32 bits, pixels inside
// the colour table.
#include "BmpHeader.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using launcherlogic::BmpHeader;
  BmpHeader header;
  if (header.Parse(data, size) != launcherlogic::BmpHeaderError::kNone) {
    Check(header.ImageBytes() == 0 && header.PaletteEntries() == 0 && !header.FitsIn(UINT64_MAX));
    return 0;
  }
  const std::uint64_t bitsInRow = static_cast<std::uint64_t>(header.BitCount()) * header.Width();
  Check(header.Width() > 0 && header.AbsoluteHeight() > 0);
  Check(header.RowBytes() % 4 == 0 && header.RowBytes() * 8ull >= bitsInRow &&
        header.RowBytes() * 8ull < bitsInRow + 32);
  Check(static_cast<std::uint64_t>(header.RowBytes()) * header.AbsoluteHeight() ==
        header.ImageBytes());
  Check(header.ImageBytes() <= BmpHeader::kMaxImageBytes);
  Check(header.PaletteEntries() <= 256);
  if (header.BitCount() <= 8) Check(header.PaletteEntries() <= (1u << header.BitCount()));

  if (header.FitsIn(size)) {
    // The loader reads the colour table after the headers and the pixels at the file header's
    // offset, which never lies inside the table; touching the first and last byte of each lets
    // AddressSanitizer see any read past the input.
    volatile std::uint8_t sink = 0;
    const std::size_t palette = BmpHeader::kHeadersSize;
    const std::size_t pixels = header.PixelOffset();
    Check(pixels >= palette + header.PaletteBytes() &&
          pixels - palette - header.PaletteBytes() == header.GapBytes());
    if (header.PaletteBytes() > 0)
      sink = sink + data[palette] + data[palette + header.PaletteBytes() - 1];
    sink = sink + data[pixels] + data[pixels + header.ImageBytes() - 1];
    (void)sink;
  }
  return 0;
}
