// Writes the set-up wizard's four design-preset pictures as bitmap files, painted by the
// launcher's panel painting: make_preset_pictures <output folder> <folder of sample4.bmp>.
// scripts/make-preset-pictures.sh runs it under Wine into Seting/res/.
#include <windows.h>

#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "DesignPreset.h"
#include "PresetPicture.h"
#include "ScopedFile.h"
#include "ScopedGdi.h"

namespace {

std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

// An uncompressed 24-bit bitmap file (40-byte header, rows bottom-up, each padded to 4 bytes),
// the kind the resource compiler and the launcher's bitmap loader both take.
bool WriteBitmapFile(HBITMAP picture, const std::string& path) {
  BITMAP shape = {};
  if (!GetObjectA(picture, sizeof shape, &shape) || shape.bmWidth <= 0 || shape.bmHeight <= 0) {
    return false;
  }
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shape.bmWidth;
  info.bmiHeader.biHeight = shape.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  const DWORD stride = (static_cast<DWORD>(shape.bmWidth) * 3 + 3) & ~3u;
  info.bmiHeader.biSizeImage = stride * static_cast<DWORD>(shape.bmHeight);
  std::vector<std::uint8_t> pixels(info.bmiHeader.biSizeImage);
  gdi::ScopedMemoryDC dc(nullptr);
  if (!dc || GetDIBits(dc.Get(), picture, 0, static_cast<UINT>(shape.bmHeight), pixels.data(),
                       &info, DIB_RGB_COLORS) != shape.bmHeight) {
    return false;
  }

  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + info.bmiHeader.biSizeImage;
  ScopedFile out(std::fopen(path.c_str(), "wb"));
  if (!out) return false;
  const bool written = std::fwrite(&file, sizeof file, 1, out.Get()) == 1 &&
                       std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out.Get()) == 1 &&
                       std::fwrite(pixels.data(), pixels.size(), 1, out.Get()) == 1;
  return out.Close() && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_preset_pictures <output folder> <folder of sample4.bmp>\n");
    return 2;
  }
  const std::string output = WithBackslash(argv[1]);
  const std::string programFolder = WithBackslash(argv[2]);
  if (GetFileAttributesA((programFolder + "sample4.bmp").c_str()) == INVALID_FILE_ATTRIBUTES) {
    // The blue picture would show a caption without its bitmap, unlike an installed program.
    std::fprintf(stderr, "make_preset_pictures: no sample4.bmp in %s\n", programFolder.c_str());
    return 1;
  }
  int failures = 0;
  for (int preset = 0; preset < kDesignPresetCount; ++preset) {
    const std::string path = output + PresetPictureFileName(preset);
    gdi::ScopedBitmap picture(RenderPresetPicture(preset, programFolder));
    if (!picture || !WriteBitmapFile(picture.Get(), path)) {
      std::fprintf(stderr, "make_preset_pictures: could not write %s\n", path.c_str());
      ++failures;
      continue;
    }
    std::printf("%s\n", path.c_str());
  }
  return failures == 0 ? 0 : 1;
}
