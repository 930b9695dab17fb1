// The design and behaviour windows driven inside a running launcher: every page, the preview's
// pixels after a change of button size, colour, frame style, caption plug-in, panel bitmap and
// tool-tip font, the platform's colour, font and file choosers operated from a second thread,
// Update reaching the live settings and panels, and Cancel and Alt+F4 changing nothing.
//
// Each test copies this program into a fresh program folder and runs one child test there, where
// App::Init is the launcher's own start-up and the windows can be reached directly. The child
// tests are disabled in a normal run; the parent runs them one by one.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "Canvas.h"
#include "DialogDriver.h"
#include "DirPanel.h"
#include "EnvSetingWnd.h"
#include "Harness.h"
#include "InLauncherChild.h"
#include "LauncherInProcess.h"
#include "LongProgramFolder.h"
#include "PanelTestSupport.h"
#include "Parm.h"
#include "ParmId.h"
#include "PluginSelectDlgRes.h"
#include "SampleView.h"
#include "SetingWnd.h"
#include "SetingWndRes.h"
#include "TestPlugin.h"
#include "TopWnd.h"
#include "WndBase.h"
#include "resource.h"

using namespace harness;
using namespace inlauncher;
using namespace paneltest;

namespace {

// ---- Parent side --------------------------------------------------------------------------------

void RunChild(const std::string& name, const std::vector<std::string>& options) {
  ProgramFolder folder;
  ASSERT_TRUE(WriteInLauncherFolder(folder, options));
  ASSERT_TRUE(folder.CopyDeliverable("Plugin\\Titlechime.tvx"));
  RunChildIn(folder, name, 180000);
}

TEST(SettingsWindows, DesignWindowPreviewsEveryKindOfChangeAndUpdateMakesItLive) {
  RunChild("DesignWindow", PlainOptions({"IDS_SCAPTIONSIZE=12"}));
}

TEST(SettingsWindows, DesignPreviewKeepsItsCaptionInstanceUnlessPluginOrSizeChanges) {
  ProgramFolder folder;
  ASSERT_TRUE(WriteInLauncherFolder(folder, PlainOptions({"IDS_SCAPTIONSIZE=12"})));
  ASSERT_TRUE(folder.CopyDeliverable("Plugin\\Titlechime.tvx"));
  ASSERT_TRUE(testplugin::Install(folder, "TestCaption.tvx"));
  RunChildIn(folder, "PreviewCaptionInstance", 120000);
}

TEST(SettingsWindows, BehaviourWindowUpdateTakesEffectAndAltF4ChangesNothing) {
  // The plain options, but with the tray icon, and idle settings as a hand-edited file may hold.
  RunChild("BehaviourWindow",
           {"IDS_SBUTTONDISP=0", "IDS_SPOINTOPEN=0", "IDS_STASKTRY=1", "IDS_SREVBUTTON=0",
            "IDS_SPANELANIM=0", "IDS_SPANELCHGTIMER=1", "IDS_SCAPTIONONLY=1", "IDS_SAUTOALPHA=1",
            "IDS_STOPWINDOW=0", "IDS_SMOVECUR=0", "IDS_SMOVEPANEL=0"});
}

// ---- Child side ---------------------------------------------------------------------------------

const COLORREF kTeal = RGB(0, 128, 128);

template <typename Window>
Window* ObjectOf(HWND window) {
  return dynamic_cast<Window*>(
      static_cast<baselib::CWndBase*>(GetPropA(window, baselib::CWndBase::kPropName)));
}

HWND OnlyWindow(const char* className) {
  std::vector<HWND> windows = FindWindows(className, GetCurrentProcessId());
  return windows.size() == 1 ? windows.front() : nullptr;
}

bool MenuGrayed(int command) {
  return (GetMenuState(g_TopWnd->GetMenu(), command, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

void Click(HWND dialog, int id) {
  SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void ChoosePage(HWND window, int row) {
  HWND list = GetDlgItem(window, IDC_SETING_PAGELIST);
  SendMessageA(list, LB_SETCURSEL, row, 0);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_SETING_PAGELIST, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
  PumpMessages(150);
}

// A client rectangle as it is on the screen now.
std::unique_ptr<Canvas> Capture(HWND window, const char* png = nullptr) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessages(150);
  RECT client = {};
  GetClientRect(window, &client);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  auto canvas = std::make_unique<Canvas>(client.right, client.bottom);
  canvas->CaptureScreen(origin.x, origin.y);
  if (png) canvas->SavePng(png);
  return canvas;
}

int Count(const Canvas& canvas, COLORREF colour, RECT area = {0, 0, 0, 0}) {
  if (area.right == 0) area = {0, 0, canvas.Width(), canvas.Height()};
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) count += canvas.Pixel(x, y) == colour;
  }
  return count;
}

int Differences(const Canvas& a, const Canvas& b, RECT area) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) count += a.Pixel(x, y) != b.Pixel(x, y);
  }
  return count;
}

// A 24-bit bitmap file of 8 x 8 pixels of one colour.
std::string BitmapFile(COLORREF colour) {
  std::string pixels;
  for (int i = 0; i < 64; ++i) {
    pixels += static_cast<char>(GetBValue(colour));
    pixels += static_cast<char>(GetGValue(colour));
    pixels += static_cast<char>(GetRValue(colour));
  }
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  info.biSize = sizeof info;
  info.biWidth = 8;
  info.biHeight = 8;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  return std::string(reinterpret_cast<const char*>(&file), sizeof file) +
         std::string(reinterpret_cast<const char*>(&info), sizeof info) + pixels;
}

// Whether what the screen shows over `control` once its window has opened and painted is what the
// control paints of itself alone: a sibling that paints over a control made at run time (a frame,
// a group box, a page) makes the two differ. The screen is read before anything is repainted on
// purpose; then only the control repaints, and the screen is read again.
void ExpectShownAsItPaints(HWND control, const char* png) {
  PumpMessages(300);
  const RECT rect = WindowRect(control);
  const RECT all = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
  Canvas opened(all.right, all.bottom);
  ASSERT_TRUE(opened.CaptureScreen(rect.left, rect.top));
  opened.SavePng(png);
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  PumpMessages(300);
  Canvas own(all.right, all.bottom);
  ASSERT_TRUE(own.CaptureScreen(rect.left, rect.top));
  EXPECT_EQ(0, Differences(opened, own, all)) << png;
  EXPECT_FALSE(opened.All(all, opened.Pixel(all.right / 2, all.bottom / 2))) << png << " is flat";
}

// Drives the next top-level dialog of this process (a chooser or a box) while the code under test
// shows it modally on this thread.
bool WithDialog(const std::function<void()>& show, const std::function<void(HWND)>& act,
                std::string* title = nullptr, const char* wantedTitle = nullptr) {
  DialogDriver driver("#32770", wantedTitle, [&](HWND dialog) {
    // Found as soon as it exists: its controls are there once it shows.
    WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }, 5000);
    Sleep(300);
    if (title) *title = WindowText(dialog);
    act(dialog);
  });
  show();
  return driver.Join();
}

void SetEditText(HWND dialog, int id, const std::string& text) {
  SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_UPDATE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Alt+F4 as the keyboard gives it, after a real click on a free spot of the window's client area
// has made it the active window.
bool AltF4(HWND window, POINT freeSpot) {
  ClientToScreen(window, &freeSpot);
  if (!MovePointer(freeSpot.x, freeSpot.y) || !ClickPointer(1)) return false;
  PumpMessages(300);
  if (!PressKey("alt+F4")) return false;
  return WaitUntil([&] { return !IsWindow(window); }, 5000);
}

void PressOk(HWND dialog) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// The colour chooser: red, green and blue typed into its edits, then OK.
void PickColour(HWND dialog, COLORREF colour) {
  SetEditText(dialog, 706, std::to_string(GetRValue(colour)));
  SetEditText(dialog, 707, std::to_string(GetGValue(colour)));
  SetEditText(dialog, 708, std::to_string(GetBValue(colour)));
  PressOk(dialog);
}

// The file chooser: the full path typed as the file name, then OK.
void PickFile(HWND dialog, const std::wstring& path) {
  for (int id : {1148, 1152}) {
    if (HWND edit = GetDlgItem(dialog, id)) {
      SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    }
  }
  PressOk(dialog);
}

void PickFile(HWND dialog, const std::string& path) {
  PickFile(dialog, Wide(path));
}

class InLauncher : public LauncherInProcess {};

TEST_F(InLauncher, DISABLED_DesignWindow) {
  HWND top = g_TopWnd->GetHwnd();
  const RECT rootBefore = WindowRect(Root()->GetHwnd());
  std::unique_ptr<CParm> liveBefore(g_App->GetParm()->Clone());

  // Open from the menu command; the item is grayed and a second command opens nothing more.
  SendMessageA(top, WM_COMMAND, IDM_DESIGNSETTING, 0);
  HWND window = OnlyWindow(CSetingWnd::kClassName);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ("Tavrin デザイン設定", WindowText(window));
  EXPECT_TRUE(MenuGrayed(IDM_DESIGNSETTING));
  SendMessageA(top, WM_COMMAND, IDM_DESIGNSETTING, 0);
  EXPECT_EQ(1u, FindWindows(CSetingWnd::kClassName, GetCurrentProcessId()).size());
  SetWindowPos(window, HWND_TOPMOST, 380, 260, 0, 0, SWP_NOSIZE);
  SetForegroundWindow(window);
  PumpMessages(300);

  CSetingWnd* design = ObjectOf<CSetingWnd>(window);
  ASSERT_NE(nullptr, design);
  CSampleView* preview = design->GetPreview();
  ASSERT_NE(nullptr, preview);
  HWND view = preview->GetHwnd();
  // The preview and the page list, made at run time beside the pages, show as they paint.
  ExpectShownAsItPaints(view, "design-open-preview.png");
  ExpectShownAsItPaints(GetDlgItem(window, IDC_SETING_PAGELIST), "design-open-page-list.png");
  const char* const pageShots[] = {"design-page-button.png", "design-page-panel.png",
                                   "design-page-caption.png", "design-page-tooltip.png"};
  for (int row = 3; row >= 0; --row) {
    ChoosePage(window, row);
    EXPECT_TRUE(IsWindowVisible(design->GetPage(row)->GetHwnd())) << "page " << row;
    Capture(window, pageShots[row]);
  }
  HWND buttons = design->GetPage(0)->GetHwnd();
  HWND panels = design->GetPage(1)->GetHwnd();
  HWND caption = design->GetPage(2)->GetHwnd();
  HWND tooltip = design->GetPage(3)->GetHwnd();

  // Button size: typed, then the up-down's click (two scroll notifications) rebuilds once.
  auto before = Capture(view, "design-preview-start.png");
  const int tealBefore = Count(*before, kTeal);
  SetDlgItemTextA(buttons, IDC_BTN_ROOTSIZE, "47");
  const int rebuilds = preview->GetRebuildCount();
  HWND spin = GetDlgItem(buttons, IDC_BTN_ROOTSPIN);
  SendMessageA(spin, UDM_SETPOS, 0, 47);
  SendMessageA(buttons, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 47),
               reinterpret_cast<LPARAM>(spin));
  SendMessageA(buttons, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 47), reinterpret_cast<LPARAM>(spin));
  EXPECT_EQ(rebuilds + 1, preview->GetRebuildCount());
  EXPECT_EQ(47, design->GetParm()->GetParmInt(IDS_SROOTSIZE));
  auto larger = Capture(view, "design-preview-size.png");
  EXPECT_LT(Count(*larger, kTeal), tealBefore - 3 * (47 - 34) * 10) << "larger sample buttons";

  // Button colour through the colour chooser: the squares take it, the frame colours follow.
  const COLORREF buttonColour = RGB(200, 30, 40);
  EXPECT_EQ(0, Count(*larger, buttonColour));
  ASSERT_TRUE(WithDialog([&] { Click(buttons, IDC_BTN_COLOR); },
                         [&](HWND dialog) { PickColour(dialog, buttonColour); }));
  EXPECT_EQ(static_cast<int>(buttonColour), design->GetParm()->GetParmInt(IDS_SCOLORCHG1));
  EXPECT_NE(liveBefore->GetParmInt(IDS_SBUTTONEDGE1),
            design->GetParm()->GetParmInt(IDS_SBUTTONEDGE1));
  auto coloured = Capture(view, "design-preview-colour.png");
  EXPECT_GT(Count(*coloured, buttonColour), 3 * 100);

  // Each colour sample of the four pages is painted with the colour of its own setting.
  const struct {
    HWND page;
    int sample;
    int setting;
  } samples[] = {{buttons, IDC_BTN_SAMPLE, IDS_SCOLORCHG1},
                 {panels, IDC_PNL_SAMPLE, IDS_SPANELCOLOR},
                 {panels, IDC_PNL_KEYSAMPLE, IDS_SCOLORKEY},
                 {caption, IDC_CAP_SAMPLE, IDS_SCAPTIONCOLOR},
                 {tooltip, IDC_TIP_SAMPLE, IDS_STOOLTIPCOLOR}};
  for (const auto& sample : samples) {
    HWND control = GetDlgItem(sample.page, sample.sample);
    HDC dc = GetDC(control);
    const HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(sample.page, WM_CTLCOLORSTATIC,
                                                               reinterpret_cast<WPARAM>(dc),
                                                               reinterpret_cast<LPARAM>(control)));
    ReleaseDC(control, dc);
    LOGBRUSH info = {};
    ASSERT_EQ(static_cast<int>(sizeof info), GetObjectA(brush, sizeof info, &info))
        << "sample " << sample.sample;
    EXPECT_EQ(static_cast<COLORREF>(design->GetParm()->GetParmInt(sample.setting)), info.lbColor)
        << "sample " << sample.sample;
  }

  // A path typed into a bitmap edit counts once the edit loses the focus.
  const std::string captionBitmap = design->GetParm()->GetParmString(IDS_SCAPTIONBITMAP);
  HWND captionEdit = GetDlgItem(caption, IDC_CAP_BITMAP);
  for (const std::string& typed : {std::string("typed.bmp"), captionBitmap}) {
    SetWindowTextA(captionEdit, typed.c_str());
    SendMessageA(caption, WM_COMMAND, MAKEWPARAM(IDC_CAP_BITMAP, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(captionEdit));
    EXPECT_EQ(typed, design->GetParm()->GetParmString(IDS_SCAPTIONBITMAP));
  }

  // Frame style "ボタン枠無し": the button frames go.
  Click(buttons, IDC_BTN_EDGE_NONE);
  EXPECT_EQ(2, design->GetParm()->GetParmInt(IDS_SBUTTONEDGETYPE));
  auto frameless = Capture(view, "design-preview-frame.png");
  EXPECT_GT(Differences(*coloured, *frameless, {0, 0, coloured->Width(), coloured->Height()}), 50);
  EXPECT_GT(Count(*frameless, buttonColour), Count(*coloured, buttonColour));

  // Caption plug-in through the plug-in chooser: the clock draws the preview's caption strip.
  const RECT strip = {16, 20, 15 + 47 + 4, 20 + 12};
  ASSERT_TRUE(WithDialog([&] { Click(caption, IDC_CAP_PLUGINADD); },
                         [&](HWND dialog) {
                           SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PLUGINADD, BN_CLICKED),
                                        0);
                         }));
  char plugin[64] = "";
  GetDlgItemTextA(caption, IDC_CAP_PLUGIN, plugin, sizeof plugin);
  EXPECT_STREQ("Titlechime", plugin);
  EXPECT_NE(nullptr, preview->GetCaptionInstance());
  auto clock = Capture(view, "design-preview-caption.png");
  EXPECT_GT(Differences(*frameless, *clock, strip), 5);

  // Panel bitmap through the file chooser; a file the loader refuses is said so.
  const COLORREF bitmapColour = RGB(10, 250, 10);
  const std::string bitmapPath = FolderFile("green.bmp");
  const std::string brokenPath = FolderFile("broken.bmp");
  ASSERT_TRUE(WriteFileBytes(bitmapPath, BitmapFile(bitmapColour)));
  ASSERT_TRUE(WriteFileBytes(brokenPath, "not a bitmap"));
  std::string chooserTitle;
  ASSERT_TRUE(WithDialog([&] { Click(panels, IDC_PNL_BROWSE); },
                         [&](HWND dialog) { PickFile(dialog, bitmapPath); }, &chooserTitle));
  EXPECT_EQ("ファイルを開く", chooserTitle);
  EXPECT_EQ(bitmapPath, design->GetParm()->GetParmString(IDS_SPANELBITMAP));
  EXPECT_FALSE(preview->PanelBitmapRefused());
  auto pictured = Capture(view, "design-preview-bitmap.png");
  EXPECT_GT(Count(*pictured, bitmapColour), 100);

  // A picture whose name the code page cannot hold is kept by a name that opens it, not by the
  // look-alike that names the picture beside it.
  const COLORREF outsideColour = RGB(250, 10, 250);
  const std::wstring outsidePath = Wide(FolderFile("")) + L"Zo\u00EB.bmp";
  ASSERT_TRUE(WriteFileBytes(outsidePath, BitmapFile(outsideColour)));
  ASSERT_TRUE(WriteFileBytes(FolderFile("Zoe.bmp"), BitmapFile(RGB(10, 10, 250))));
  ASSERT_TRUE(WithDialog([&] { Click(panels, IDC_PNL_BROWSE); },
                         [&](HWND dialog) { PickFile(dialog, outsidePath); }));
  const std::string kept = design->GetParm()->GetParmString(IDS_SPANELBITMAP);
  EXPECT_TRUE(BitmapFile(outsideColour) == ReadFileBytes(kept)) << kept;
  EXPECT_FALSE(preview->PanelBitmapRefused());
  EXPECT_GT(Count(*Capture(view, "design-preview-bitmap-outside-codepage.png"), outsideColour),
            100);

  // A picture in a folder of Japanese characters, 170 characters in all (320 bytes): chosen,
  // kept and shown whole. (Wine's file chooser itself fails on a typed name longer than
  // MAX_PATH, so longer ones are tested where they come from the settings file.)
  const COLORREF deepColour = RGB(200, 110, 10);
  LongProgramFolder deep(170 - 6, LongProgramFolder::Letters::kJapanese);
  ASSERT_TRUE(deep.Ready());
  ASSERT_TRUE(deep.Write(L"d.bmp", BitmapFile(deepColour)));
  ASSERT_TRUE(WithDialog([&] { Click(panels, IDC_PNL_BROWSE); },
                         [&](HWND dialog) { PickFile(dialog, deep.Path(L"d.bmp")); }));
  const std::string chosen = design->GetParm()->GetParmString(IDS_SPANELBITMAP);
  EXPECT_GT(chosen.size(), 259u);
  EXPECT_TRUE(Wide(chosen) == deep.Path(L"d.bmp")) << chosen;
  EXPECT_FALSE(preview->PanelBitmapRefused());
  EXPECT_GT(Count(*Capture(view, "design-preview-bitmap-long-path.png"), deepColour), 100);

  std::string boxTitle;  // the box is told by its title from the file chooser
  ASSERT_TRUE(WithDialog(
      [&] {
        ASSERT_TRUE(WithDialog([&] { Click(panels, IDC_PNL_BROWSE); },
                               [&](HWND dialog) { PickFile(dialog, brokenPath); }));
      },
      [&](HWND box) { PressOk(box); }, &boxTitle, "Tavrin デザイン設定"));
  EXPECT_TRUE(preview->PanelBitmapRefused());
  EXPECT_EQ(0, Count(*Capture(view), bitmapColour)) << "the refused file paints with colours";
  // Back to the good picture for Update.
  SetDlgItemTextA(panels, IDC_PNL_BITMAP, bitmapPath.c_str());

  // Tool-tip font: a face from the chooser's own list other than the current one.
  const std::string oldFace = design->GetParm()->GetParmString(IDS_STOOLTIPFONT);
  std::string newFace;
  ASSERT_TRUE(WithDialog([&] { Click(tooltip, IDC_TIP_FONTCHANGE); },
                         [&](HWND dialog) {
                           HWND faces = GetDlgItem(dialog, 1136);
                           const int count =
                               static_cast<int>(SendMessageA(faces, CB_GETCOUNT, 0, 0));
                           for (int i = 0; i < count && newFace.empty(); ++i) {
                             char face[LF_FACESIZE + 1] = "";
                             SendMessageA(faces, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(face));
                             if (face[0] && face[0] != '@' && oldFace != face) {
                               newFace = face;
                               SendMessageA(faces, CB_SETCURSEL, i, 0);
                               SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1136, CBN_SELCHANGE),
                                            reinterpret_cast<LPARAM>(faces));
                             }
                           }
                           PressOk(dialog);
                         }));
  ASSERT_FALSE(newFace.empty());
  EXPECT_EQ(newFace, design->GetParm()->GetParmString(IDS_STOOLTIPFONT));
  auto tipped = Capture(view, "design-preview-font.png");
  EXPECT_GT(Differences(*pictured, *tipped, {110, 160, tipped->Width(), tipped->Height()}), 5);

  // The live settings and panels are untouched until Update.
  EXPECT_EQ(liveBefore->GetParmInt(IDS_SROOTSIZE), g_App->GetParm()->GetParmInt(IDS_SROOTSIZE));
  EXPECT_TRUE(SameRect(rootBefore, WindowRect(Root()->GetHwnd())));

  // Meanwhile the name counter moves on elsewhere; Update keeps it.
  g_App->GetParm()->SetParmInt(IDS_SSEQUENCENO, 4242);
  Click(window, IDC_SETING_UPDATE);
  PumpMessages(300);
  EXPECT_EQ(nullptr, OnlyWindow(CSetingWnd::kClassName));
  EXPECT_FALSE(MenuGrayed(IDM_DESIGNSETTING));
  CParm* live = g_App->GetParm();
  EXPECT_EQ(47, live->GetParmInt(IDS_SROOTSIZE));
  EXPECT_EQ(static_cast<int>(buttonColour), live->GetParmInt(IDS_SCOLORCHG1));
  EXPECT_EQ(2, live->GetParmInt(IDS_SBUTTONEDGETYPE));
  EXPECT_EQ("Titlechime", live->GetParmString(IDS_SCAPTIONPLUGIN));
  EXPECT_EQ(bitmapPath, live->GetParmString(IDS_SPANELBITMAP));
  EXPECT_EQ(newFace, live->GetParmString(IDS_STOOLTIPFONT));
  EXPECT_EQ(4242, live->GetParmInt(IDS_SSEQUENCENO));
  const RECT rootAfter = WindowRect(Root()->GetHwnd());
  EXPECT_EQ(rootBefore.right - rootBefore.left + (47 - 34), rootAfter.right - rootAfter.left)
      << "the live root panel was rebuilt with the new size";
  SaveScreenshot("design-after-update.png");

  // Cancel and Alt+F4 change nothing, and both let the window open again.
  std::unique_ptr<CParm> updated(live->Clone());
  for (bool altF4 : {false, true}) {
    SCOPED_TRACE(altF4 ? "Alt+F4" : "Cancel");
    SendMessageA(top, WM_COMMAND, IDM_DESIGNSETTING, 0);
    HWND again = OnlyWindow(CSetingWnd::kClassName);
    ASSERT_NE(nullptr, again);
    CSetingWnd* object = ObjectOf<CSetingWnd>(again);
    HWND page = object->GetPage(0)->GetHwnd();
    SetDlgItemTextA(page, IDC_BTN_ROOTSIZE, "20");
    Click(page, IDC_BTN_FLAT);
    if (altF4) {
      SetWindowPos(again, HWND_TOPMOST, 380, 260, 0, 0, SWP_NOSIZE);
      EXPECT_TRUE(AltF4(again, {50, 320}));
    } else {
      Click(again, IDC_SETING_CANCEL);
    }
    PumpMessages(200);
    EXPECT_FALSE(IsWindow(again));
    EXPECT_FALSE(MenuGrayed(IDM_DESIGNSETTING));
    EXPECT_EQ(47, g_App->GetParm()->GetParmInt(IDS_SROOTSIZE));
    EXPECT_EQ(updated->GetParmInt(IDS_SFLATBUTTON), g_App->GetParm()->GetParmInt(IDS_SFLATBUTTON));
    EXPECT_TRUE(SameRect(rootAfter, WindowRect(Root()->GetHwnd())));
  }
}

TEST_F(InLauncher, DISABLED_PreviewCaptionInstance) {
  SendMessageA(g_TopWnd->GetHwnd(), WM_COMMAND, IDM_DESIGNSETTING, 0);
  HWND window = OnlyWindow(CSetingWnd::kClassName);
  ASSERT_NE(nullptr, window);
  CSetingWnd* design = ObjectOf<CSetingWnd>(window);
  ASSERT_NE(nullptr, design);
  CSampleView* preview = design->GetPreview();
  CParm* copy = design->GetParm();
  const std::string log = FolderFile("TestPlugin.log");
  auto count = [&](const char* call) {
    return testplugin::CountCalls(testplugin::ReadLog(log), call, "TestCaption");
  };
  copy->SetParmString(IDS_SCAPTIONPLUGIN, "TestCaption");
  preview->Rebuild(copy);
  ASSERT_NE(nullptr, preview->GetCaptionInstance());
  ASSERT_EQ(1, count("Init"));

  // Each change is made to the copy and the preview rebuilt from it, as a page's change does.
  const struct {
    const char* what;
    int setting;
    int number;        // for a number setting
    const char* text;  // for the plug-in's name
    int made;          // TestCaption instances made by the rebuild
    int released;      // and released
  } changes[] = {
      {"caption colour", IDS_SCAPTIONCOLOR, RGB(1, 2, 3), nullptr, 0, 0},
      {"button colour", IDS_SCOLORCHG1, RGB(200, 30, 40), nullptr, 0, 0},
      {"panel colour", IDS_SPANELCOLOR, RGB(9, 9, 9), nullptr, 0, 0},
      {"tool-tip colour", IDS_STOOLTIPCOLOR, RGB(250, 250, 0), nullptr, 0, 0},
      {"caption size", IDS_SCAPTIONSIZE, 20, nullptr, 1, 1},
      {"root button size (cell width)", IDS_SROOTSIZE, 40, nullptr, 1, 1},
      {"side margin (cell width)", IDS_SPANELSPACEW, 5, nullptr, 1, 1},
      {"sub-panel button size", IDS_SOTHERSIZE, 25, nullptr, 0, 0},
      {"another plug-in", IDS_SCAPTIONPLUGIN, 0, "Titlechime", 0, 1},
      {"the plug-in again", IDS_SCAPTIONPLUGIN, 0, "TestCaption", 1, 0},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    const int made = count("Init");
    const int released = count("Release");
    if (change.text) {
      copy->SetParmString(change.setting, change.text);
    } else {
      copy->SetParmInt(change.setting, change.number);
    }
    preview->Rebuild(copy);
    EXPECT_NE(nullptr, preview->GetCaptionInstance());
    EXPECT_EQ(made + change.made, count("Init"));
    EXPECT_EQ(released + change.released, count("Release"));
  }
  Click(window, IDC_SETING_CANCEL);
  PumpMessages(200);
  EXPECT_EQ(nullptr, OnlyWindow(CSetingWnd::kClassName));
}

TEST_F(InLauncher, DISABLED_BehaviourWindow) {
  HWND top = g_TopWnd->GetHwnd();
  ASSERT_TRUE(g_TopWnd->IsTrayIconAdded());
  SendMessageA(top, WM_COMMAND, IDM_ENVSETTING, 0);
  HWND window = OnlyWindow(CEnvSetingWnd::kClassName);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ("Tavrin 動作設定", WindowText(window));
  EXPECT_TRUE(MenuGrayed(IDM_ENVSETTING));
  SendMessageA(top, WM_COMMAND, IDM_ENVSETTING, 0);
  EXPECT_EQ(1u, FindWindows(CEnvSetingWnd::kClassName, GetCurrentProcessId()).size());
  SetWindowPos(window, HWND_TOPMOST, 420, 260, 0, 0, SWP_NOSIZE);
  PumpMessages(200);
  ExpectShownAsItPaints(GetDlgItem(window, IDC_SETING_PAGELIST), "env-open-page-list.png");

  CEnvSetingWnd* env = ObjectOf<CEnvSetingWnd>(window);
  ASSERT_NE(nullptr, env);
  HWND all = env->GetPage(0)->GetHwnd();
  HWND mouse = env->GetPage(2)->GetHwnd();
  HWND keys = env->GetPage(3)->GetHwnd();
  const char* const shots[] = {"env-page-all.png", "env-page-subpanel.png", "env-page-mouse.png",
                               "env-page-keyboard.png"};
  for (int row = 3; row >= 0; --row) {
    ChoosePage(window, row);
    Capture(window, shots[row]);
  }

  // What the pages loaded from a hand-edited file: 1 second shows as 1, both idle actions show
  // the translucent entry, neither edge action shows "ランチャーの表示のみ" pressed.
  char seconds[16] = "";
  GetDlgItemTextA(all, IDC_ALL_IDLESECONDS, seconds, sizeof seconds);
  EXPECT_STREQ("1", seconds);
  EXPECT_EQ(2, SendDlgItemMessageA(all, IDC_ALL_IDLEMODE, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(mouse, IDC_MOUSE_SHOWONLY));
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(all, 5801)) << "tray icon";

  // Changes on three pages; the sub-panel page is never shown again and still saved.
  Click(all, 5802);  // always on top
  Click(all, 5801);  // no tray icon
  SetDlgItemTextA(all, IDC_ALL_IDLESECONDS, "75");
  Click(mouse, IDC_MOUSE_MOVEPANEL);
  Click(mouse, 1045);  // the top edge
  Click(keys, 1047);   // F1 swallowed
  g_App->GetParm()->SetParmInt(IDS_SSEQUENCENO, 77);
  EXPECT_EQ(0, g_App->GetParm()->GetParmInt(IDS_SMOUSETOP)) << "nothing live before Update";

  Click(window, IDC_SETING_UPDATE);
  PumpMessages(300);
  EXPECT_EQ(nullptr, OnlyWindow(CEnvSetingWnd::kClassName));
  EXPECT_FALSE(MenuGrayed(IDM_ENVSETTING));
  CParm* live = g_App->GetParm();
  const struct {
    int id;
    int value;
  } expected[] = {
      {IDS_STOPWINDOW, 1}, {IDS_STASKTRY, 0},     {IDS_SPANELCHGTIMER, 60}, {IDS_SCAPTIONONLY, 0},
      {IDS_SAUTOALPHA, 1}, {IDS_SMOVEPANEL, 1},   {IDS_SMOVECUR, 0},        {IDS_SMOUSETOP, 1},
      {IDS_SF1DIS, 1},     {IDS_SSEQUENCENO, 77},
  };
  for (const auto& e : expected) EXPECT_EQ(e.value, live->GetParmInt(e.id)) << "setting " << e.id;
  // Taking effect: the root panel is on top, the top edge is a zone. The tray icon is the one
  // thing that waits for the next start: it stays until exit.
  EXPECT_TRUE(g_TopWnd->IsTrayIconAdded());
  EXPECT_NE(0, GetWindowLongA(Root()->GetHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  bool zone = false;
  for (int slot = 0; slot < 8; ++slot) zone = zone || !IsRectEmpty(&g_TopWnd->GetHotEdge(slot));
  EXPECT_TRUE(zone);

  // Alt+F4 cancels: nothing changes, the item is enabled again.
  std::unique_ptr<CParm> updated(live->Clone());
  SendMessageA(top, WM_COMMAND, IDM_ENVSETTING, 0);
  HWND again = OnlyWindow(CEnvSetingWnd::kClassName);
  ASSERT_NE(nullptr, again);
  CEnvSetingWnd* second = ObjectOf<CEnvSetingWnd>(again);
  Click(second->GetPage(0)->GetHwnd(), 5801);
  Click(second->GetPage(3)->GetHwnd(), 1047);
  SetWindowPos(again, HWND_TOPMOST, 420, 260, 0, 0, SWP_NOSIZE);
  EXPECT_TRUE(AltF4(again, {50, 260}));
  EXPECT_FALSE(MenuGrayed(IDM_ENVSETTING));
  EXPECT_EQ(0, g_App->GetParm()->GetParmInt(IDS_STASKTRY));
  EXPECT_EQ(1, g_App->GetParm()->GetParmInt(IDS_SF1DIS));
  EXPECT_TRUE(g_TopWnd->IsTrayIconAdded());
}

}  // namespace
