// The design page's four pictures under Wine: Seting.exe shows them, and each must be what the
// launcher paints with that preset over fresh settings. The test paints that itself with the
// launcher's buttons and panel painter, places it in the picture's box, and compares the box on
// the screen pixel for pixel. With and without the blue preset's caption bitmap.
#include <windows.h>
#include <objbase.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ButtonBase.h"
#include "ButtonInitBlock.h"
#include "CBmpFile.h"
#include "Canvas.h"
#include "CmdButton.h"
#include "CmdConst.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "DesignPreset.h"
#include "DirButton.h"
#include "DirPanelDrawModeNormal.h"
#include "Harness.h"
#include "PanelLayout.h"
#include "Parm.h"
#include "ParmId.h"
#include "WizardDriver.h"

namespace {

using setingtest::Wizard;

constexpr int kPictureFirst = 1010;  // the design page's pictures, in preset order
constexpr int kRadioFirst = 1000;
const char* const kPresetNames[kDesignPresetCount] = {"blue", "silver", "green", "violet"};

COLORREF Colour(const CParm& s, int id) {
  return static_cast<COLORREF>(s.GetParmInt(id)) & 0xFFFFFF;
}

// What a launcher started after the wizard paints as its root panel of three buttons (a panel
// button, the drive C:\ and the program folder's read-me): the panels' own buttons and normal
// painter, with the settings and the caption bitmap they name, at (0, 0) of `canvas`.
void PaintLaunchersPanel(harness::Canvas& canvas, const CParm& s, const std::string& folder,
                         const launcherlogic::PanelMetrics& m) {
  const std::string readme = folder + "Readme.txt";
  cmdlib::CCmdDir root("Dir1", "Auto", "0", "", "", "", "");
  root.PushCNode(new cmdlib::CCmdDir("PANEL", "Auto", "0", "", "", "", ""));
  root.PushCNode(new cmdlib::CCmdElem("C:\\", "C:\\", "", "", "Normal", "0", ""));
  root.PushCNode(new cmdlib::CCmdElem("Readme.txt", readme.c_str(), "", "", "Normal", "0", ""));

  ButtonInitBlock block;
  block.size = m.SquareSize();
  block.flat = s.GetParmInt(IDS_SFLATBUTTON) != 0;
  block.color = Colour(s, IDS_SCOLORCHG1);
  for (int i = 0; i < 4; ++i) block.edgeColors[i] = Colour(s, IDS_SBUTTONEDGE1 + i);
  block.edgeType = s.GetParmInt(IDS_SBUTTONEDGETYPE);
  block.shrink = s.GetParmInt(IDS_STRANSBITMAP) != 0;
  block.enlarge = s.GetParmInt(IDS_STRANSBITMAP2) != 0;
  std::vector<std::unique_ptr<baselib::CButtonBase>> owned;
  std::vector<baselib::CButtonBase*> buttons;
  for (int i = 0; i < 3; ++i) {
    const launcherlogic::Point at = launcherlogic::ButtonPosition(m, i);
    block.index = i;
    block.x = at.x;
    block.y = at.y;
    if (i == 0) {
      owned.push_back(std::make_unique<CDirButton>(root.GetCNode(i), block));
    } else {
      owned.push_back(std::make_unique<CCmdButton>(root.GetCNode(i), block));
    }
    buttons.push_back(owned.back().get());
  }

  std::unique_ptr<CBmpFile> caption;
  const std::string captionFile = s.GetParmString(IDS_SCAPTIONBITMAP);
  if (!captionFile.empty() && harness::FileExists(captionFile)) {
    caption = std::make_unique<CBmpFile>(canvas.Dc(), captionFile.c_str());
  }
  CDirPanelDrawModeNormal painter;
  painter.SetLayout(m);
  painter.SetButtons(&buttons);
  painter.SetSettings(&s);
  painter.SetBitmaps(nullptr, caption.get());
  const launcherlogic::Size size = launcherlogic::PanelWindowSize(m, 3);
  const RECT rect = {0, 0, size.cx, size.cy};
  painter.Draw(canvas.Dc(), &rect, 0);
  GdiFlush();
}

// Pixels of `a` that differ from `b` (same size), and the first of them.
int CountDifferences(const harness::Canvas& a, const harness::Canvas& b, POINT* first) {
  int count = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Pixel(x, y) == b.Pixel(x, y)) continue;
      if (count++ == 0) *first = POINT{x, y};
    }
  }
  return count;
}

class DesignPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shell gives a drive's icon only to a thread with COM, as the launcher's and the set-up
    // program's threads are.
    m_comReady = SUCCEEDED(CoInitialize(nullptr));
    ASSERT_TRUE(m_comReady);
    ASSERT_TRUE(program.CopyDeliverable("Seting.exe"));
    ASSERT_TRUE(program.CopyDeliverable("PelldeckH.dll"));
  }

  void TearDown() override {
    if (wizard.Process().Running()) {
      wizard.Press(PSBTN_CANCEL);
      EXPECT_TRUE(wizard.WaitExit(nullptr));
    }
    if (m_comReady) CoUninitialize();
  }

  // Starts the wizard and goes on to the design page, where the pictures have been painted.
  void OpenDesignPage() {
    ASSERT_TRUE(wizard.Start(program));
    ASSERT_TRUE(wizard.WaitForPage(0, false, true, false));
    wizard.Press(PSBTN_NEXT);
    ASSERT_TRUE(wizard.WaitForPage(1, false, true, false));
    SetForegroundWindow(wizard.Sheet());
    harness::PumpMessages(500);
  }

  // Each preset's picture as the screen shows it, compared with the launcher's panel for that
  // preset placed in the same box: at its own size, centred, on the page's face colour. The
  // pictures go to pictures[preset]; the panel's place in the box to origins[preset].
  void ExpectEachPictureIsTheLaunchersPanel(const std::string& artefactPrefix) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int preset = 0; preset < kDesignPresetCount; ++preset) {
      SCOPED_TRACE(kPresetNames[preset]);
      HWND control = GetDlgItem(wizard.Page(), kPictureFirst + preset);
      ASSERT_NE(control, nullptr);
      RECT box = {};
      ASSERT_TRUE(GetWindowRect(control, &box));
      const int width = box.right - box.left, height = box.bottom - box.top;
      ASSERT_GT(width, 0);
      ASSERT_GT(height, 0);

      CParm settings;
      ApplyDesignPreset(settings, preset, program.Path());
      const launcherlogic::PanelMetrics m = launcherlogic::MakeRootPanelMetrics(
          settings.GetParmInt(IDS_SROOTSIZE), settings.GetParmInt(IDS_SCAPTIONSIZE),
          settings.GetParmInt(IDS_SPANELSPACEW), settings.GetParmInt(IDS_SPANELSPACEH),
          DIRECTION_AUTO);
      const launcherlogic::Size size = launcherlogic::PanelWindowSize(m, 3);
      // Every preset's panel fits its box, so the page shows it at its own size.
      ASSERT_LE(size.cx, width);
      ASSERT_LE(size.cy, height);
      harness::Canvas panel(size.cx, size.cy);
      ASSERT_TRUE(panel.Valid());
      PaintLaunchersPanel(panel, settings, program.Path(), m);

      auto& expected = expectedPictures[preset];
      expected = std::make_unique<harness::Canvas>(width, height, face);
      ASSERT_TRUE(expected->Valid());
      const POINT origin = {(width - size.cx) / 2, (height - size.cy) / 2};
      origins[preset] = origin;
      captionSizes[preset] = m.captionSize;
      cellWidths[preset] = m.CellWidth();
      BitBlt(expected->Dc(), origin.x, origin.y, size.cx, size.cy, panel.Dc(), 0, 0, SRCCOPY);
      GdiFlush();

      auto& shown = pictures[preset];
      shown = std::make_unique<harness::Canvas>(width, height);
      ASSERT_TRUE(shown->CaptureScreen(box.left, box.top));
      POINT first = {-1, -1};
      const int differences = CountDifferences(*shown, *expected, &first);
      if (differences != 0) {
        shown->SavePng(artefactPrefix + kPresetNames[preset] + "-shown.png");
        expected->SavePng(artefactPrefix + kPresetNames[preset] + "-expected.png");
      }
      EXPECT_EQ(differences, 0) << "first at " << first.x << "," << first.y << ": shown 0x"
                                << std::hex << shown->Pixel(first.x, first.y) << ", expected 0x"
                                << expected->Pixel(first.x, first.y);
    }
  }

  // Whether the inside of the blue picture's caption strip (its one-pixel black frame left out)
  // holds `colourAt`'s colours, strip coordinates.
  template <class ColourAt>
  void ExpectBlueCaption(ColourAt colourAt) {
    ASSERT_TRUE(pictures[DESIGN_BLUE]);
    const POINT o = origins[DESIGN_BLUE];
    int wrong = 0;
    for (int y = 1; y < captionSizes[DESIGN_BLUE] - 1; ++y) {
      for (int x = 1; x < cellWidths[DESIGN_BLUE] - 1; ++x) {
        if (pictures[DESIGN_BLUE]->Pixel(o.x + x, o.y + y) != colourAt(x, y)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  harness::ProgramFolder program;
  Wizard wizard;
  std::unique_ptr<harness::Canvas> pictures[kDesignPresetCount];
  std::unique_ptr<harness::Canvas> expectedPictures[kDesignPresetCount];
  POINT origins[kDesignPresetCount] = {};
  int captionSizes[kDesignPresetCount] = {};
  int cellWidths[kDesignPresetCount] = {};
  bool m_comReady = false;
};

TEST_F(DesignPictures, EachPictureIsTheLaunchersPanelWithItsPreset) {
  ASSERT_TRUE(program.CopyDeliverable("sample4.bmp"));
  OpenDesignPage();
  ASSERT_NO_FATAL_FAILURE(ExpectEachPictureIsTheLaunchersPanel("design-picture-"));
  EXPECT_TRUE(wizard.Screenshot("seting-design-pictures.png"));

  // Four different looks.
  for (int a = 0; a < kDesignPresetCount; ++a) {
    for (int b = a + 1; b < kDesignPresetCount; ++b) {
      POINT first = {};
      EXPECT_GT(CountDifferences(*pictures[a], *pictures[b], &first), 0)
          << kPresetNames[a] << " and " << kPresetNames[b] << " look the same";
    }
  }

  // The blue one's caption strip shows the caption bitmap's own pixels.
  HBITMAP file = static_cast<HBITMAP>(LoadImageA(nullptr, program.File("sample4.bmp").c_str(),
                                                 IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(file, nullptr);
  BITMAP info = {};
  GetObjectA(file, sizeof info, &info);
  harness::Canvas caption(info.bmWidth, info.bmHeight);
  HDC source = CreateCompatibleDC(caption.Dc());
  HGDIOBJ old = SelectObject(source, file);
  BitBlt(caption.Dc(), 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(file);
  GdiFlush();
  ASSERT_GE(info.bmWidth, cellWidths[DESIGN_BLUE]);
  ASSERT_GE(info.bmHeight, captionSizes[DESIGN_BLUE]);
  ExpectBlueCaption([&](int x, int y) { return caption.Pixel(x, y); });

  // A click on a picture still chooses its preset.
  HWND violet = GetDlgItem(wizard.Page(), kPictureFirst + DESIGN_VIOLET);
  RECT box = {};
  ASSERT_TRUE(GetWindowRect(violet, &box));
  ASSERT_TRUE(harness::MovePointer((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  ASSERT_TRUE(harness::ClickPointer());
  EXPECT_TRUE(harness::WaitUntil(
      [&] {
        return wizard.CheckedRadio(kRadioFirst, kRadioFirst + 3) == kRadioFirst + DESIGN_VIOLET;
      },
      setingtest::kWaitMs));
}

TEST_F(DesignPictures, WithoutTheCaptionBitmapTheBlueCaptionKeepsItsColour) {
  // No sample4.bmp beside Seting.exe: the page still shows every picture, the blue caption in
  // its colour, as the launcher paints a caption whose bitmap is missing.
  ASSERT_FALSE(program.Exists("sample4.bmp"));
  OpenDesignPage();
  ASSERT_NO_FATAL_FAILURE(ExpectEachPictureIsTheLaunchersPanel("design-picture-nobitmap-"));
  CParm blue;
  ApplyDesignPreset(blue, DESIGN_BLUE, program.Path());
  const COLORREF captionColour = Colour(blue, IDS_SCAPTIONCOLOR);
  ExpectBlueCaption([&](int, int) { return captionColour; });
}

}  // namespace
