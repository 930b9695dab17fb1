// A bitmap file (".bmp") loaded into a DIB section and drawn in parts: the panel and caption
// background pictures.
#pragma once

#include <windows.h>

#include <memory>

// Lifetime: owned by whoever loads the picture (the top window for the live pair, the design
// preview for its own); deleting the object deletes the DIB section. Not copyable.
//
// The file is outside data: its headers are checked (BmpHeader) and the colour table and pixel
// array are read only when the file holds them and the DIB section has room for them. A file
// that fails any check leaves the object without a picture.
class CBmpFile {
 public:
  // Loads the file at `path` (see Read), however long the path; a failure leaves an object
  // without a picture.
  CBmpFile(HDC dc, const char* path);
  virtual ~CBmpFile();
  CBmpFile(const CBmpFile&) = delete;
  CBmpFile& operator=(const CBmpFile&) = delete;

  // Reads a bitmap file from the current position of `file` into a new DIB section made for
  // `dc`. Only uncompressed pictures with the 40-byte information header are taken; the pixel
  // array is read where the file header says (right after the colour table when it says 0).
  // Any earlier picture is dropped first.
  bool Read(HDC dc, HANDLE file);
  // The width and the absolute height into size[0] and size[1]; false, writing nothing, when
  // no picture is loaded.
  bool GetSize(int* size) const;
  // Copies the width x height part at (sourceX, sourceY) of the picture to (x, y) of dc with
  // the raster operation; does nothing without a picture.
  void Draw(HDC dc, int x, int y, int sourceX, int sourceY, int width, int height,
            DWORD rasterOperation) const;
  // Deletes the picture; every field is zero afterwards.
  void Free();

 private:
  std::unique_ptr<BITMAPFILEHEADER> fileHeader_;
  // BITMAPINFO: the information header followed by the colour table.
  std::unique_ptr<unsigned char[]> info_;
  HBITMAP section_ = nullptr;
  void* bits_ = nullptr;  // the DIB section's pixels
  int paletteEntries_ = 0;
  int imageSize_ = 0;  // rowLength_ x the absolute height
  int rowLength_ = 0;
};
