// The design and behaviour windows on Tavrin.exe as a user reaches them: opened from the tray
// menu, a change made in each, Update rebuilding the live panels, and the settings file written
// at exit holding the changes; texts typed with blanks at their ends kept as typed, and one the
// settings file cannot carry refused with a box.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "PanelTestSupport.h"
#include "SetingWndRes.h"

using namespace harness;
using namespace paneltest;

namespace {

const int kRootSizeEdit = IDC_BTN_ROOTSIZE;
const int kRootSizeSpin = IDC_BTN_ROOTSPIN;
const int kTrayCheck = 5801;
const int kUpdate = IDC_SETING_UPDATE;

// The child dialog (a page) of `window` that holds control `id`.
HWND PageWith(HWND window, int id) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassName(child) == "#32770" && GetDlgItem(child, id)) return child;
  }
  return nullptr;
}

// Opens the tray menu and chooses its item `index` (0 "ボタン設定", 1 "デザイン設定", 2 "動作設定")
// with the keyboard; answers the window of class `className` that it opened.
HWND OpenFromTrayMenu(LauncherRun& run, int index, const char* className, const char* shot) {
  const UINT trayMessage = RegisterWindowMessageA("TvBarDlgMessage");
  PostMessageA(run.Top(), trayMessage, 0, WM_RBUTTONDOWN);
  HWND menu = WaitForWindow("#32768", run.ProcessId(), 5000);
  if (!menu || !WaitUntil([&] { return IsWindowVisible(menu) != FALSE; }, 2000)) return nullptr;
  PumpMessages(200);
  for (int i = 0; i <= index; ++i) PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  PumpMessages(200);
  SaveScreenshot(shot);
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  HWND window = WaitForWindow(className, run.ProcessId(), 10000);
  if (window) WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 5000);
  return window;
}

HWND VisibleRootPanel(LauncherRun& run) {
  HWND root = nullptr;
  WaitUntil(
      [&] {
        for (HWND panel : run.PanelsOwnedBy(run.Top())) {
          if (IsWindowVisible(panel)) root = panel;
        }
        return root != nullptr;
      },
      5000);
  return root;
}

TEST(SettingsEndToEnd, BothWindowsOpenFromTheTrayMenuAndUpdateReachesPanelsAndSettingsFile) {
  LauncherRun run;
  std::string why;
  ASSERT_TRUE(run.StartSample({"IDS_SBUTTONDISP=0", "IDS_SPOINTOPEN=0", "IDS_STASKTRY=1"}, &why))
      << why;
  const RECT rootBefore = WindowRect(run.Root());

  // Design window: a root button size of 48 instead of 34.
  HWND design = OpenFromTrayMenu(run, 1, "TavrinSeting", "e2e-tray-menu-design.png");
  ASSERT_NE(nullptr, design);
  EXPECT_EQ("Tavrin デザイン設定", WindowText(design));
  SaveScreenshot("e2e-design-window.png");
  HWND buttons = PageWith(design, kRootSizeEdit);
  ASSERT_NE(nullptr, buttons);
  SendMessageA(GetDlgItem(buttons, kRootSizeEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("48"));
  SendMessageA(buttons, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 48),
               reinterpret_cast<LPARAM>(GetDlgItem(buttons, kRootSizeSpin)));
  SendMessageA(GetDlgItem(design, kUpdate), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitForNoWindow("TavrinSeting", run.ProcessId(), 5000));
  HWND root = VisibleRootPanel(run);
  ASSERT_NE(nullptr, root);
  EXPECT_EQ(rootBefore.right - rootBefore.left + (48 - 34),
            WindowRect(root).right - WindowRect(root).left);

  // Behaviour window: no tray icon.
  HWND env = OpenFromTrayMenu(run, 2, "TavrinEnv", "e2e-tray-menu-env.png");
  ASSERT_NE(nullptr, env);
  EXPECT_EQ("Tavrin 動作設定", WindowText(env));
  SaveScreenshot("e2e-env-window.png");
  HWND all = PageWith(env, kTrayCheck);
  ASSERT_NE(nullptr, all);
  EXPECT_EQ(BST_CHECKED, SendMessageA(GetDlgItem(all, kTrayCheck), BM_GETCHECK, 0, 0));
  SendMessageA(GetDlgItem(all, kTrayCheck), BM_CLICK, 0, 0);
  SendMessageA(GetDlgItem(env, kUpdate), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitForNoWindow("TavrinEnv", run.ProcessId(), 5000));

  ASSERT_TRUE(run.Exit());
  const std::string settings = run.Folder().Read("Tavrin.INI");
  EXPECT_NE(std::string::npos, settings.find("IDS_SROOTSIZE=48\r\n")) << settings;
  EXPECT_NE(std::string::npos, settings.find("IDS_STASKTRY=0\r\n")) << settings;
}

// The caption page's plug-in name typed with blanks at both ends reaches the settings file so
// that the reader gives it back as typed; a caption picture of 33,000 characters, more than one
// write of the file carries, is refused with a box where it was typed, and the edit shows the
// setting again.
TEST(SettingsEndToEnd, TypedTextsAreKeptAsTypedOrRefusedWithABox) {
  LauncherRun run;
  std::string why;
  ASSERT_TRUE(run.StartSample({"IDS_SBUTTONDISP=0", "IDS_SPOINTOPEN=0", "IDS_STASKTRY=1",
                               "IDS_SCAPTIONBITMAP=C:\\before.bmp"},
                              &why))
      << why;
  HWND design = OpenFromTrayMenu(run, 1, "TavrinSeting", "e2e-tray-menu-design-texts.png");
  ASSERT_NE(nullptr, design);
  HWND caption = PageWith(design, IDC_CAP_PLUGIN);
  ASSERT_NE(nullptr, caption);
  HWND plugin = GetDlgItem(caption, IDC_CAP_PLUGIN);
  HWND picture = GetDlgItem(caption, IDC_CAP_BITMAP);
  EXPECT_EQ("C:\\before.bmp", ControlText(picture));
  const std::string tooLong = "C:\\" + std::string(33000, 'p') + ".bmp";
  SendMessageA(plugin, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("  Quoted Plug "));
  SendMessageA(picture, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(tooLong.c_str()));
  // Leaving the picture's edit saves the page (the box is modal: posted, not sent).
  PostMessageA(caption, WM_COMMAND, MAKEWPARAM(IDC_CAP_BITMAP, EN_KILLFOCUS),
               reinterpret_cast<LPARAM>(picture));
  HWND box = WaitForWindow("#32770", run.ProcessId(), 10000, "SetingWndPages");
  ASSERT_NE(nullptr, box);
  std::string text;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassName(child) == "Static") text += ControlText(child);
  }
  EXPECT_NE(std::string::npos, text.find("設定ファイルに書けないため、元の値に戻しました。"))
      << text;
  EXPECT_NE(std::string::npos, text.find("32766文字まで")) << text;
  PumpMessages(300);
  SaveScreenshot("e2e-design-text-refused.png", box);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000));
  EXPECT_EQ("C:\\before.bmp", ControlText(picture));

  SendMessageA(GetDlgItem(design, kUpdate), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitForNoWindow("TavrinSeting", run.ProcessId(), 5000));
  ASSERT_TRUE(run.Exit());
  const std::string file = run.Folder().File("Tavrin.INI");
  const std::string settings = run.Folder().Read("Tavrin.INI");
  EXPECT_NE(std::string::npos, settings.find("\r\nIDS_SCAPTIONPLUGIN=\"  Quoted Plug \"\r\n"))
      << settings;
  EXPECT_NE(std::string::npos, settings.find("\r\nIDS_SCAPTIONBITMAP=C:\\before.bmp\r\n"));
  char read[64] = "";
  GetPrivateProfileStringA("OPTION", "IDS_SCAPTIONPLUGIN", "<missing>", read, sizeof read,
                           file.c_str());
  EXPECT_EQ("  Quoted Plug ", std::string(read));
}

}  // namespace
