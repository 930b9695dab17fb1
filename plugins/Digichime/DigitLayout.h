// Where the digital clock's pieces go: which part of its digit picture is copied to which place
// of the face, for a face size and a time. Window-free; the plug-in copies the pieces.
#pragma once

namespace digichime {

// The digit picture (bitmap 102 of the library), 77 x 27 pixels.
constexpr int kPictureWidth = 77;
constexpr int kPictureHeight = 27;

// A face rectangle inside the button or caption strip (right and bottom just outside).
struct Face {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct Layout {
  bool large = false;  // 7 x 11 digits and the seconds bar, on faces of at least 32 x 32
  bool colon = false;  // the small face's colon (inner width above 21)
  int offsetX = 0;     // of the digits inside the face; never negative
  int offsetY = 0;     // may be negative on a face lower than a digit
};

// The layout for a face (the button's or caption's rectangle shrunk by 2 on every side).
Layout ComputeLayout(const Face& inner);

// One copy from the digit picture to the face.
struct Piece {
  int sourceX = 0;
  int sourceY = 0;
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
};

constexpr int kMaxPieces = 6;

// The pieces for the time, in drawing order, into `pieces`; answers how many. Hours, minutes and
// seconds outside their range are held to it, so every piece lies inside the picture.
int PlacePieces(const Face& inner, const Layout& layout, int hour, int minute, int second,
                Piece (&pieces)[kMaxPieces]);

}  // namespace digichime
