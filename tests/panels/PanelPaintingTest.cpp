// Buttons, smoothed icons and panel painters drawn on memory bitmaps and read back pixel by pixel:
// frames per style and state, flat and highlighted faces, icon ownership, the smoothing choice,
// the icon conversion and its transparent drawing, and the opening painter's steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ButtonBase.h"
#include "Canvas.h"
#include "ButtonFrame.h"
#include "ButtonInitBlock.h"
#include "CmdConst.h"
#include "DirButton.h"
#include "DirPanelDrawModeNormal.h"
#include "DirPanelDrawModeOpen.h"
#include "DirPanelDrawState.h"
#include "PanelPaint.h"
#include "Parm.h"
#include "ParmId.h"
#include "TransIconToBmp.h"

namespace {

constexpr COLORREF kSentinel = RGB(1, 2, 3);

// A memory picture filled with one colour, kSentinel unless a test asks for another.
class Canvas : public harness::Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = kSentinel) : harness::Canvas(width, height, fill) {}
};

// A button that only draws: no icon, no action.
class FaceButton : public baselib::CButtonBase {
 public:
  FaceButton(const ButtonInitBlock& block) : CButtonBase(nullptr, block) {}
  void OnTick() override {}
  int Execute() override { return 0; }
};

ButtonInitBlock Block(int x, int y, int size, int edgeType, bool flat = false) {
  ButtonInitBlock block;
  block.x = x;
  block.y = y;
  block.size = size;
  block.edgeType = edgeType;
  block.flat = flat;
  block.color = RGB(200, 100, 50);
  block.edgeColors[0] = RGB(10, 10, 10);
  block.edgeColors[1] = RGB(20, 20, 20);
  block.edgeColors[2] = RGB(30, 30, 30);
  block.edgeColors[3] = RGB(40, 40, 40);
  return block;
}

// A 32 x 32 icon: a square of `color` from 8 to 23 in both directions, transparent around it.
HICON SquareIcon(COLORREF color) {
  const int n = 32;
  std::vector<std::uint32_t> pixels(n * n, 0);
  std::vector<std::uint8_t> mask(n * n / 8, 0xFF);  // 1 = transparent
  for (int y = 8; y < 24; ++y) {
    for (int x = 8; x < 24; ++x) {
      pixels[y * n + x] = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
      mask[(y * n + x) / 8] &= static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    }
  }
  ICONINFO info = {};
  info.fIcon = TRUE;
  info.hbmColor = CreateBitmap(n, n, 1, 32, pixels.data());
  info.hbmMask = CreateBitmap(n, n, 1, 1, mask.data());
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return icon;
}

bool IconAlive(HICON icon) {
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return false;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return true;
}

// The colour of a result pixel of a conversion (rows bottom-up in memory).
COLORREF ResultPixel(const CTransIconToBmp& bitmap, int x, int yFromTop) {
  const int width = bitmap.GetWidth();
  const int stride = (3 * width + 3) & ~3;
  const int row = bitmap.GetHeight() - 1 - yFromTop;
  const std::uint8_t* p = &bitmap.GetPixels()[row * stride + 3 * x];
  return RGB(p[2], p[1], p[0]);
}

// ---- Buttons ------------------------------------------------------------------------------------

TEST(ButtonFace, EachColouredFrameStyleDrawsItsPolylinesInBothStates) {
  struct Case {
    int edgeType;
    bool raised;
  };
  const Case cases[] = {{BTNEDGE_COLOR, true},     {BTNEDGE_COLOR, false},
                        {BTNEDGE_ROUND, true},     {BTNEDGE_ROUND, false},
                        {BTNEDGE_FOLDER, true},    {BTNEDGE_FOLDER, false},
                        {BTNEDGE_COLORTHIN, true}, {BTNEDGE_COLORTHIN, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "style " << c.edgeType << (c.raised ? " raised" : " pressed"));
    Canvas canvas(60, 60);
    FaceButton button(Block(10, 10, 38, c.edgeType));
    button.Draw(canvas.Dc(), c.raised ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT);
    // Every point of every segment but the last point of each polyline, in drawing order: the
    // later line wins a shared pixel.
    const launcherlogic::Colorref colors[4] = {RGB(10, 10, 10), RGB(20, 20, 20), RGB(30, 30, 30),
                                               RGB(40, 40, 40)};
    const auto lines = launcherlogic::ButtonFramePolylines(
        c.edgeType, c.raised, launcherlogic::Rect{10, 10, 48, 48}, colors);
    ASSERT_FALSE(lines.empty());
    // The last polyline's inner points (not its first or last) are never painted over.
    const auto& last = lines.back();
    for (std::size_t i = 1; i + 1 < last.points.size(); ++i) {
      EXPECT_EQ(last.color, canvas.Pixel(last.points[i].x, last.points[i].y))
          << "point " << last.points[i].x << "," << last.points[i].y;
    }
    // The fill inside the frame.
    EXPECT_EQ(RGB(200, 100, 50), canvas.Pixel(28, 28));
  }
}

TEST(ButtonFace, SystemEdgeFlatAndUnknownStyles) {
  {
    Canvas canvas(60, 60);
    FaceButton button(Block(10, 10, 38, BTNEDGE_NORMAL));
    button.DrawRaised(canvas.Dc());
    // The raised 3D edge: light lines top-left, dark ones bottom-right, outer and inner.
    EXPECT_EQ(GetSysColor(COLOR_3DLIGHT) & 0xFFFFFF, canvas.Pixel(20, 10));
    EXPECT_EQ(GetSysColor(COLOR_3DHILIGHT) & 0xFFFFFF, canvas.Pixel(20, 11));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW) & 0xFFFFFF, canvas.Pixel(20, 47));
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW) & 0xFFFFFF, canvas.Pixel(20, 46));
    // Pressed: the dark lines go top-left.
    button.DrawSunken(canvas.Dc());
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW) & 0xFFFFFF, canvas.Pixel(20, 10));
    EXPECT_EQ(RGB(200, 100, 50), canvas.Pixel(28, 28));
  }
  {
    // Flat: neither background nor frame, in every state.
    Canvas canvas(60, 60);
    FaceButton button(Block(10, 10, 38, BTNEDGE_COLOR, true));
    button.DrawRaised(canvas.Dc());
    button.DrawSunken(canvas.Dc());
    EXPECT_TRUE(canvas.All(RECT{0, 0, 60, 60}, kSentinel));
  }
  {
    // Style 6: the background without a frame.
    Canvas canvas(60, 60);
    FaceButton button(Block(10, 10, 38, 6));
    button.DrawRaised(canvas.Dc());
    EXPECT_EQ(kSentinel, canvas.Pixel(10, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(47, 47));
    EXPECT_TRUE(canvas.All(RECT{11, 11, 47, 47}, RGB(200, 100, 50)));
  }
}

TEST(ButtonFace, HighlightIsThePressedFaceInvertedInsideTheOuterLine) {
  Canvas canvas(60, 60);
  FaceButton button(Block(10, 10, 38, BTNEDGE_NONE));
  button.DrawSelected(canvas.Dc());
  // The fill RGB(200, 100, 50), inverted.
  EXPECT_EQ(RGB(255 - 200, 255 - 100, 255 - 50), canvas.Pixel(28, 28));
  // The inversion covers (x + 1, y + 1, x + size - 1, y + size - 1): the square's outer line and
  // the outside stay.
  EXPECT_EQ(kSentinel, canvas.Pixel(10, 28));
  EXPECT_EQ(RGB(255 - 200, 255 - 100, 255 - 50), canvas.Pixel(11, 28));
}

TEST(ButtonFace, HitTestLeavesOutTheFirstAndLastLines) {
  FaceButton button(Block(0, 10, 38, BTNEDGE_NORMAL));
  EXPECT_FALSE(button.HitTest(0, 20));
  EXPECT_FALSE(button.HitTest(5, 10));
  EXPECT_TRUE(button.HitTest(1, 11));
  EXPECT_TRUE(button.HitTest(37, 47));
  EXPECT_FALSE(button.HitTest(38, 20));
  EXPECT_FALSE(button.HitTest(5, 48));
  const RECT r = button.GetRect();
  EXPECT_EQ(0, r.left);
  EXPECT_EQ(10, r.top);
  EXPECT_EQ(38, r.right);
  EXPECT_EQ(48, r.bottom);
}

TEST(ButtonIcon, OwnedIconsAreDestroyedAndSharedOnesNever) {
  HICON owned = SquareIcon(RGB(255, 0, 0));
  HICON later = SquareIcon(RGB(0, 255, 0));
  {
    FaceButton button(Block(0, 0, 38, BTNEDGE_NORMAL));
    button.SetIcon(owned, 32, 38, false, false);
    // Replacing the icon destroys the owned one it held.
    button.SetIcon(later, 32, 38, false, false);
    EXPECT_FALSE(IconAlive(owned));
  }
  EXPECT_FALSE(IconAlive(later));

  HICON shared = static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(151), IMAGE_ICON, 32, 32, LR_SHARED));
  ASSERT_NE(nullptr, shared) << "the test program carries the launcher's resources";
  {
    FaceButton button(Block(0, 0, 38, BTNEDGE_NORMAL));
    button.SetIcon(shared, 32, 38, false, false, false);
    button.SetIcon(SquareIcon(RGB(0, 0, 255)), 32, 38, false, false);
  }
  EXPECT_TRUE(IconAlive(shared));
  {
    FaceButton button(Block(0, 0, 38, BTNEDGE_NORMAL));
    button.SetIcon(shared, 32, 38, false, false, false);
  }
  EXPECT_TRUE(IconAlive(shared));
}

TEST(ButtonIcon, SmoothedOnlyBelow32WithShrinkAndAbove40WithEnlarge) {
  struct Case {
    int size;
    bool shrink, enlarge;
    int expectSide;  // 0: no smoothed picture
  };
  const Case cases[] = {{30, true, false, 26}, {30, false, true, 0},  {36, true, true, 0},
                        {32, true, true, 0},   {44, false, true, 40}, {44, true, false, 0},
                        {40, true, true, 0},   {20, true, false, 16}, {84, false, true, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size);
    FaceButton button(Block(0, 0, c.size, BTNEDGE_NORMAL));
    button.SetIcon(SquareIcon(RGB(255, 0, 0)), 32, c.size, c.shrink, c.enlarge);
    if (c.expectSide == 0) {
      EXPECT_EQ(nullptr, button.GetSmoothed());
    } else {
      ASSERT_NE(nullptr, button.GetSmoothed());
      EXPECT_EQ(c.expectSide, button.GetSmoothed()->GetWidth());
      EXPECT_EQ(c.expectSide, button.GetSmoothed()->GetHeight());
    }
  }
}

TEST(ButtonIcon, ASmoothingThatFailsDrawsThePlainIcon) {
  Canvas canvas(40, 40, RGB(0, 0, 255));
  FaceButton button(Block(0, 0, 30, BTNEDGE_NONE, true));
  // A source size the conversion refuses: no smoothed picture, the icon itself is drawn.
  button.SetIcon(SquareIcon(RGB(255, 0, 0)), 0, 30, true, true);
  EXPECT_EQ(nullptr, button.GetSmoothed());
  button.DrawRaised(canvas.Dc());
  EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(2 + 13, 2 + 13));
  EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(3, 3));
}

TEST(ButtonIcon, PanelIconIsNeverSmoothed) {
  ButtonInitBlock block = Block(0, 0, 30, BTNEDGE_NORMAL);
  block.shrink = true;
  block.enlarge = true;
  // A panel node without an icon file of its own.
  CDirButton small(nullptr, block);
  ASSERT_NE(nullptr, small.GetIcon());
  EXPECT_EQ(nullptr, small.GetSmoothed());
  block.size = 60;
  CDirButton large(nullptr, block);
  EXPECT_EQ(nullptr, large.GetSmoothed());
  EXPECT_EQ(BTNKIND_DIR, large.GetKind());
}

// ---- Icon conversion ----------------------------------------------------------------------------

TEST(TransIconToBmp, ShrinkKeepsTheIconsColoursAndLeavesUncoveredPixelsSeeThrough) {
  HICON icon = SquareIcon(RGB(255, 0, 0));
  CTransIconToBmp bitmap;
  ASSERT_TRUE(bitmap.Shrink(32, 32, 26, 26, icon));
  EXPECT_EQ(26, bitmap.GetWidth());
  EXPECT_EQ(26, bitmap.GetHeight());
  EXPECT_EQ(static_cast<std::size_t>(((3 * 26 + 3) & ~3) * 26), bitmap.GetPixels().size());
  EXPECT_EQ(CTransIconToBmp::kKeyColor, ResultPixel(bitmap, 0, 0));
  EXPECT_EQ(CTransIconToBmp::kKeyColor, ResultPixel(bitmap, 25, 25));
  // Inside the square, and at its edge where key pixels share a target pixel: only the opaque
  // source pixels count, so no key colour blends in.
  EXPECT_EQ(RGB(255, 0, 0), ResultPixel(bitmap, 13, 13));
  EXPECT_EQ(RGB(255, 0, 0), ResultPixel(bitmap, 7, 13));
  DestroyIcon(icon);
}

TEST(TransIconToBmp, EnlargeBlendsAndDrawLeavesOutTheKeyColour) {
  HICON icon = SquareIcon(RGB(0, 200, 0));
  CTransIconToBmp bitmap;
  ASSERT_TRUE(bitmap.Enlarge(32, 32, 40, 40, icon));
  EXPECT_EQ(40, bitmap.GetWidth());
  EXPECT_EQ(RGB(0, 200, 0), ResultPixel(bitmap, 20, 20));
  EXPECT_EQ(CTransIconToBmp::kKeyColor, ResultPixel(bitmap, 0, 0));

  Canvas canvas(50, 50, RGB(0, 0, 255));
  bitmap.Draw(canvas.Dc(), 5, 5);
  EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(6, 6));    // key colour: left out
  EXPECT_EQ(RGB(0, 200, 0), canvas.Pixel(25, 25));  // the icon
  EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(46, 46));  // beyond the picture
  DestroyIcon(icon);
}

TEST(TransIconToBmp, MaskBlitGivesTheSamePictureAsTransparentBlt) {
  HICON icon = SquareIcon(RGB(250, 120, 10));
  CTransIconToBmp bitmap;
  ASSERT_TRUE(bitmap.Shrink(32, 32, 20, 20, icon));
  Canvas transparent(30, 30, RGB(9, 90, 190));
  bitmap.Draw(transparent.Dc(), 3, 4);

  // The same picture through the 9x path: the result drawn opaque onto a source canvas first.
  Canvas source(20, 20);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 20;
  info.bmiHeader.biHeight = 20;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(source.Dc(), 0, 0, 20, 20, 0, 0, 0, 20, bitmap.GetPixels().data(), &info,
                    DIB_RGB_COLORS);
  Canvas masked(30, 30, RGB(9, 90, 190));
  CTransIconToBmp::MaskBlit(masked.Dc(), 3, 4, 20, 20, source.Dc(), 0, 0,
                            CTransIconToBmp::kKeyColor);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      ASSERT_EQ(transparent.Pixel(x, y), masked.Pixel(x, y)) << x << "," << y;
  DestroyIcon(icon);
}

TEST(TransIconToBmp, RefusesSizesItCannotMakeAndStaysEmpty) {
  HICON icon = SquareIcon(RGB(255, 0, 0));
  CTransIconToBmp bitmap;
  EXPECT_FALSE(bitmap.Shrink(32, 32, 0, 0, icon));
  EXPECT_FALSE(bitmap.Shrink(32, 32, -4, 26, icon));
  EXPECT_FALSE(bitmap.Shrink(32, 32, 40, 40, icon));   // a reduction never grows
  EXPECT_FALSE(bitmap.Enlarge(32, 32, 20, 20, icon));  // nor an enlargement shrinks
  EXPECT_FALSE(bitmap.Enlarge(32, 32, 5000, 5000, icon));
  EXPECT_FALSE(bitmap.Shrink(0, 0, 0, 0, icon));
  EXPECT_FALSE(bitmap.Shrink(32, 32, 26, 26, nullptr));
  EXPECT_TRUE(bitmap.IsEmpty());
  Canvas canvas(10, 10);
  bitmap.Draw(canvas.Dc(), 0, 0);  // an empty picture draws nothing
  EXPECT_TRUE(canvas.All(RECT{0, 0, 10, 10}, kSentinel));
  // A failure after a success empties the object.
  ASSERT_TRUE(bitmap.Shrink(32, 32, 26, 26, icon));
  EXPECT_FALSE(bitmap.Shrink(32, 32, 0, 26, icon));
  EXPECT_TRUE(bitmap.IsEmpty());
  DestroyIcon(icon);
}

// ---- Painters -----------------------------------------------------------------------------------

class Painters : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_.SetParmInt(IDS_SPANELCOLOR, RGB(0, 160, 0));
    settings_.SetParmInt(IDS_SCAPTIONCOLOR, RGB(90, 0, 90));
    settings_.SetParmInt(IDS_SPANELEDGE1, 3);  // no frame, so the fills can be read to the edge
    settings_.SetParmInt(IDS_SCOLORKEY, RGB(255, 0, 255));
  }

  // A sub-panel column of three default buttons (34 + 4): 38 x 114.
  void MakeColumn(int direction, int captionSize = 0) {
    metrics_ = captionSize > 0
                   ? launcherlogic::MakeRootPanelMetrics(34, captionSize, 0, 0, direction)
                   : launcherlogic::MakeSubPanelMetrics(34, 0, 0, direction);
    for (int i = 0; i < 3; ++i) {
      const launcherlogic::Point at = launcherlogic::ButtonPosition(metrics_, i);
      ButtonInitBlock block = Block(at.x, at.y, metrics_.SquareSize(), BTNEDGE_NONE);
      buttons_.push_back(new FaceButton(block));
    }
  }
  void TearDown() override {
    for (baselib::CButtonBase* b : buttons_) delete b;
  }
  void Prepare(CDirPanelDrawBase& painter) {
    painter.SetLayout(metrics_);
    painter.SetButtons(&buttons_);
    painter.SetSettings(&settings_);
  }

  CParm settings_;
  launcherlogic::PanelMetrics metrics_;
  std::vector<baselib::CButtonBase*> buttons_;
};

TEST_F(Painters, OpeningDownRevealsEighthsFromTheTopWithTheButtonsSliding) {
  MakeColumn(DIRECTION_DOWN);
  CDirPanelDrawModeOpen painter;
  Prepare(painter);
  const RECT client = {0, 0, 38, 114};
  struct Case {
    int step, revealedRows;
  };
  for (const Case& c : {Case{8, 14}, Case{5, 57}, Case{2, 99}}) {
    SCOPED_TRACE(testing::Message() << "step " << c.step);
    Canvas canvas(38, 114);
    painter.Draw(canvas.Dc(), &client, c.step);
    EXPECT_TRUE(painter.HasOffscreenBitmap());
    EXPECT_TRUE(canvas.All(RECT{0, c.revealedRows, 38, 114}, kSentinel));
    // The revealed part holds the panel and the buttons slid upward: at step 8 button 1 (38..76)
    // is drawn 66 higher, so its face covers rows 0..9 and the rest shows the background.
    EXPECT_NE(kSentinel, canvas.Pixel(19, c.revealedRows - 1));
  }
  {
    Canvas canvas(38, 114);
    painter.Draw(canvas.Dc(), &client, 8);
    EXPECT_EQ(RGB(200, 100, 50), canvas.Pixel(19, 5));  // a button face
  }
  painter.End();
  EXPECT_FALSE(painter.HasOffscreenBitmap());
}

TEST_F(Painters, OpeningUpRevealsFromTheBottomAndTheKeyColourIsNeverUsed) {
  MakeColumn(DIRECTION_UP);
  settings_.SetParmInt(IDS_SPANELCOLOR, RGB(255, 0, 255));  // the colour key itself
  for (auto& b : buttons_) delete b;
  buttons_.clear();
  CDirPanelDrawModeOpen painter;
  Prepare(painter);
  const RECT client = {0, 0, 38, 114};
  Canvas canvas(38, 114);
  painter.Draw(canvas.Dc(), &client, 8);
  EXPECT_TRUE(canvas.All(RECT{0, 0, 38, 99}, kSentinel));
  // The key colour plus one, so the growing panel is never see-through.
  EXPECT_TRUE(canvas.All(RECT{0, 99, 38, 114}, static_cast<COLORREF>(0xFF00FF + 1)));
}

TEST_F(Painters, GrowingWhiteStaysWhiteish) {
  MakeColumn(DIRECTION_DOWN);
  for (auto& b : buttons_) delete b;
  buttons_.clear();
  settings_.SetParmInt(IDS_SPANELCOLOR, 0xFFFFFF);
  settings_.SetParmInt(IDS_SCOLORKEY, 0xFFFFFF);
  CDirPanelDrawModeOpen painter;
  Prepare(painter);
  const RECT client = {0, 0, 38, 114};
  Canvas canvas(38, 114);
  painter.Draw(canvas.Dc(), &client, 1);
  EXPECT_TRUE(canvas.All(RECT{0, 0, 38, 114}, 0xFFFFFE));
}

TEST_F(Painters, NormalPainterDrawsCaptionBackgroundAndButtonsAndReadsSettingsAtEachPaint) {
  MakeColumn(DIRECTION_AUTO, 10);
  CDirPanelDrawModeNormal painter;
  Prepare(painter);
  CDirPanelDrawState state;
  state.SetMode(&painter);
  const RECT client = {0, 0, 38, 10 + 3 * 38};
  Canvas canvas(38, 124);
  state.Draw(canvas.Dc(), &client, 999);
  EXPECT_TRUE(canvas.All(RECT{0, 0, 38, 10}, RGB(90, 0, 90)));
  EXPECT_EQ(RGB(200, 100, 50), canvas.Pixel(19, 10 + 38 + 19));
  // The button's first line is the background: buttons fill only inside their outer line.
  EXPECT_EQ(RGB(0, 160, 0), canvas.Pixel(19, 10));

  // Settings changed after the painter was made show at the next paint.
  settings_.SetParmInt(IDS_SCAPTIONCOLOR, RGB(1, 99, 199));
  state.Draw(canvas.Dc(), &client, 999);
  EXPECT_EQ(RGB(1, 99, 199), canvas.Pixel(19, 5));

  // A black frame around the whole rectangle, caption included.
  settings_.SetParmInt(IDS_SPANELEDGE1, PANELEDGE_BLACK);
  state.Draw(canvas.Dc(), &client, 999);
  EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(0, 5));
  EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(37, 100));
  EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(19, 123));
}

TEST_F(Painters, StateEndsTheOpeningPainterWhenTheNormalOneTakesOver) {
  MakeColumn(DIRECTION_DOWN);
  CDirPanelDrawModeOpen open;
  CDirPanelDrawModeNormal normal;
  Prepare(open);
  Prepare(normal);
  CDirPanelDrawState state;
  EXPECT_EQ(nullptr, state.GetMode());
  Canvas canvas(38, 114);
  const RECT client = {0, 0, 38, 114};
  state.Draw(canvas.Dc(), &client, 8);  // nothing selected: nothing drawn
  EXPECT_TRUE(canvas.All(client, kSentinel));
  state.SetMode(&open);
  state.Draw(canvas.Dc(), &client, 8);
  EXPECT_TRUE(open.HasOffscreenBitmap());
  state.SetMode(&normal);
  EXPECT_FALSE(open.HasOffscreenBitmap());
  EXPECT_EQ(&normal, state.GetMode());
}

}  // namespace
