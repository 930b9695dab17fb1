// The tool tip in the real launcher: pointing at a button shows its name in Japanese below the
// button, in the tip's own face, and the tip hides itself 700 ms later once the pointer has gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "PanelTestSupport.h"

using namespace harness;
using namespace paneltest;

namespace {

// The tip's size for `text` in the default tool tip face: the text's extent, one pixel more each
// way, and the border the tip adds (3 across, 2 down).
SIZE ExpectedTipSize(const std::string& text) {
  SIZE size = {0, 0};
  HDC dc = GetDC(nullptr);
  HFONT font =
      CreateFontA(11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, "ＭＳ明朝");
  if (dc && font) {
    HGDIOBJ old = SelectObject(dc, font);
    RECT extent = {0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT);
    SelectObject(dc, old);
    size.cx = extent.right + 1 + 3;
    size.cy = extent.bottom + 1 + 2;
  }
  if (font) DeleteObject(font);
  if (dc) ReleaseDC(nullptr, dc);
  return size;
}

// Dark pixels inside the tip: the drawn text (black on the white default background).
int DarkPixels(const RECT& tip) {
  int dark = 0;
  for (int y = tip.top + 2; y < tip.bottom - 2; ++y) {
    for (int x = tip.left + 2; x < tip.right - 2; ++x) {
      const COLORREF c = ScreenPixel(x, y);
      if (GetRValue(c) < 0x60 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60) ++dark;
    }
  }
  return dark;
}

TEST(ToolTipInLauncher, PointingAtAButtonShowsItsNameAndTheTipHidesOnceThePointerLeft) {
  ASSERT_TRUE(MovePointer(600, 500));
  LauncherRun run;
  std::string why;
  ASSERT_TRUE(run.StartSample({"IDS_SBUTTONDISP=1", "IDS_SPOINTOPEN=0", "IDS_STASKTRY=0",
                               "IDS_SREVBUTTON=0", "IDS_SAUTOALPHA=0"},
                              &why))
      << why;
  HWND tip = WaitForWindow("CTool", run.ProcessId(), 10000);
  ASSERT_NE(nullptr, tip);
  EXPECT_FALSE(IsWindowVisible(tip));

  // Button 1, "サブ下": the tip's corner is 6 right of the panel and 12 below the button's cell.
  ASSERT_TRUE(MovePointer(kRootX + kCell / 2, kRootY + kCaption + kCell + kCell / 2));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(tip) != FALSE; }, 3000));
  const DWORD shown = GetTickCount();
  const RECT place = WindowRect(tip);
  const SIZE size = ExpectedTipSize("サブ下");
  ASSERT_GT(size.cx, 4);
  EXPECT_TRUE(
      SameRect(MakeRect(kRootX + 6, kRootY + kCaption + 2 * kCell + 12, size.cx, size.cy), place))
      << RectText(place);
  EXPECT_EQ(WS_EX_TOPMOST, GetWindowLongPtrA(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // The name is painted (read back before the tip goes), and kept as a picture to look at.
  const int dark = DarkPixels(place);
  EXPECT_TRUE(SaveScreenshot("hotedges_tooltip.png"));
  EXPECT_GT(dark, 10) << "no text in the tip";

  // The pointer leaves the panels: the tip stays a while, then hides itself.
  ASSERT_TRUE(MovePointer(600, 500));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(tip); }, 3000));
  const DWORD hidden = GetTickCount() - shown;
  EXPECT_GE(hidden, 400u) << "the tip went at once";
  EXPECT_LE(hidden, 2000u);

  EXPECT_TRUE(run.Exit());
}

}  // namespace
