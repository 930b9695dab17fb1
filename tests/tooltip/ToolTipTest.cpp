// The tool tip window on real windows under Wine: where it appears and how big, that it stays on
// top without taking the focus, hides itself after its delay, ignores a repeated place, keeps to
// the desktop, draws its frame only when asked, and shows Japanese text in its font.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Harness.h"
#include "Parm.h"
#include "ParmId.h"
#include "ToolTip.h"
#include "ToolTipDraw.h"

namespace {

// Shift_JIS in the program (the sources are compiled to code page 932).
const char kButtonName[] = "ボタン名の表示";
const char kDefaultFace[] = "ＭＳ明朝";

std::string Repeat(const char* piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

struct TipLook {
  std::string face = kDefaultFace;
  int size = 11;
  COLORREF color = RGB(255, 255, 255);
  int edge = 1;
};

// A rectangle of the screen as the display shows it.
class ScreenCapture {
 public:
  explicit ScreenCapture(const RECT& area)
      : m_left(area.left),
        m_top(area.top),
        m_width(area.right - area.left),
        m_height(area.bottom - area.top) {
    if (m_width <= 0 || m_height <= 0) return;
    m_pixels.assign(static_cast<size_t>(m_width) * m_height, 0);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = m_width;
    info.bmiHeader.biHeight = -m_height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section && bits) {
      HGDIOBJ previous = SelectObject(memory, section);
      BitBlt(memory, 0, 0, m_width, m_height, screen, m_left, m_top, SRCCOPY);
      GdiFlush();
      const DWORD* source = static_cast<const DWORD*>(bits);
      for (size_t i = 0; i < m_pixels.size(); ++i) {
        const DWORD bgr = source[i];  // 0x00RRGGBB in a DIB
        m_pixels[i] = RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
      }
      SelectObject(memory, previous);
    }
    if (section) DeleteObject(section);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
  }

  // The pixel at the screen point (x, y), which must lie in the captured area.
  COLORREF At(int x, int y) const {
    return m_pixels[static_cast<size_t>(y - m_top) * m_width + (x - m_left)];
  }
  const std::vector<COLORREF>& Pixels() const { return m_pixels; }

 private:
  int m_left;
  int m_top;
  int m_width;
  int m_height;
  std::vector<COLORREF> m_pixels;
};

bool IsDark(COLORREF c) {
  return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100;
}

// For the test's log, which a person reads in UTF-8.
std::string Utf8FromSjis(const char* text) {
  wchar_t wide[128] = {};
  char utf8[512] = {};
  MultiByteToWideChar(932, 0, text, -1, wide, 128);
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, nullptr, nullptr);
  return utf8;
}

RECT WindowRect(HWND window) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(window, &r);
  return r;
}

SIZE DesktopSize() {
  const RECT r = WindowRect(GetDesktopWindow());
  return {r.right - r.left, r.bottom - r.top};
}

// The extent the tip must have for `text` in `font`, measured here on the screen: the text's
// DT_CALCRECT rectangle, one pixel larger each way.
SIZE TextExtent(HFONT font, const char* text, UINT format = 0) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  RECT r = {0, 0, 0, 0};
  DrawTextA(dc, text, -1, &r, DT_CALCRECT | format);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return {r.right + 1, r.bottom + 1};
}

class ToolTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stands in for the launcher's hidden top window, which owns the tip.
    m_owner = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "Tavrin", WS_POPUP, 100, 100, 10, 10,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_owner, nullptr);
  }

  void TearDown() override {
    for (auto& tip : m_tips) tip->Destroy();
    m_tips.clear();
    DestroyWindow(m_owner);
    harness::PumpMessages(50);
  }

  // A tip as the top window makes it, with the look given as the live settings.
  CToolTip* MakeTip(const TipLook& look = TipLook()) {
    CParm settings;
    settings.SetParmString(IDS_STOOLTIPFONT, look.face);
    settings.SetParmInt(IDS_STOOLTIPFONTSIZE, look.size);
    settings.SetParmInt(IDS_STOOLTIPCOLOR, static_cast<int>(look.color));
    settings.SetParmInt(IDS_STOOLTIPEDGE, look.edge);
    m_tips.push_back(std::make_unique<CToolTip>(GetModuleHandleA(nullptr), "CTool", "Tool",
                                                WS_POPUP, 1, 1, 150, 30, m_owner, nullptr,
                                                settings));
    CToolTip* tip = m_tips.back().get();
    EXPECT_NE(tip->GetHwnd(), nullptr);
    return tip;
  }

  // Shows and lets the tip paint.
  static void ShowAndPaint(CToolTip* tip, const char* text, int x, int y) {
    tip->Show(text, x, y);
    UpdateWindow(tip->GetHwnd());
    harness::PumpMessages(150);
  }

  static bool Visible(const CToolTip* tip) { return IsWindowVisible(tip->GetHwnd()) != FALSE; }

  HWND m_owner = nullptr;
  std::vector<std::unique_ptr<CToolTip>> m_tips;
};

TEST_F(ToolTipTest, IsMadeHiddenWithItsClassAndFont) {
  CToolTip* tip = MakeTip();
  EXPECT_EQ(harness::ClassName(tip->GetHwnd()), "CTool");
  EXPECT_EQ(harness::WindowText(tip->GetHwnd()), "Tool");
  EXPECT_FALSE(Visible(tip));
  EXPECT_EQ(GetWindow(tip->GetHwnd(), GW_OWNER), m_owner);
  EXPECT_NE(GetWindowLongPtrA(tip->GetHwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);

  const CToolTipDraw* draw = tip->GetDraw();
  ASSERT_NE(draw, nullptr);
  ASSERT_NE(draw->GetFont(), nullptr);
  LOGFONTA font = {};
  ASSERT_EQ(GetObjectA(draw->GetFont(), sizeof font, &font), static_cast<int>(sizeof font));
  EXPECT_EQ(font.lfHeight, 11);
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_STREQ(font.lfFaceName, kDefaultFace);
  EXPECT_EQ(draw->GetColor(), RGB(255, 255, 255));
  EXPECT_EQ(draw->GetFrame(), 1);
}

TEST_F(ToolTipTest, ShowsJapaneseTextAtThePointTopmostWithoutTakingTheFocus) {
  // A window of the user's that has the focus and must keep it.
  HWND front = CreateWindowExA(0, "STATIC", "front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 400,
                               200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(front, nullptr);
  SetForegroundWindow(front);
  harness::PumpMessages(100);
  const HWND foregroundBefore = GetForegroundWindow();

  CToolTip* tip = MakeTip();
  ShowAndPaint(tip, kButtonName, 200, 150);
  HWND window = tip->GetHwnd();

  ASSERT_TRUE(Visible(tip));
  const SIZE extent = TextExtent(tip->GetDraw()->GetFont(), kButtonName);
  const RECT r = WindowRect(window);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 150);
  EXPECT_EQ(r.right - r.left, extent.cx + 3);
  EXPECT_EQ(r.bottom - r.top, extent.cy + 2);
  // Seven characters of an 11-pixel font: a real measurement, not a fallback size.
  EXPECT_GT(extent.cx, 7 * 8);
  EXPECT_GE(extent.cy, 11);
  EXPECT_EQ(tip->GetDraw()->GetText(), kButtonName);

  EXPECT_NE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(GetForegroundWindow(), foregroundBefore);
  EXPECT_NE(GetActiveWindow(), window);

  // The text is drawn: black strokes on the white tip inside its frame.
  const ScreenCapture shot(r);
  int dark = 0;
  for (COLORREF c : shot.Pixels()) dark += IsDark(c) ? 1 : 0;
  EXPECT_GT(dark, 30);
  EXPECT_EQ(shot.At(r.left + 2, r.top + 2), RGB(255, 255, 255));
  EXPECT_TRUE(harness::SaveScreenshot("tooltip_japanese.png", window));

  DestroyWindow(front);
}

TEST_F(ToolTipTest, ANameIsShownAsItIsAmpersandsIncluded) {
  // A button named after a dropped file "R&D 100%.exe".
  const char name[] = "R&D 100%";
  CToolTip* tip = MakeTip();
  ShowAndPaint(tip, name, 200, 150);
  ASSERT_TRUE(Visible(tip));
  HFONT font = tip->GetDraw()->GetFont();
  const SIZE whole = TextExtent(font, name, DT_NOPREFIX);
  // "&" taken as a mark for underlining the next letter is not drawn: a narrower text.
  ASSERT_GT(whole.cx, TextExtent(font, name).cx);
  const RECT r = WindowRect(tip->GetHwnd());
  EXPECT_EQ(r.right - r.left, whole.cx + 3);

  // Inside its frame the tip shows the name as it is.
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  harness::Canvas expected(width, height, RGB(255, 255, 255));
  HGDIOBJ previous = SelectObject(expected.Dc(), font);
  SetBkMode(expected.Dc(), TRANSPARENT);
  RECT text = {2, 2, width, height + 1};
  DrawTextA(expected.Dc(), name, -1, &text, DT_CENTER | DT_NOPREFIX);
  SelectObject(expected.Dc(), previous);
  const ScreenCapture shot(r);
  int differing = 0;
  for (int y = 2; y < height - 2; ++y) {
    for (int x = 2; x < width - 2; ++x) {
      if (shot.At(r.left + x, r.top + y) != expected.Pixel(x, y)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(harness::SaveScreenshot("tooltip_ampersand.png", tip->GetHwnd()));
}

TEST_F(ToolTipTest, TheFontHoldsTheJapaneseCharacters) {
  CToolTip* tip = MakeTip();
  HDC dc = GetDC(tip->GetHwnd());
  ASSERT_NE(dc, nullptr);
  HGDIOBJ previous = SelectObject(dc, tip->GetDraw()->GetFont());
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, LF_FACESIZE, face);
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);

  wchar_t wide[32] = {};
  const int count = MultiByteToWideChar(932, 0, kButtonName, -1, wide, 32) - 1;
  ASSERT_GT(count, 0);
  WORD glyphs[32] = {};
  const DWORD converted = GetGlyphIndicesW(dc, wide, count, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, previous);
  ReleaseDC(tip->GetHwnd(), dc);

  // The face the platform chose for the requested one (under Wine an IPA font stands in).
  const std::string faceText = Utf8FromSjis(face);
  RecordProperty("face", faceText);
  std::printf("tool tip face: %s (charset %d)\n", faceText.c_str(), metrics.tmCharSet);
  EXPECT_NE(face[0], '\0');
  EXPECT_EQ(metrics.tmCharSet, SHIFTJIS_CHARSET);
  ASSERT_EQ(converted, static_cast<DWORD>(count));
  for (int i = 0; i < count; ++i) EXPECT_NE(glyphs[i], 0xFFFF) << "character " << i;

  // A larger sample to look at: the same name at 24 pixels.
  TipLook large;
  large.size = 24;
  CToolTip* big = MakeTip(large);
  ShowAndPaint(big, kButtonName, 200, 300);
  EXPECT_TRUE(harness::SaveScreenshot("tooltip_japanese_24.png", big->GetHwnd()));
}

TEST_F(ToolTipTest, AFaceIsAskedForWholeUpToTheSystemsLengthAndNeverCut) {
  // A font's face holds 31 UTF-16 units, counted as the system counts them: 20 Japanese
  // characters (40 bytes, more than the ANSI calls' 31) are asked for whole. A longer face
  // names no font: none is asked for, rather than a cut name that may be another font's.
  const struct {
    std::string face;
    std::wstring asked;
  } cases[] = {
      {Repeat("明", 20), std::wstring(20, L'\u660E')},
      {Repeat("明", 31), std::wstring(31, L'\u660E')},
      {"Tavrin " + Repeat("明", 24), L"Tavrin " + std::wstring(24, L'\u660E')},
      {Repeat("明", 32), L""},
      {std::string(40, 'F'), L""},
      {Repeat("明", 150), L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.face.size()) + " bytes");
    TipLook look;
    look.face = c.face;
    CToolTip* tip = MakeTip(look);
    ASSERT_NE(tip->GetDraw()->GetFont(), nullptr);
    LOGFONTW font = {};
    ASSERT_EQ(GetObjectW(tip->GetDraw()->GetFont(), sizeof font, &font),
              static_cast<int>(sizeof font));
    EXPECT_TRUE(c.asked == font.lfFaceName);
    EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
  }
}

TEST_F(ToolTipTest, HidesItselfAfterItsDelay) {
  CToolTip* tip = MakeTip();
  tip->Show(kButtonName, 300, 200);
  ASSERT_TRUE(Visible(tip));
  harness::PumpMessages(300);
  EXPECT_TRUE(Visible(tip)) << "hidden before its delay";
  EXPECT_TRUE(harness::WaitUntil([&] { return !Visible(tip); }, 1500));

  // Hiding itself forgot the place: the same request shows the tip again.
  tip->Show(kButtonName, 300, 200);
  EXPECT_TRUE(Visible(tip));
}

TEST_F(ToolTipTest, MovingWithinTheDelayRestartsIt) {
  CToolTip* tip = MakeTip();
  tip->Show(kButtonName, 300, 200);
  harness::PumpMessages(500);
  ASSERT_TRUE(Visible(tip));
  tip->Show(kButtonName, 300, 240);
  EXPECT_EQ(WindowRect(tip->GetHwnd()).top, 240);
  // 900 ms after the first showing, 400 after the second.
  harness::PumpMessages(400);
  EXPECT_TRUE(Visible(tip));
  EXPECT_TRUE(harness::WaitUntil([&] { return !Visible(tip); }, 1500));
}

TEST_F(ToolTipTest, TheSamePlaceTwiceKeepsTheFirstText) {
  CToolTip* tip = MakeTip();
  ShowAndPaint(tip, "短い", 300, 200);
  const RECT first = WindowRect(tip->GetHwnd());
  const ScreenCapture before(first);

  ShowAndPaint(tip, "ずっと長い別の名前のボタン", 300, 200);
  const RECT second = WindowRect(tip->GetHwnd());
  EXPECT_EQ(second.right, first.right) << "measured again";
  EXPECT_EQ(second.bottom, first.bottom);
  EXPECT_EQ(tip->GetDraw()->GetText(), "短い");
  EXPECT_EQ(ScreenCapture(second).Pixels(), before.Pixels());
}

TEST_F(ToolTipTest, ZeroPlaceDoesNothingBeforeTheFirstShowingAndAfterHiding) {
  CToolTip* tip = MakeTip();
  tip->Show(kButtonName, 0, 0);
  harness::PumpMessages(50);
  EXPECT_FALSE(Visible(tip));
  EXPECT_EQ(tip->GetDraw()->GetText(), "");

  tip->Show(kButtonName, 40, 40);
  ASSERT_TRUE(Visible(tip));
  ASSERT_TRUE(harness::WaitUntil([&] { return !Visible(tip); }, 1500));
  tip->Show("別の名前", 0, 0);
  harness::PumpMessages(50);
  EXPECT_FALSE(Visible(tip));
  EXPECT_EQ(tip->GetDraw()->GetText(), kButtonName);
}

TEST_F(ToolTipTest, KeepsToTheDesktopAtTheRightAndBottomEdges) {
  const SIZE desktop = DesktopSize();
  CToolTip* tip = MakeTip();
  ShowAndPaint(tip, kButtonName, 50, 50);
  const RECT free = WindowRect(tip->GetHwnd());
  // The text's extent, from the window's size.
  const int w = free.right - free.left - 3;
  const int h = free.bottom - free.top - 2;

  struct Case {
    const char* what;
    POINT requested;
    POINT expected;
  };
  const Case cases[] = {
      {"fits exactly", {desktop.cx - w, desktop.cy - h}, {desktop.cx - w, desktop.cy - h}},
      {"right edge", {desktop.cx - 10, 100}, {desktop.cx - w - 4, 100}},
      {"bottom edge", {100, desktop.cy - 5}, {100, desktop.cy - 2 * h - 16}},
      {"corner", {desktop.cx - 1, desktop.cy - 1}, {desktop.cx - w - 4, desktop.cy - 2 * h - 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowAndPaint(tip, kButtonName, c.requested.x, c.requested.y);
    const RECT r = WindowRect(tip->GetHwnd());
    EXPECT_EQ(r.left, c.expected.x);
    EXPECT_EQ(r.top, c.expected.y);
    EXPECT_EQ(r.right - r.left, w + 3);
    EXPECT_EQ(r.bottom - r.top, h + 2);
    if (c.requested.x != c.expected.x) {
      // The text's extent ends 4 pixels before the edge, the window (3 pixels wider) 1 before.
      EXPECT_EQ(r.left + w, desktop.cx - 4);
      EXPECT_EQ(r.right, desktop.cx - 1);
    }
    if (c.requested.y != c.expected.y) {
      // Placed above the point, clear of it.
      EXPECT_LT(r.bottom, c.requested.y);
    }
  }
  EXPECT_TRUE(harness::SaveScreenshot("tooltip_corner.png"));
}

TEST_F(ToolTipTest, FrameOnlyWhenSet) {
  const COLORREF background = RGB(255, 255, 128);
  TipLook framed;
  framed.color = background;
  framed.edge = 1;
  TipLook plain = framed;
  plain.edge = 0;
  CToolTip* withFrame = MakeTip(framed);
  CToolTip* without = MakeTip(plain);
  ShowAndPaint(withFrame, kButtonName, 100, 300);
  ShowAndPaint(without, kButtonName, 400, 300);
  harness::PumpMessages(100);
  EXPECT_TRUE(harness::SaveScreenshot("tooltip_frame_on.png", withFrame->GetHwnd()));
  EXPECT_TRUE(harness::SaveScreenshot("tooltip_frame_off.png", without->GetHwnd()));

  // The etched frame: shadow then highlight at the top and left, highlight then shadow at the
  // bottom and right.
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  {
    const RECT r = WindowRect(withFrame->GetHwnd());
    const ScreenCapture shot(r);
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    EXPECT_EQ(shot.At(r.left, midY), shadow);
    EXPECT_EQ(shot.At(midX, r.top), shadow);
    EXPECT_EQ(shot.At(r.right - 1, midY), highlight);
    EXPECT_EQ(shot.At(midX, r.bottom - 1), highlight);
    EXPECT_EQ(shot.At(r.left + 1, midY), highlight);
    EXPECT_EQ(shot.At(r.right - 2, midY), shadow);
    EXPECT_EQ(shot.At(r.left + 2, r.top + 2), background);
  }
  {
    const RECT r = WindowRect(without->GetHwnd());
    const ScreenCapture shot(r);
    for (int x = r.left; x < r.right; ++x) {
      EXPECT_EQ(shot.At(x, r.top), background) << "top, x " << x;
      EXPECT_EQ(shot.At(x, r.bottom - 1), background) << "bottom, x " << x;
    }
    for (int y = r.top; y < r.bottom; ++y) {
      EXPECT_EQ(shot.At(r.left, y), background) << "left, y " << y;
      EXPECT_EQ(shot.At(r.right - 1, y), background) << "right, y " << y;
    }
  }
}

TEST_F(ToolTipTest, ANewTextClampedToTheSamePlaceIsPainted) {
  const SIZE desktop = DesktopSize();
  CToolTip* tip = MakeTip();
  // Two names of the same width, both requested past the right edge, land on one place.
  ShowAndPaint(tip, "あいう", desktop.cx - 5, 100);
  const RECT first = WindowRect(tip->GetHwnd());
  const ScreenCapture before(first);
  ShowAndPaint(tip, "かきく", desktop.cx - 6, 100);
  const RECT second = WindowRect(tip->GetHwnd());
  ASSERT_TRUE(EqualRect(&first, &second)) << "the texts differ in width; choose others";
  EXPECT_EQ(tip->GetDraw()->GetText(), "かきく");
  EXPECT_NE(ScreenCapture(second).Pixels(), before.Pixels()) << "the old text is still shown";
}

}  // namespace
