// Where the digital clock's pieces go, for the face sizes of buttons and caption strips.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "DigitLayout.h"

namespace digichime {

// Found by the comparisons of piece lists below.
bool operator==(const Piece& a, const Piece& b) {
  return a.sourceX == b.sourceX && a.sourceY == b.sourceY && a.width == b.width &&
         a.height == b.height && a.x == b.x && a.y == b.y;
}

void PrintTo(const Piece& p, std::ostream* out) {
  *out << "{" << p.sourceX << "," << p.sourceY << " " << p.width << "x" << p.height << " at " << p.x
       << "," << p.y << "}";
}

}  // namespace digichime

using namespace digichime;

namespace {

TEST(DigitLayout, FaceSizesChooseTheFaceAndItsOffsets) {
  const struct {
    Face inner;
    bool large, colon;
    int offsetX, offsetY;
  } cases[] = {
      {{2, 2, 34, 34}, true, false, 1, 10},  // a 36 x 36 button
      {{0, 0, 32, 31}, false, true, 6, 10},  // one row short of the large face
      {{0, 0, 31, 40}, false, true, 6, 14},
      {{0, 0, 23, 20}, false, true, 2, 4},
      {{0, 0, 22, 20}, false, true, 3, 4},  // the colon shows, centred as the face without it
      {{0, 0, 21, 20}, false, false, 2, 4},
      {{0, 0, 10, 20}, false, false, 0, 4},  // narrower than the digits: from the left edge
      {{2, 2, 58, 8}, false, true, 18, -2},  // a caption strip lower than a digit
      {{0, 0, 0, 0}, false, false, 0, -5},
      {{40, 40, 0, 0}, true, false, 5, 14},  // turned round: the sizes count, not the sign
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inner.left << "," << c.inner.top << "," << c.inner.right
                                    << "," << c.inner.bottom);
    const Layout layout = ComputeLayout(c.inner);
    EXPECT_EQ(c.large, layout.large);
    EXPECT_EQ(c.colon, layout.colon);
    EXPECT_EQ(c.offsetX, layout.offsetX);
    EXPECT_EQ(c.offsetY, layout.offsetY);
  }
}

std::vector<Piece> Place(const Face& inner, int hour, int minute, int second) {
  Piece pieces[kMaxPieces];
  const int count = PlacePieces(inner, ComputeLayout(inner), hour, minute, second, pieces);
  return std::vector<Piece>(pieces, pieces + count);
}

TEST(DigitLayout, TheLargeFaceCopiesDigitsColonAndSecondsBar) {
  const Face inner = {2, 2, 34, 34};  // digits at (3, 12)
  const std::vector<Piece> expected = {
      {7, 0, 7, 11, 3, 12},   {14, 0, 7, 11, 10, 12},  // 1 2
      {72, 0, 2, 11, 18, 12},                          // colon, its second column covered by
      {21, 0, 7, 11, 19, 12}, {28, 0, 7, 11, 26, 12},  // 3 4
      {0, 11, 29, 5, 3, 27},                           // 59 seconds: 29 pixels, 7 above the bottom
  };
  EXPECT_EQ(expected, Place(inner, 12, 34, 59));

  // Midnight reads 00:00; seconds 0 and 1 give no bar at all.
  for (int second : {0, 1}) {
    const std::vector<Piece> midnight = Place(inner, 0, 0, second);
    ASSERT_EQ(5u, midnight.size());
    for (const Piece& piece : midnight) {
      EXPECT_EQ(0, piece.sourceY);
      EXPECT_TRUE(piece.sourceX == 0 || piece.sourceX == 72);
    }
  }
  EXPECT_EQ(1, Place(inner, 0, 0, 2).back().width);
}

TEST(DigitLayout, TheSmallFaceMovesTheMinutesByTheColon) {
  // 23:59 on faces with the colon (x + 8, minutes from x + 11) and without it (from x + 8).
  const std::vector<Piece> withColon = {
      {8, 16, 4, 11, 3, 4},   {12, 16, 4, 11, 7, 4},  {40, 16, 3, 11, 11, 4},
      {20, 16, 4, 11, 14, 4}, {36, 16, 4, 11, 18, 4},
  };
  EXPECT_EQ(withColon, Place(Face{0, 0, 22, 20}, 23, 59, 30));
  const std::vector<Piece> withoutColon = {
      {8, 16, 4, 11, 2, 4}, {12, 16, 4, 11, 6, 4}, {20, 16, 4, 11, 10, 4}, {36, 16, 4, 11, 14, 4}};
  EXPECT_EQ(withoutColon, Place(Face{0, 0, 21, 20}, 23, 59, 30));
}

TEST(DigitLayout, TimesOutOfRangeStayInsideThePicture) {
  const Face faces[] = {{0, 0, 32, 32}, {0, 0, 22, 20}, {0, 0, 12, 5}};
  const int times[][3] = {{-1, -5, -9}, {24, 60, 60}, {99, 99, 200}, {1000000, 0, 0}};
  for (const Face& face : faces) {
    for (const auto& t : times) {
      for (const Piece& piece : Place(face, t[0], t[1], t[2])) {
        EXPECT_GE(piece.sourceX, 0);
        EXPECT_GE(piece.sourceY, 0);
        EXPECT_GT(piece.width, 0);
        EXPECT_LE(piece.sourceX + piece.width, kPictureWidth);
        EXPECT_LE(piece.sourceY + piece.height, kPictureHeight);
      }
    }
  }
}

}  // namespace
