// Tests of the top window and of the deferred rebuild, driven from inside the launcher.
//
// Each test copies this program into a fresh program folder (beside the hook library, a data
// file and a settings file) and runs one child test there: in that copy App::Init is the
// launcher's own start-up, and the menu, the panels and the application object can be looked at
// directly. The child tests are disabled in a normal run; the parent runs them one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App.h"
#include "Archive.h"
#include "CBmpFile.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "DirPanel.h"
#include "Harness.h"
#include "InLauncherChild.h"
#include "LauncherInProcess.h"
#include "LauncherTestSupport.h"
#include "Parm.h"
#include "PelldeckH.h"
#include "ParmId.h"
#include "TopWnd.h"
#include "resource.h"

using namespace harness;
using namespace inlauncher;
using namespace launchertest;

namespace {

// ---- Parent side ------------------------------------------------------------------------------

// Runs the child test `name` in a new program folder; the settings file gets `ini`, and
// `prepare` may add to the folder first.
void RunChild(const std::string& name, const std::string& ini = std::string(),
              void (*prepare)(const ProgramFolder&, std::string& ini) = nullptr) {
  ProgramFolder folder;
  ASSERT_TRUE(folder.CopyTestProgram("PelldeckH.dll"));
  ASSERT_TRUE(folder.Write("Pelldeck.dat", SampleDataFile()));
  std::string settings = ini;
  if (prepare) prepare(folder, settings);
  if (!settings.empty()) {
    ASSERT_TRUE(folder.Write("Tavrin.INI", settings));
  }
  RunChildIn(folder, name, 60000);
}

// A 2 x 2 picture, 24 bits, bottom-up.
std::string TinyBitmap() {
  std::string file;
  auto put16 = [&](unsigned v) {
    file += static_cast<char>(v & 0xFF);
    file += static_cast<char>(v >> 8);
  };
  auto put32 = [&](unsigned v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  file += "BM";
  put32(14 + 40 + 16);
  put32(0);
  put32(14 + 40);
  put32(40);
  put32(2);
  put32(2);
  put16(1);
  put16(24);
  put32(0);
  put32(16);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  file += std::string(16, '\x40');  // two rows of 6 bytes, padded to 8
  return file;
}

void AddBitmaps(const ProgramFolder& folder, std::string& ini) {
  folder.Write("panel.bmp", TinyBitmap());
  ini = "[OPTION]\r\nIDS_SPANELBITMAP=" + folder.File("panel.bmp") +
        "\r\nIDS_SCAPTIONBITMAP=" + folder.File("missing.bmp") + "\r\n";
}

// A command, then a standalone panel at (600, 120) holding a command and a standalone panel at
// (700, 300) with one command.
void WriteStandalonePanels(const ProgramFolder& folder, std::string&) {
  cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
  root.PushCNode(new cmdlib::CCmdElem("cmd", "C:\\windows\\notepad.exe", "", "", "", "0", ""));
  auto* outer = new cmdlib::CCmdDir("独立", "Down", "0", "", "600", "120", "Standalone");
  outer->PushCNode(new cmdlib::CCmdElem("一", "C:\\windows\\notepad.exe", "", "", "", "0", ""));
  auto* inner = new cmdlib::CCmdDir("孫独立", "Down", "0", "", "700", "300", "Standalone");
  inner->PushCNode(new cmdlib::CCmdElem("二", "C:\\windows\\notepad.exe", "", "", "", "0", ""));
  outer->PushCNode(inner);
  root.PushCNode(outer);
  folder.Write("Pelldeck.dat", CArchive().FormatTree(&root));
}

TEST(TopWindow, TrayMenuHoldsTheItemsInOrder) {
  RunChild("TrayMenu");
}
TEST(TopWindow, PanelMenuOffersTheLinkItemForSubPanelsOnly) {
  RunChild("PanelMenu");
}
TEST(TopWindow, RebuildWaitsForARunningCall) {
  RunChild("DeferredRebuild");
}
TEST(TopWindow, ExitWaitsForARunningCall) {
  RunChild("DeferredExit");
}
TEST(TopWindow, EndSessionThenDestroyShutsDownOnce) {
  RunChild("EndSessionThenDestroy");
}
TEST(TopWindow, EndSessionDuringACallSavesAndLeavesTheWindows) {
  RunChild("EndSessionInCall", "", &WriteStandalonePanels);
}
TEST(TopWindow, TimerAndMenuTolerateAMissingRootPanel) {
  RunChild("NoRootPanel");
}
TEST(TopWindow, BitmapsFollowTheSettings) {
  RunChild("Bitmaps", "", &AddBitmaps);
}
TEST(TopWindow, RootPanelStoredOffEveryMonitorStartsOnOne) {
  // Without snapping to the screen edges, which would pull a partly visible panel in.
  RunChild("OffScreen", "[OPTION]\r\nIDS_SAJST=0\r\n");
}
TEST(TopWindow, F1IsSwallowedOnlyWhenSet) {
  RunChild("F1Answer", "[OPTION]\r\nIDS_SF1DIS=1\r\n");
}

// ---- Child side -------------------------------------------------------------------------------

// The launcher in this process; the pointer stays where it is.
class InLauncher : public LauncherInProcess {
 protected:
  InLauncher() : LauncherInProcess(Pointer::kLeft) {}

  // Serves messages until WM_QUIT arrives or the time is up; true when it arrived.
  static bool RunUntilQuit(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < timeoutMs) {
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return true;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      Sleep(10);
    }
    return false;
  }

  static std::string IniPath() { return FolderFile("Tavrin.INI"); }
  static std::string Ini(const char* section, const char* key) {
    return IniValue(IniPath(), section, key);
  }
};

// What the menu probe saw while a popup menu was open.
struct MenuItem {
  std::string text;  // "-" for a separator
  bool checked;
  bool grayed;
};
std::vector<MenuItem> g_seenMenu;
bool g_menuSeen = false;
std::string g_menuScreenshot;

// Runs inside the menu's own loop: reads the open menu through its window, then closes it.
void CALLBACK MenuProbe(HWND, UINT, UINT_PTR id, DWORD) {
  std::vector<HWND> menus = FindWindows("#32768", GetCurrentProcessId());
  for (HWND window : menus) {
    if (!IsWindowVisible(window)) continue;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    if (!menu) continue;
    g_seenMenu.clear();
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      char text[128] = "";
      GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
      const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
      g_seenMenu.push_back({(state & MF_SEPARATOR) ? std::string("-") : std::string(text),
                            (state & MF_CHECKED) != 0, (state & MF_GRAYED) != 0});
    }
    g_menuSeen = true;
    if (!g_menuScreenshot.empty()) SaveScreenshot(g_menuScreenshot);
    KillTimer(nullptr, id);
    EndMenu();
    return;
  }
}

// Opens the menu through `open` (which runs the menu loop) with the probe armed.
template <typename Open>
std::vector<MenuItem> ReadMenu(Open open, const char* screenshot = nullptr) {
  g_seenMenu.clear();
  g_menuSeen = false;
  g_menuScreenshot = screenshot ? screenshot : "";
  SetTimer(nullptr, 0, 300, MenuProbe);
  open();
  EXPECT_TRUE(g_menuSeen) << "no menu was open";
  return g_seenMenu;
}

std::vector<std::string> Texts(const std::vector<MenuItem>& items) {
  std::vector<std::string> texts;
  for (const MenuItem& item : items) texts.push_back(item.text);
  return texts;
}

const std::vector<std::string> kRootMenu = {
    "ボタン設定", "デザイン設定", "動作設定", "-",   "バージョン情報",
    "-",          "ヘルプ表示",   "-",        "終了"};

TEST_F(InLauncher, DISABLED_TrayMenu) {
  EXPECT_TRUE(TrayIconPresent(g_TopWnd->GetHwnd()));
  HWND top = g_TopWnd->GetHwnd();
  const UINT trayMessage = g_TopWnd->GetTrayMessage();
  ASSERT_EQ(RegisterWindowMessageA("TvBarDlgMessage"), trayMessage);
  const auto items =
      ReadMenu([&] { SendMessageA(top, trayMessage, 0, WM_RBUTTONDOWN); }, "topwnd-tray-menu.png");
  EXPECT_EQ(kRootMenu, Texts(items));
  for (const MenuItem& item : items) {
    if (item.text != "-") {
      EXPECT_FALSE(item.grayed || item.checked) << item.text;
    }
  }
}

TEST_F(InLauncher, DISABLED_PanelMenu) {
  cmdlib::CCmdDir* root = g_App->GetRoot();
  ASSERT_EQ(4, root->Size());
  auto* sub = static_cast<cmdlib::CCmdDir*>(root->GetCNode(2));
  ASSERT_EQ(CMDTYPE_DIR, sub->GetType());
  ASSERT_EQ(HIDELINK_LINKAGE, sub->GetParmInt(PARM_HIDELINK));

  // A sub-panel's menu: the link item first, checked for a linked panel.
  auto items = ReadMenu([&] { g_TopWnd->ShowPanelMenu(10, 10, 0, sub); });
  std::vector<std::string> expected = kRootMenu;
  expected.insert(expected.begin(), "連動パネル");
  EXPECT_EQ(expected, Texts(items));
  ASSERT_FALSE(items.empty());
  EXPECT_TRUE(items[0].checked);

  // Its command flips the node; the next menu shows the new state.
  SendMessageA(g_TopWnd->GetHwnd(), WM_COMMAND, IDM_LINKPANEL, 0);
  EXPECT_EQ(HIDELINK_STANDALONE, sub->GetParmInt(PARM_HIDELINK));
  items = ReadMenu([&] { g_TopWnd->ShowPanelMenu(10, 10, 0, sub); });
  ASSERT_FALSE(items.empty());
  EXPECT_EQ("連動パネル", items[0].text);
  EXPECT_FALSE(items[0].checked);
  SendMessageA(g_TopWnd->GetHwnd(), WM_COMMAND, IDM_LINKPANEL, 0);
  EXPECT_EQ(HIDELINK_LINKAGE, sub->GetParmInt(PARM_HIDELINK));

  // The root panel's menu and the tray's have no link item.
  items = ReadMenu([&] { g_TopWnd->ShowPanelMenu(10, 10, 10, root); });
  EXPECT_EQ(kRootMenu, Texts(items));
  ReadMenu([&] { g_TopWnd->ShowPanelMenu(10, 10, 0, sub); });
  items = ReadMenu(
      [&] { SendMessageA(g_TopWnd->GetHwnd(), g_TopWnd->GetTrayMessage(), 0, WM_LBUTTONDOWN); });
  EXPECT_EQ(kRootMenu, Texts(items));
  // Without a menu node (the tray's menu) the link command does nothing.
  SendMessageA(g_TopWnd->GetHwnd(), WM_COMMAND, IDM_LINKPANEL, 0);
  EXPECT_EQ(HIDELINK_LINKAGE, sub->GetParmInt(PARM_HIDELINK));
}

cmdlib::CCmdDir* NewTree(int commands) {
  auto* root = new cmdlib::CCmdDir("Root", "0", "0", "", "", "", "");
  for (int i = 0; i < commands; ++i) {
    root->PushCNode(new cmdlib::CCmdElem("c", "C:\\x.exe", "", "", "", "0", ""));
  }
  return root;
}

TEST_F(InLauncher, DISABLED_DeferredRebuild) {
  cmdlib::CCmdDir* oldRoot = g_App->GetRoot();
  HWND oldPanel = g_TopWnd->GetRootPanel()->GetHwnd();
  cmdlib::CCmdDir* newest = NewTree(2);
  {
    App::CallScope busy;
    EXPECT_TRUE(g_App->InCall());
    g_App->SetRoot(NewTree(1));
    g_App->SetRoot(newest);   // replaces the tree that waits
    g_App->SetRoot(nullptr);  // keeps it
    EXPECT_TRUE(g_App->RebuildPending());
    // Nothing changed under the running call, however long it runs.
    PumpMessages(300);
    EXPECT_EQ(oldRoot, g_App->GetRoot());
    ASSERT_NE(nullptr, g_TopWnd->GetRootPanel());
    EXPECT_EQ(oldPanel, g_TopWnd->GetRootPanel()->GetHwnd());
    EXPECT_TRUE(IsWindow(oldPanel));
    { App::CallScope nested; }
    PumpMessages(200);
    EXPECT_EQ(oldRoot, g_App->GetRoot()) << "an inner call's end is not the end";
  }
  EXPECT_FALSE(g_App->InCall());
  ASSERT_TRUE(WaitUntil([&] { return g_App->GetRoot() == newest; }, 3000));
  EXPECT_FALSE(g_App->RebuildPending());
  ASSERT_NE(nullptr, g_TopWnd->GetRootPanel());
  EXPECT_FALSE(IsWindow(oldPanel));
  EXPECT_EQ(newest, g_TopWnd->GetRootPanel()->GetNode())
      << "old " << oldRoot << " root " << g_App->GetRoot() << " panel " << g_TopWnd->GetRootPanel();
  // The rebuilt root panel sits where the settings say.
  RECT rect;
  ASSERT_TRUE(GetWindowRect(g_TopWnd->GetRootPanel()->GetHwnd(), &rect));
  EXPECT_EQ(g_App->GetParm()->GetPosX(), rect.left);

  // Outside a call a rebuild is immediate; the settings copy is live at once either way.
  HWND before = g_TopWnd->GetRootPanel()->GetHwnd();
  g_App->SetRoot(nullptr);
  EXPECT_EQ(newest, g_App->GetRoot());
  EXPECT_NE(before, g_TopWnd->GetRootPanel()->GetHwnd());
  CParm* edited = g_App->GetParm()->Clone();
  edited->SetParmInt(IDS_SCAPTIONSIZE, 17);
  {
    App::CallScope busy;
    g_App->SetParm(edited);
    EXPECT_EQ(17, g_App->GetParm()->GetParmInt(IDS_SCAPTIONSIZE));
    EXPECT_NE(edited, g_App->GetParm());
  }
  delete edited;
  // SetParm with the live object itself copies before it lets go.
  g_App->SetParm(g_App->GetParm());
  EXPECT_EQ(17, g_App->GetParm()->GetParmInt(IDS_SCAPTIONSIZE));
}

TEST_F(InLauncher, DISABLED_DeferredExit) {
  HWND top = g_TopWnd->GetHwnd();
  HWND panel = g_TopWnd->GetRootPanel()->GetHwnd();
  {
    App::CallScope busy;  // a settings dialog, say
    SendMessageA(top, WM_COMMAND, IDM_EXIT, 0);
    PumpMessages(300);
    EXPECT_TRUE(IsWindow(top));
    EXPECT_TRUE(IsWindow(panel));
    EXPECT_EQ("<missing>", Ini("WINDOW", "PosX"));
  }
  EXPECT_TRUE(RunUntilQuit(5000));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(panel));
  EXPECT_EQ("Pelldeck.dat", Ini("OPTION", "IDS_SCOMDFILE"));
  EXPECT_FALSE(TrayIconPresent(top));
}

TEST_F(InLauncher, DISABLED_EndSessionThenDestroy) {
  HWND top = g_TopWnd->GetHwnd();
  HWND panel = g_TopWnd->GetRootPanel()->GetHwnd();
  SetWindowPos(panel, nullptr, 44, 55, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageA(top, WM_ENDSESSION, FALSE, 0);
  EXPECT_FALSE(IsWindow(panel));
  EXPECT_EQ(nullptr, g_TopWnd->GetRootPanel());
  EXPECT_EQ(nullptr, g_TopWnd->GetMenu());
  EXPECT_FALSE(TrayIconPresent(top));
  EXPECT_EQ("44", Ini("WINDOW", "PosX"));
  EXPECT_EQ("55", Ini("WINDOW", "PosY"));
  EXPECT_TRUE(IsWindow(top)) << "the session end leaves the top window to App::Exit";

  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

  // The timer was stopped and the menu is gone: late messages find nothing to use.
  PumpMessages(1500);
  SendMessageA(top, g_TopWnd->GetTrayMessage(), 0, WM_RBUTTONDOWN);
  SendMessageA(top, WM_COMMAND, IDM_LINKPANEL, 0);

  // The second run (WM_DESTROY from App::Exit) does not save again.
  WritePrivateProfileStringA("WINDOW", "PosX", "999", IniPath().c_str());
  g_App->Exit();
  EXPECT_FALSE(IsWindow(top));
  EXPECT_EQ("999", Ini("WINDOW", "PosX"));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "a second WM_QUIT";
}

// The standalone panels' places in the data file as it is on the disk now: "x,y" of the outer
// and the inner one.
std::string SavedStandalonePlaces() {
  cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
  CArchive().Read(&saved, FolderFile("Pelldeck.dat"));
  const cmdlib::CCmdNode* outer = saved.GetCNode(1);
  const cmdlib::CCmdNode* inner = outer ? outer->GetCNode(1) : nullptr;
  if (!inner) return "<no panels>";
  return std::to_string(outer->GetParmInt(PARM_POSX)) + "," +
         std::to_string(outer->GetParmInt(PARM_POSY)) + " " +
         std::to_string(inner->GetParmInt(PARM_POSX)) + "," +
         std::to_string(inner->GetParmInt(PARM_POSY));
}

TEST_F(InLauncher, DISABLED_EndSessionInCall) {
  HWND top = g_TopWnd->GetHwnd();
  CDirPanel* rootPanel = g_TopWnd->GetRootPanel();
  HWND panel = rootPanel->GetHwnd();
  // Both standalone panels open, then moved by the user.
  SendMessageA(panel, WM_NEWPANEL, 0, 1);
  CDirPanel* outer = rootPanel->GetSubPanel(1);
  ASSERT_NE(nullptr, outer);
  SendMessageA(outer->GetHwnd(), WM_NEWPANEL, 0, 1);
  CDirPanel* inner = outer->GetSubPanel(1);
  ASSERT_NE(nullptr, inner);
  HWND outerWindow = outer->GetHwnd();
  HWND innerWindow = inner->GetHwnd();
  EXPECT_EQ("600,120 700,300", SavedStandalonePlaces());
  {
    App::CallScope busy;  // a plug-in's dialog is open, say
    SetWindowPos(panel, nullptr, 31, 32, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(outerWindow, nullptr, 410, 220, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(innerWindow, nullptr, 520, 330, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(top, WM_ENDSESSION, TRUE, 0);
    // Saved, but nothing that the call may still use was destroyed. The process may end here at
    // a real log-off: the moves of this session are in the files already.
    EXPECT_EQ("31", Ini("WINDOW", "PosX"));
    EXPECT_EQ("410,220 520,330", SavedStandalonePlaces());
    EXPECT_TRUE(IsWindow(outerWindow));
    EXPECT_TRUE(IsWindow(innerWindow));
    EXPECT_TRUE(IsWindow(panel));
    EXPECT_NE(nullptr, g_TopWnd->GetRootPanel());
    EXPECT_NE(nullptr, g_TopWnd->GetMenu());
    EXPECT_FALSE(TrayIconPresent(top));
  }
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // App::Exit finishes the shutdown: the windows go, and the files are saved again.
  WritePrivateProfileStringA("WINDOW", "PosX", "999", IniPath().c_str());
  g_App->Exit();
  EXPECT_FALSE(IsWindow(panel));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_EQ("31", Ini("WINDOW", "PosX"));
}

TEST_F(InLauncher, DISABLED_NoRootPanel) {
  // The state between DestroyPanels and CreateRootPanel: the tick, the tray and the menu go on.
  g_TopWnd->DestroyPanels();
  EXPECT_EQ(nullptr, g_TopWnd->GetRootPanel());
  PumpMessages(2200);  // two ticks
  HWND top = g_TopWnd->GetHwnd();
  auto items = ReadMenu([&] { SendMessageA(top, g_TopWnd->GetTrayMessage(), 0, WM_RBUTTONDOWN); });
  EXPECT_EQ(kRootMenu, Texts(items));
  SendMessageA(top, WM_HOOKEDGEMOVE, 0, 0);
  g_TopWnd->CreateRootPanel(g_App->GetRoot());
  ASSERT_NE(nullptr, g_TopWnd->GetRootPanel());
  EXPECT_TRUE(IsWindowVisible(g_TopWnd->GetRootPanel()->GetHwnd()));
  // Exit with the panel gone again: nothing to store, nothing crashes.
  g_TopWnd->DestroyPanels();
  SendMessageA(top, WM_COMMAND, IDM_EXIT, 0);
  EXPECT_TRUE(RunUntilQuit(3000));
  EXPECT_EQ("Pelldeck.dat", Ini("OPTION", "IDS_SCOMDFILE"));
}

TEST_F(InLauncher, DISABLED_Bitmaps) {
  CBmpFile* panel = g_TopWnd->GetPanelBitmap();
  ASSERT_NE(nullptr, panel);
  int size[2] = {0, 0};
  EXPECT_TRUE(panel->GetSize(size));
  EXPECT_EQ(2, size[0]);
  EXPECT_EQ(2, size[1]);
  EXPECT_EQ(panel, g_TopWnd->GetPanelBitmap()) << "loaded once";
  EXPECT_EQ(nullptr, g_TopWnd->GetCaptionBitmap()) << "a missing file gives no picture";

  // The design window's update: new settings, both bitmaps replaced, then the rebuild.
  CParm* edited = g_App->GetParm()->Clone();
  edited->SetParmString(IDS_SCAPTIONBITMAP, edited->GetParmString(IDS_SPANELBITMAP));
  edited->SetParmString(IDS_SPANELBITMAP, "");
  g_App->SetParm(edited);
  delete edited;
  g_TopWnd->LoadPanelBitmap();
  g_TopWnd->LoadCaptionBitmap();
  EXPECT_EQ(nullptr, g_TopWnd->GetPanelBitmap());
  ASSERT_NE(nullptr, g_TopWnd->GetCaptionBitmap());
  EXPECT_TRUE(g_TopWnd->GetCaptionBitmap()->GetSize(size));
  g_App->SetRoot(nullptr);
  ASSERT_NE(nullptr, g_TopWnd->GetRootPanel());
  PumpMessages(300);  // the rebuilt panels paint with the new pictures
}

TEST_F(InLauncher, DISABLED_OffScreen) {
  RECT work = {};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  const struct {
    const char* what;
    int x, y;
    bool kept;
  } cases[] = {
      {"far right and above", 5000, -3000, false},
      {"far left and below", -4000, work.bottom + 500, false},
      {"partly off the left edge", -20, 100, true},
      {"only the bottom-right corner visible", work.right - 5, work.bottom - 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CParm* edited = g_App->GetParm()->Clone();
    edited->SetPos(c.x, c.y);
    g_App->SetParm(edited);
    delete edited;
    g_App->SetRoot(nullptr);  // the root panel is made again at the stored place
    ASSERT_NE(nullptr, g_TopWnd->GetRootPanel());
    RECT rect = {};
    ASSERT_TRUE(GetWindowRect(g_TopWnd->GetRootPanel()->GetHwnd(), &rect));
    if (c.kept) {
      EXPECT_EQ(c.x, rect.left);
      EXPECT_EQ(c.y, rect.top);
    } else {
      EXPECT_GE(rect.left, work.left);
      EXPECT_GE(rect.top, work.top);
      EXPECT_LE(rect.right, work.right);
      EXPECT_LE(rect.bottom, work.bottom);
    }
  }
}

TEST_F(InLauncher, DISABLED_F1Answer) {
  HWND top = g_TopWnd->GetHwnd();
  EXPECT_EQ(-1, SendMessageA(top, WM_HOOKF1KEY, VK_F1, 0));
  CParm* edited = g_App->GetParm()->Clone();
  edited->SetParmInt(IDS_SF1DIS, 0);
  g_App->SetParm(edited);
  delete edited;
  EXPECT_EQ(0, SendMessageA(top, WM_HOOKF1KEY, VK_F1, 0));
}

}  // namespace
