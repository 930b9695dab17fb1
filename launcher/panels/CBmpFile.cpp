// A bitmap file loaded into a DIB section: see CBmpFile.h.
#include "CBmpFile.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "BmpHeader.h"
#include "FileReplace.h"
#include "ScopedGdi.h"
#include "ScopedHandle.h"

namespace {

// Reads exactly `size` bytes; a file that ends first is a failure.
bool ReadExactly(HANDLE file, void* buffer, DWORD size) {
  auto at = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    DWORD done = 0;
    if (!ReadFile(file, at, size, &done, nullptr) || done == 0) return false;
    at += done;
    size -= done;
  }
  return true;
}

// Bytes from the current position to the end of the file; false when the handle has no size
// (a pipe), in which case only the reads themselves find a short file.
bool RemainingBytes(HANDLE file, ULONGLONG* remaining) {
  LARGE_INTEGER zero = {}, position = {}, size = {};
  if (!SetFilePointerEx(file, zero, &position, FILE_CURRENT)) return false;
  if (!GetFileSizeEx(file, &size)) return false;
  *remaining = size.QuadPart > position.QuadPart
                   ? static_cast<ULONGLONG>(size.QuadPart - position.QuadPart)
                   : 0;
  return true;
}

// Moves past `count` bytes of the file (between the colour table and the pixels).
bool SkipBytes(HANDLE file, DWORD count) {
  if (count == 0) return true;
  LARGE_INTEGER distance = {};
  distance.QuadPart = count;
  if (SetFilePointerEx(file, distance, nullptr, FILE_CURRENT)) return true;
  // A handle without a position (a pipe): read and drop.
  unsigned char scratch[4096];
  while (count > 0) {
    const DWORD step = count < sizeof scratch ? count : static_cast<DWORD>(sizeof scratch);
    if (!ReadExactly(file, scratch, step)) return false;
    count -= step;
  }
  return true;
}

}  // namespace

CBmpFile::CBmpFile(HDC dc, const char* path) {
  if (!path || !*path) return;
  // Through the wide call, in the "\\?\" form where the path is longer than the ANSI calls
  // take (at most kMaxPathLength UTF-16 units): a picture is opened by the whole path it is set to.
  const std::wstring name = WideFileNameOf(path);
  if (name.empty()) return;
  kernel::ScopedHandle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file) Read(dc, file.Get());
}

CBmpFile::~CBmpFile() {
  Free();
}

void CBmpFile::Free() {
  if (section_) DeleteObject(section_);
  section_ = nullptr;
  bits_ = nullptr;
  fileHeader_.reset();
  info_.reset();
  paletteEntries_ = 0;
  imageSize_ = 0;
  rowLength_ = 0;
}

bool CBmpFile::Read(HDC dc, HANDLE file) {
  Free();
  if (!file || file == INVALID_HANDLE_VALUE) return false;

  ULONGLONG remaining = 0;
  const bool sized = RemainingBytes(file, &remaining);

  unsigned char headers[launcherlogic::BmpHeader::kHeadersSize];
  launcherlogic::BmpHeader header;
  if (!ReadExactly(file, headers, sizeof headers) ||
      header.Parse(headers, sizeof headers) != launcherlogic::BmpHeaderError::kNone) {
    return false;
  }
  // A file too short for what its header declares is refused before anything is allocated.
  if (sized && !header.FitsIn(remaining)) return false;

  fileHeader_.reset(new (std::nothrow) BITMAPFILEHEADER);
  const size_t infoBytes = sizeof(BITMAPINFOHEADER) + header.PaletteBytes();
  info_.reset(new (std::nothrow) unsigned char[infoBytes]);
  if (!fileHeader_ || !info_) {
    Free();
    return false;
  }
  std::memcpy(fileHeader_.get(), headers, sizeof(BITMAPFILEHEADER));
  std::memcpy(info_.get(), headers + sizeof(BITMAPFILEHEADER), sizeof(BITMAPINFOHEADER));
  auto info = reinterpret_cast<BITMAPINFO*>(info_.get());
  // The system sizes the section itself; a stored image size it might consult is the checked one.
  info->bmiHeader.biSizeImage = header.ImageBytes();
  if (header.PaletteBytes() > 0 &&
      !ReadExactly(file, info->bmiColors, static_cast<DWORD>(header.PaletteBytes()))) {
    Free();
    return false;
  }

  if (!SkipBytes(file, header.GapBytes())) {
    Free();
    return false;
  }

  section_ = CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  if (!section_ || !bits_) {
    Free();
    return false;
  }
  // The pixels are read straight into the section: it must hold at least what the header
  // declares, whatever the system made of that header.
  DIBSECTION made = {};
  if (GetObjectA(section_, sizeof made, &made) != sizeof made || made.dsBm.bmWidthBytes <= 0 ||
      static_cast<ULONGLONG>(made.dsBm.bmWidthBytes) * std::abs(made.dsBm.bmHeight) <
          header.ImageBytes()) {
    Free();
    return false;
  }
  if (!ReadExactly(file, bits_, header.ImageBytes())) {
    Free();
    return false;
  }

  paletteEntries_ = static_cast<int>(header.PaletteEntries());
  imageSize_ = static_cast<int>(header.ImageBytes());
  rowLength_ = static_cast<int>(header.RowBytes());
  return true;
}

bool CBmpFile::GetSize(int* size) const {
  if (!section_ || !info_ || !size) return false;
  const BITMAPINFOHEADER& header = reinterpret_cast<const BITMAPINFO*>(info_.get())->bmiHeader;
  size[0] = header.biWidth;
  size[1] = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  return true;
}

void CBmpFile::Draw(HDC dc, int x, int y, int sourceX, int sourceY, int width, int height,
                    DWORD rasterOperation) const {
  if (!section_) return;
  gdi::ScopedMemoryDC memory(dc);
  if (!memory) return;
  HGDIOBJ previous = SelectObject(memory.Get(), section_);
  if (!previous || previous == HGDI_ERROR) return;
  BitBlt(dc, x, y, width, height, memory.Get(), sourceX, sourceY, rasterOperation);
  SelectObject(memory.Get(), previous);
}
