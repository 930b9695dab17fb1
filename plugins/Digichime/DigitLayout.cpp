// Where the digital clock's pieces go (see DigitLayout.h).
#include "DigitLayout.h"

#include "RectSize.h"

namespace digichime {

namespace {

// The picture holds three bands: large digits in rows 0 to 10, the seconds bar in rows 11 to 15
// and small digits in rows 16 to 26. Digit d starts at column d times the cell width, so a large 9
// starts at 63, clear of the colon at 72.
constexpr int kLargeCell = 7;
constexpr int kSmallCell = 4;
constexpr int kDigitHeight = 11;
constexpr int kSmallRow = 16;
constexpr int kLargeColonX = 72;
constexpr int kSmallColonX = 40;
constexpr int kBarRow = 11;
constexpr int kBarHeight = 5;

int Clamp(int value, int low, int high) {
  return value < low ? low : (value > high ? high : value);
}

bool IsLarge(int w, int h) {
  return w >= 32 && h >= 32;
}

}  // namespace

// An inner face of 28 x 28 is small with a colon: its digits take 19 columns, giving offsetX (28 -
// 19) / 2 = 4 and offsetY (28 - 11) / 2 = 8.
Layout ComputeLayout(const Face& inner) {
  const int w = RectWidth(inner), h = RectHeight(inner);
  Layout layout;
  layout.large = IsLarge(w, h);
  layout.colon = !layout.large && w > 21;
  layout.offsetY = (h - kDigitHeight) / 2;
  // The centring goes by w > 22 while the colon shows from w > 21: at exactly 22 the face with its
  // colon sits a little right of the middle.
  const int faceWidth = layout.large ? 30 : (w > 22 ? 19 : 16);
  layout.offsetX = (w - faceWidth) / 2;
  if (layout.offsetX < 0) layout.offsetX = 0;
  return layout;
}

int PlacePieces(const Face& inner, const Layout& layout, int hour, int minute, int second,
                Piece (&pieces)[kMaxPieces]) {
  hour = Clamp(hour, 0, 23);
  minute = Clamp(minute, 0, 59);
  second = Clamp(second, 0, 59);
  const int x = inner.left + layout.offsetX, y = inner.top + layout.offsetY;
  int count = 0;
  auto add = [&](int sourceX, int sourceY, int width, int height, int atX, int atY) {
    // There is no bounds check here. The fullest case, four large digits with colon and bar, uses
    // exactly kMaxPieces entries, so a further piece needs a larger constant.
    pieces[count++] = Piece{sourceX, sourceY, width, height, atX, atY};
  };

  if (layout.large) {
    add(kLargeCell * (hour / 10), 0, kLargeCell, kDigitHeight, x, y);
    add(kLargeCell * (hour % 10), 0, kLargeCell, kDigitHeight, x + 7, y);
    // The minutes' tens come after the colon and cover its second column.
    add(kLargeColonX, 0, 2, kDigitHeight, x + 15, y);
    add(kLargeCell * (minute / 10), 0, kLargeCell, kDigitHeight, x + 16, y);
    add(kLargeCell * (minute % 10), 0, kLargeCell, kDigitHeight, x + 23, y);
    // One column for every two seconds: none at 0 and 1, 29 at second 59.
    const int bar = second / 2;
    if (bar > 0) {
      const int w = RectWidth(inner);
      add(0, kBarRow, bar, kBarHeight, (w - 32) / 2 + inner.left + 1, inner.bottom - 7);
    }
    return count;
  }

  add(kSmallCell * (hour / 10), kSmallRow, kSmallCell, kDigitHeight, x, y);
  add(kSmallCell * (hour % 10), kSmallRow, kSmallCell, kDigitHeight, x + 4, y);
  int minutesX = x + 8;
  if (layout.colon) {
    add(kSmallColonX, kSmallRow, 3, kDigitHeight, x + 8, y);
    // The colon is 3 wide and moves the minutes from 8 to 11, which makes the 19 columns that
    // ComputeLayout centres, against 16 without it.
    minutesX = x + 11;
  }
  add(kSmallCell * (minute / 10), kSmallRow, kSmallCell, kDigitHeight, minutesX, y);
  add(kSmallCell * (minute % 10), kSmallRow, kSmallCell, kDigitHeight, minutesX + 4, y);
  return count;
}

}  // namespace digichime
