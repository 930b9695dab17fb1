// The shared button pictures, from inside a running launcher: buttons of one program share one
// picture and every panel paints it; a rebuild after the icon file changed shows the new icon; a
// new button size gives pictures of that size; making and deleting the buttons of panels over and
// over, with the cache emptied as rebuilds empty it, keeps the launcher's memory flat and never
// frees a picture a button still draws.
//
// Each test copies this program into a fresh program folder and runs one child test there, where
// App::Init is the launcher's own start-up (see InLauncherChild.h).
#include <gtest/gtest.h>
#include <windows.h>

#include <psapi.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "App.h"
#include "ButtonBase.h"
#include "ButtonInitBlock.h"
#include "Canvas.h"
#include "CmdDir.h"
#include "CmdButton.h"
#include "CmdNode.h"
#include "DirButton.h"
#include "DirPanel.h"
#include "Harness.h"
#include "IconCache.h"
#include "InLauncherChild.h"
#include "LauncherInProcess.h"
#include "PanelTestSupport.h"
#include "Parm.h"
#include "ParmId.h"
#include "TopWnd.h"
#include "resource.h"

using namespace harness;
using namespace inlauncher;
using namespace paneltest;

namespace {

// A 32 x 32 icon file of one opaque colour.
std::string IconFileBytes(COLORREF color) {
  const int n = 32;
  std::string bytes;
  auto put16 = [&bytes](unsigned value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
  };
  auto put32 = [&](std::uint32_t value) {
    put16(value & 0xFFFF);
    put16(value >> 16);
  };
  const std::uint32_t imageSize = 40 + n * n * 4 + n * 4;
  put16(0);  // icon directory: reserved, type 1, one image
  put16(1);
  put16(1);
  bytes += static_cast<char>(n);  // the entry: 32 x 32, no palette, 1 plane, 32 bits
  bytes += static_cast<char>(n);
  bytes += '\0';
  bytes += '\0';
  put16(1);
  put16(32);
  put32(imageSize);
  put32(6 + 16);
  put32(40);  // the image: header with twice the height (colour rows, then the mask)
  put32(n);
  put32(2 * n);
  put16(1);
  put16(32);
  for (int i = 0; i < 6; ++i) put32(0);
  for (int i = 0; i < n * n; ++i) {
    bytes += static_cast<char>(GetBValue(color));
    bytes += static_cast<char>(GetGValue(color));
    bytes += static_cast<char>(GetRValue(color));
    bytes += static_cast<char>(0xFF);
  }
  bytes.append(static_cast<std::size_t>(n) * 4, '\0');  // mask: every pixel opaque
  return bytes;
}

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// ---- Parent side --------------------------------------------------------------------------------

void RunChild(const std::string& name, const std::vector<std::string>& options) {
  ProgramFolder folder;
  // Opaque panels: the pixels read back are the panel's own.
  std::vector<std::string> all = options;
  all.push_back("IDS_SAUTOALPHA=0");
  ASSERT_TRUE(WriteInLauncherFolder(folder, all));
  ASSERT_TRUE(folder.Write("mark.ico", IconFileBytes(kRed)));
  RunChildIn(folder, name);
}

TEST(IconCache, ButtonsOfOneProgramShareOnePictureAndEveryPanelPaintsIt) {
  RunChild("SharedPicture", PlainOptions());
}

TEST(IconCache, ARebuildAfterTheIconFileChangedShowsTheNewIcon) {
  RunChild("RebuildAfterIconChange", PlainOptions());
}

TEST(IconCache, ANewButtonSizeGivesPicturesOfThatSize) {
  RunChild("SizeChange",
           PlainOptions({"IDS_STRANSBITMAP=1", "IDS_STRANSBITMAP2=1", "IDS_SROOTSIZE=24"}));
}

TEST(IconCache, BuildingButtonsOverAndOverKeepsMemoryFlat) {
  RunChild("LongRun", PlainOptions());
}

// ---- Child side ---------------------------------------------------------------------------------

class InLauncher : public LauncherInProcess {
 protected:
  // The picture on the screen inside the frame of button `index` of `panel`.
  static bool CaptureIconArea(CDirPanel* panel, int index, Canvas* out) {
    const RECT square = panel->GetButton(index)->GetRect();
    POINT at = {square.left + 2, square.top + 2};
    ClientToScreen(panel->GetHwnd(), &at);
    return out->CaptureScreen(at.x, at.y);
  }

  static COLORREF IconCentre(CDirPanel* panel, int index) {
    const RECT square = panel->GetButton(index)->GetRect();
    POINT at = {(square.left + square.right) / 2, (square.top + square.bottom) / 2};
    ClientToScreen(panel->GetHwnd(), &at);
    return ScreenPixel(at.x, at.y);
  }

  static void Rebuild() {
    g_App->SetRoot(nullptr);
    PumpMessages(200);
  }

  static std::size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
  }

  static bool IconAlive(HICON icon) {
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info)) return false;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return true;
  }
};

// The red icon file as the icon of root button `index` and of button `subIndex` of sub-panel 1.
void UseMarkIcon(int index, int subIndex = -1) {
  const std::string icon = FolderFile("mark.ico");
  g_App->GetRoot()->GetCNode(index)->SetParmString(PARM_ICONFILE, icon.c_str());
  if (subIndex < 0) return;
  cmdlib::CCmdNode* sub = g_App->GetRoot()->GetCNode(1);
  static_cast<cmdlib::CCmdDir*>(sub)->GetCNode(subIndex)->SetParmString(PARM_ICONFILE,
                                                                        icon.c_str());
}

TEST_F(InLauncher, DISABLED_SharedPicture) {
  UseMarkIcon(0, 2);
  Rebuild();
  CDirPanel* root = Root();
  SendMessageA(root->GetHwnd(), WM_NEWPANEL, 0, 1);
  CDirPanel* sub = root->GetSubPanel(1);
  ASSERT_NE(nullptr, sub);
  PumpMessages(300);

  // Root button 0 and the sub-panel's button 2 show the icon file, its buttons 0 and 1 run the
  // recording program: one picture each.
  baselib::CButtonBase* marked = root->GetButton(0);
  ASSERT_NE(nullptr, marked->GetIcon());
  EXPECT_EQ(marked->GetPicture().get(), sub->GetButton(2)->GetPicture().get());
  EXPECT_EQ(sub->GetButton(0)->GetPicture().get(), sub->GetButton(1)->GetPicture().get());
  EXPECT_NE(marked->GetPicture().get(), sub->GetButton(0)->GetPicture().get());
  // Seven command and panel buttons, four pictures: the icon file's, the recording program's,
  // the panel icon of the four panel buttons, and the program's own command icon for the missing
  // file, which is the shared resource icon itself.
  EXPECT_EQ(4u, g_TopWnd->GetIconCache().LiveCount());
  const HICON fallback = static_cast<HICON>(LoadImageA(
      GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_CMDBUTTON), IMAGE_ICON, 32, 32, LR_SHARED));
  EXPECT_EQ(fallback, root->GetButton(4)->GetIcon());

  // Both panels paint the shared icon, square for square, as the icon itself draws.
  const int side = 34;
  const COLORREF face = static_cast<COLORREF>(g_App->GetParm()->GetParmInt(IDS_SCOLORCHG1));
  Canvas expected(side, side, face);
  DrawIconEx(expected.Dc(), 0, 0, marked->GetIcon(), side, side, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(kRed, expected.Pixel(side / 2, side / 2));
  Canvas onRoot(side, side);
  Canvas onSub(side, side);
  ASSERT_TRUE(CaptureIconArea(root, 0, &onRoot));
  ASSERT_TRUE(CaptureIconArea(sub, 2, &onSub));
  int differing = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      if (onRoot.Pixel(x, y) != expected.Pixel(x, y)) ++differing;
      if (onSub.Pixel(x, y) != expected.Pixel(x, y)) ++differing;
    }
  }
  EXPECT_EQ(0, differing);
  EXPECT_TRUE(SaveScreenshot("panels_shared_icons.png"));
}

TEST_F(InLauncher, DISABLED_RebuildAfterIconChange) {
  // Two command buttons and a panel button take their icon from the file.
  UseMarkIcon(0);
  UseMarkIcon(1);
  UseMarkIcon(4);
  Rebuild();
  for (int index : {0, 1, 4}) EXPECT_EQ(kRed, IconCentre(Root(), index)) << "button " << index;
  EXPECT_EQ(Root()->GetButton(0)->GetPicture().get(), Root()->GetButton(4)->GetPicture().get());

  ASSERT_TRUE(WriteFileBytes(FolderFile("mark.ico"), IconFileBytes(kGreen)));
  Rebuild();
  for (int index : {0, 1, 4}) EXPECT_EQ(kGreen, IconCentre(Root(), index)) << "button " << index;
  EXPECT_TRUE(SaveScreenshot("panels_icon_changed.png"));
}

TEST_F(InLauncher, DISABLED_SizeChange) {
  UseMarkIcon(0, 0);
  Rebuild();
  // Root squares of 28: the icons are smoothed down to 24; sub-panel squares of 38 are not, so
  // the same icon file gives the sub-panel a picture of its own.
  for (int index : {0, 4}) {
    const CTransIconToBmp* small = Root()->GetButton(index)->GetSmoothed();
    ASSERT_NE(nullptr, small) << "button " << index;
    EXPECT_EQ(24, small->GetWidth());
  }
  SendMessageA(Root()->GetHwnd(), WM_NEWPANEL, 0, 1);
  ASSERT_NE(nullptr, Root()->GetSubPanel(1));
  baselib::CButtonBase* onSub = Root()->GetSubPanel(1)->GetButton(0);
  EXPECT_EQ(nullptr, onSub->GetSmoothed());
  EXPECT_NE(Root()->GetButton(0)->GetPicture().get(), onSub->GetPicture().get());

  // The design window's update: a clone with squares of 44, handed over, then the rebuild.
  CParm* changed = g_App->GetParm()->Clone();
  changed->SetParmInt(IDS_SROOTSIZE, 40);
  g_App->SetParm(changed);
  delete changed;
  Rebuild();
  for (int index : {0, 4}) {
    const CTransIconToBmp* large = Root()->GetButton(index)->GetSmoothed();
    ASSERT_NE(nullptr, large) << "button " << index;
    EXPECT_EQ(40, large->GetWidth());
    EXPECT_EQ(40, large->GetHeight());
  }
  EXPECT_EQ(nullptr, Root()->GetButton(1)->GetSmoothed()) << "the panel icon is never smoothed";
  EXPECT_EQ(kRed, IconCentre(Root(), 0));
  EXPECT_TRUE(SaveScreenshot("panels_icon_size_changed.png"));
}

TEST_F(InLauncher, DISABLED_LongRun) {
  // One round: the buttons of the three sub-panels of the root panel made as their panels make
  // them and deleted again, and every few rounds the cache emptied as a rebuild empties it. (The
  // panel windows themselves are left out: under Wine each window made and destroyed costs memory
  // of its own, which would hide what the buttons do.)
  cmdlib::CCmdDir* tree = g_App->GetRoot();
  ButtonInitBlock block;
  block.owner = Root()->GetHwnd();
  block.size = 38;
  int count = 0;
  auto round = [&] {
    std::vector<baselib::CButtonBase*> buttons;
    for (int index : {1, 2, 3}) {
      auto* node = static_cast<cmdlib::CCmdDir*>(tree->GetCNode(index));
      for (int i = 0; i < node->Size(); ++i) {
        cmdlib::CCmdNode* child = node->GetCNode(i);
        block.index = i;
        if (child->GetType() == CMDTYPE_DIR) {
          buttons.push_back(new CDirButton(child, block));
        } else {
          buttons.push_back(new CCmdButton(child, block));
        }
      }
    }
    for (baselib::CButtonBase* button : buttons) delete button;
    if (++count % 10 == 0) g_TopWnd->GetIconCache().Forget();
  };
  for (int i = 0; i < 20; ++i) round();
  PumpMessages(300);
  const std::size_t before = PrivateBytes();
  const std::size_t pictures = g_TopWnd->GetIconCache().LiveCount();
  for (int i = 0; i < 300; ++i) {
    round();
    ASSERT_EQ(pictures, g_TopWnd->GetIconCache().LiveCount()) << "round " << i;
  }
  PumpMessages(300);
  const std::size_t after = PrivateBytes();
  // Leaking the pictures of one round would be some 20 KB (icons and their bitmaps for ten
  // buttons), so 300 rounds would grow by megabytes.
  EXPECT_LT(after, before + 1024 * 1024) << before << " -> " << after;
  g_App->SetRoot(nullptr);

  // Every button of the panels built last draws a live icon.
  SendMessageA(Root()->GetHwnd(), WM_NEWPANEL, 0, 1);
  std::set<HICON> icons;
  for (CDirPanel* panel : {Root(), Root()->GetSubPanel(1)}) {
    ASSERT_NE(nullptr, panel);
    for (int i = 0; i < panel->GetButtonCount(); ++i) {
      EXPECT_TRUE(IconAlive(panel->GetButton(i)->GetIcon())) << "button " << i;
      icons.insert(panel->GetButton(i)->GetIcon());
    }
  }
  EXPECT_EQ(3u, icons.size());
}

}  // namespace
