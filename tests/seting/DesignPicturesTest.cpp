// The design page's four pictures under Wine. They are bitmap resources of Seting.exe, and each
// must be, pixel for pixel, what the launcher's panel painting draws for its preset now: a change
// to the painters that is not carried into the pictures (scripts/make-preset-pictures.sh) fails
// here. The page must show each resource as it is, under its preset's radio button.
#include <windows.h>
#include <objbase.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Canvas.h"
#include "CmdConst.h"
#include "DesignPreset.h"
#include "Harness.h"
#include "PanelLayout.h"
#include "Parm.h"
#include "ParmId.h"
#include "PresetPicture.h"
#include "WizardDriver.h"

namespace {

using setingtest::Wizard;

constexpr int kPictureFirst = 1010;  // the design page's pictures, in preset order
constexpr int kRadioFirst = 1000;
// The bitmap resource of each preset's picture, in preset order, as the page's template names
// them.
constexpr int kPictureResources[kDesignPresetCount] = {133, 132, 131, 139};
const char* const kPresetNames[kDesignPresetCount] = {"blue", "silver", "green", "violet"};

// A bitmap's pixels in a canvas of its size; null when the bitmap cannot be read.
std::unique_ptr<harness::Canvas> CanvasOf(HBITMAP bitmap) {
  BITMAP shape = {};
  if (!bitmap || !GetObjectA(bitmap, sizeof shape, &shape)) return nullptr;
  auto canvas = std::make_unique<harness::Canvas>(shape.bmWidth, shape.bmHeight);
  HDC source = CreateCompatibleDC(canvas->Dc());
  if (!canvas->Valid() || !source) {
    if (source) DeleteDC(source);
    return nullptr;
  }
  HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(canvas->Dc(), 0, 0, shape.bmWidth, shape.bmHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  GdiFlush();
  return canvas;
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

// Expects `shown` to be `expected` pixel for pixel; saves both as artefacts when it is not.
void ExpectSamePicture(const harness::Canvas& shown, const harness::Canvas& expected,
                       const std::string& artefactPrefix) {
  ASSERT_EQ(shown.Width(), expected.Width());
  ASSERT_EQ(shown.Height(), expected.Height());
  POINT first = {-1, -1};
  const int differences = CountDifferences(shown, expected, &first);
  if (differences != 0) {
    shown.SavePng(artefactPrefix + "-shown.png");
    expected.SavePng(artefactPrefix + "-expected.png");
  }
  EXPECT_EQ(differences, 0) << "first at " << first.x << "," << first.y << ": 0x" << std::hex
                            << shown.Pixel(first.x, first.y) << ", expected 0x"
                            << expected.Pixel(first.x, first.y);
}

class DesignPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shell gives a drive's icon only to a thread with COM, as the launcher's thread is.
    m_comReady = SUCCEEDED(CoInitialize(nullptr));
    ASSERT_TRUE(m_comReady);
    m_seting = LoadLibraryExA((harness::BinDir() + "Seting.exe").c_str(), nullptr,
                              LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(m_seting, nullptr);
    for (int preset = 0; preset < kDesignPresetCount; ++preset) {
      HBITMAP bitmap =
          static_cast<HBITMAP>(LoadImageA(m_seting, MAKEINTRESOURCEA(kPictureResources[preset]),
                                          IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
      ASSERT_NE(bitmap, nullptr) << kPresetNames[preset];
      resources[preset] = CanvasOf(bitmap);
      DeleteObject(bitmap);
      ASSERT_TRUE(resources[preset]) << kPresetNames[preset];
    }
  }

  void TearDown() override {
    if (wizard.Process().Running()) {
      wizard.Press(PSBTN_CANCEL);
      EXPECT_TRUE(wizard.WaitExit(nullptr));
    }
    if (m_seting) FreeLibrary(m_seting);
    if (m_comReady) CoUninitialize();
  }

  std::unique_ptr<harness::Canvas> resources[kDesignPresetCount];
  harness::ProgramFolder program;
  Wizard wizard;

 private:
  HMODULE m_seting = nullptr;
  bool m_comReady = false;
};

TEST_F(DesignPictures, EachResourceIsWhatTheLaunchersPaintingDrawsForItsPreset) {
  // The program folder of the build, where sample4.bmp lies beside Seting.exe as installed.
  const std::string folder = harness::BinDir();
  ASSERT_TRUE(harness::FileExists(folder + "sample4.bmp"));
  for (int preset = 0; preset < kDesignPresetCount; ++preset) {
    SCOPED_TRACE(kPresetNames[preset]);
    HBITMAP fresh = RenderPresetPicture(preset, folder);
    ASSERT_NE(fresh, nullptr);
    const std::unique_ptr<harness::Canvas> painted = CanvasOf(fresh);
    DeleteObject(fresh);
    ASSERT_TRUE(painted);
    SCOPED_TRACE("Seting/res/" + std::string(PresetPictureFileName(preset)) +
                 " is not what the painters draw now: scripts/make-preset-pictures.sh");
    ExpectSamePicture(*resources[preset], *painted,
                      std::string("design-picture-") + kPresetNames[preset]);
  }

  // Four different looks.
  for (int a = 0; a < kDesignPresetCount; ++a) {
    for (int b = a + 1; b < kDesignPresetCount; ++b) {
      POINT first = {};
      const bool sameSize = resources[a]->Width() == resources[b]->Width() &&
                            resources[a]->Height() == resources[b]->Height();
      EXPECT_TRUE(!sameSize || CountDifferences(*resources[a], *resources[b], &first) > 0)
          << kPresetNames[a] << " and " << kPresetNames[b] << " look the same";
    }
  }

  // The blue one's caption strip, its one-pixel black frame left out, shows the caption
  // bitmap's own pixels.
  CParm blue;
  ApplyDesignPreset(blue, DESIGN_BLUE, folder);
  const launcherlogic::PanelMetrics m = launcherlogic::MakeRootPanelMetrics(
      blue.GetParmInt(IDS_SROOTSIZE), blue.GetParmInt(IDS_SCAPTIONSIZE),
      blue.GetParmInt(IDS_SPANELSPACEW), blue.GetParmInt(IDS_SPANELSPACEH), DIRECTION_AUTO);
  HBITMAP file = static_cast<HBITMAP>(
      LoadImageA(nullptr, (folder + "sample4.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(file, nullptr);
  const std::unique_ptr<harness::Canvas> caption = CanvasOf(file);
  DeleteObject(file);
  ASSERT_TRUE(caption);
  ASSERT_GE(caption->Width(), m.CellWidth());
  ASSERT_GE(caption->Height(), m.captionSize);
  int wrong = 0;
  for (int y = 1; y < m.captionSize - 1; ++y) {
    for (int x = 1; x < m.CellWidth() - 1; ++x) {
      if (resources[DESIGN_BLUE]->Pixel(x, y) != caption->Pixel(x, y)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(DesignPictures, ThePageShowsEachResourceUnderItsRadioButton) {
  // Seting.exe alone in its folder: it needs no library of the launcher.
  ASSERT_TRUE(program.CopyDeliverable("Seting.exe"));
  ASSERT_TRUE(wizard.Start(program));
  ASSERT_TRUE(wizard.WaitForPage(0, false, true, false));
  wizard.Press(PSBTN_NEXT);
  ASSERT_TRUE(wizard.WaitForPage(1, false, true, false));
  SetForegroundWindow(wizard.Sheet());
  harness::PumpMessages(500);

  for (int preset = 0; preset < kDesignPresetCount; ++preset) {
    SCOPED_TRACE(kPresetNames[preset]);
    HWND control = GetDlgItem(wizard.Page(), kPictureFirst + preset);
    HWND radio = GetDlgItem(wizard.Page(), kRadioFirst + preset);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(radio, nullptr);
    RECT box = {}, radioBox = {};
    ASSERT_TRUE(GetWindowRect(control, &box));
    ASSERT_TRUE(GetWindowRect(radio, &radioBox));
    // Below its radio button, centred on it to within the template's rounding.
    EXPECT_GE(box.top, radioBox.bottom);
    const int centre = (box.left + box.right) / 2;
    EXPECT_GE(centre, radioBox.left);
    EXPECT_LE(centre, radioBox.right);

    harness::Canvas shown(box.right - box.left, box.bottom - box.top);
    ASSERT_TRUE(shown.Valid());
    ASSERT_TRUE(shown.CaptureScreen(box.left, box.top));
    ExpectSamePicture(shown, *resources[preset],
                      std::string("design-page-") + kPresetNames[preset]);
  }
  EXPECT_TRUE(wizard.Screenshot("seting-design-pictures.png"));

  // A click on a picture chooses its preset.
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

}  // namespace
