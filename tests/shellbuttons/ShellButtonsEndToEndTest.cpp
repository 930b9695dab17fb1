// The special-folder menu, shutdown and CD-tray buttons on a running launcher. One launcher runs
// inside a copy of this program (see InLauncherChild.h) with a root panel of
//   0 "記録"   command: recorder "root-click"
//   1 "CD"     Traydoor, its multimedia call redirected to a recorder (no CD driver here)
//   2 "終了"   Dusklever, its COM object creation redirected to a recording shell object, then
//              with the platform's own object, whose ShutdownWindows is a stub here
//   3 "文書"   Pathnook on the prefix's Documents folder with a shortcut to the recording program
//              and a folder, icons shown
//   4 "文書無" the same without icons
// and clicks go through the panel as a real click does.
#include <gtest/gtest.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "Archive.h"
#include "ButtonBase.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "DirPanel.h"
#include "FakeShell.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "InLauncherChild.h"
#include "LauncherInProcess.h"
#include "PanelTestSupport.h"
#include "TopWnd.h"

using namespace harness;
using namespace inlauncher;
using namespace paneltest;
using testsupport::ReplaceImport;

namespace {

std::string DocumentsFolder() {
  char path[MAX_PATH] = "";
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, path))) return std::string();
  return std::string(path) + "\\";
}

bool MakeShortcut(const std::string& shortcut, const std::string& target) {
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link)))) {
    return false;
  }
  IPersistFile* file = nullptr;
  bool saved = false;
  if (SUCCEEDED(link->SetPath(target.c_str())) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, shortcut.c_str(), -1, wide, MAX_PATH);
    saved = SUCCEEDED(file->Save(wide, TRUE));
    file->Release();
  }
  link->Release();
  return saved;
}

// ---- Parent side --------------------------------------------------------------------------------

TEST(ShellButtons, TrayShutdownAndFolderMenuButtonsOnARunningLauncher) {
  const std::string documents = DocumentsFolder();
  ASSERT_FALSE(documents.empty());
  const std::string unixDocuments = UnixPathOf(documents);
  ASSERT_FALSE(unixDocuments.empty());
  ASSERT_FALSE(RunHost("test -L '" + unixDocuments.substr(0, unixDocuments.size() - 1) + "'"))
      << documents << " links into the home: scripts/wine-env.sh makes it a plain folder";

  ProgramFolder folder;
  ASSERT_TRUE(folder.CopyDeliverable("PelldeckH.dll"));
  ASSERT_TRUE(folder.CopyTestProgram("recorder.exe"));
  ASSERT_TRUE(folder.MakeFolder("Plugin"));
  for (const char* plugin :
       {"Plugin\\Pathnook.tvx", "Plugin\\Dusklever.tvx", "Plugin\\Traydoor.tvx"}) {
    ASSERT_TRUE(folder.CopyDeliverable(plugin)) << plugin;
  }
  std::unique_ptr<cmdlib::CCmdDir> root(
      new cmdlib::CCmdDir("Dir1", "Auto", "0", "", "", "", "Linkage"));
  root->PushCNode(new cmdlib::CCmdElem("記録", folder.File("recorder.exe").c_str(), "root-click",
                                       "", "Normal", "0", ""));
  root->PushCNode(new cmdlib::CCmdPlugin("CD", "Traydoor", "", "", "0", "1"));
  root->PushCNode(new cmdlib::CCmdPlugin("終了", "Dusklever", "", "", "0", "2"));
  root->PushCNode(new cmdlib::CCmdPlugin("文書", "Pathnook", "CSIDL_PERSONAL", "", "0", "3"));
  root->PushCNode(
      new cmdlib::CCmdPlugin("文書無", "Pathnook", "CSIDL_PERSONAL", "No ICON Display", "0", "4"));
  CArchive archive;
  ASSERT_TRUE(folder.Write("Pelldeck.dat", archive.FormatTree(root.get())));
  ASSERT_TRUE(folder.Write("Tavrin.INI", SettingsFile(300, 150, PlainOptions())));

  // The shortcut the folder menu runs; a folder beside it makes the menu longer than one entry.
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  const std::string shortcut = documents + "起動テスト.lnk";
  const bool made = MakeShortcut(shortcut, folder.File("recorder.exe"));
  CoUninitialize();
  ASSERT_TRUE(made);
  CreateDirectoryA((documents + "資料箱").c_str(), nullptr);

  RunChildIn(folder, "ShellButtons");
  DeleteFileA(shortcut.c_str());
  RemoveDirectoryA((documents + "資料箱").c_str());
}

// ---- Child side ---------------------------------------------------------------------------------

std::vector<std::string> g_mciCommands;
MCIERROR WINAPI RecordMci(LPCSTR command, LPSTR, UINT, HWND) {
  g_mciCommands.push_back(command ? command : "");
  return 266;
}

// Closes message boxes of this process while a click runs, and keeps their captions.
std::vector<std::string> g_boxes;
void CALLBACK CloseBoxes(HWND, UINT, UINT_PTR, DWORD) {
  for (HWND box : FindWindows("#32770", GetCurrentProcessId())) {
    if (!IsWindowVisible(box)) continue;
    g_boxes.push_back(WindowText(box));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
}

// The highlighted item of a popup menu, or -1.
int Highlighted(HMENU menu) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) return i;
  }
  return -1;
}

// Moves the popup menu's highlight, once it shows, with Down keys to item `g_target` (the pointer
// may have highlighted the item under it already), takes a screenshot and gives it Enter.
// -1: Escape once it shows. The folder item's icon square is looked at first.
int g_target = 0;
int g_folderItem = 0;
int g_folderIconPixels = -1;
int g_menuItems = -1;
int g_menuStage = 0;
int g_downs = 0;
void CALLBACK DriveMenu(HWND, UINT, UINT_PTR, DWORD) {
  HWND menu = nullptr;
  for (HWND window : FindWindows("#32768", GetCurrentProcessId())) {
    if (IsWindowVisible(window)) menu = window;
  }
  if (!menu || g_menuStage >= 2) return;
  // Stages: 0 not seen yet, -1 to -3 looking at it, 1 moving the highlight, 2 and 3 done.
  HMENU handle = reinterpret_cast<HMENU>(SendMessageA(menu, MN_GETHMENU, 0, 0));
  if (!handle) return;
  if (g_menuStage == 0) {
    g_menuStage = -1;  // let it paint first
    return;
  }
  if (g_menuStage < 0) {
    // The folder item's icon square, over three ticks: the fewest marked pixels, as the menu may
    // still be painting at one of them.
    g_menuItems = GetMenuItemCount(handle);
    RECT item = {};
    if (GetMenuItemRect(nullptr, handle, static_cast<UINT>(g_folderItem), &item)) {
      const COLORREF plain = ScreenPixel(item.right - 4, (item.top + item.bottom) / 2);
      int marked = 0;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          marked += ScreenPixel(item.left + 2 + x, item.top + 2 + y) != plain ? 1 : 0;
        }
      }
      if (g_folderIconPixels < 0 || marked < g_folderIconPixels) g_folderIconPixels = marked;
    }
    if (--g_menuStage > -4) return;
    SaveScreenshot(g_target < 0 ? "shellbuttons_folder_menu_plain.png"
                                : "shellbuttons_folder_menu.png");
    g_menuStage = 1;
    if (g_target < 0) {
      PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 1);
      PostMessageA(menu, WM_KEYUP, VK_ESCAPE, 0xC0000001);
      g_menuStage = 3;
      return;
    }
  }
  if (Highlighted(handle) != g_target) {
    // Never reaching it, close the menu: the test fails below.
    const WPARAM key = ++g_downs > 2 * g_menuItems + 2 ? VK_ESCAPE : VK_DOWN;
    if (key == VK_ESCAPE) g_menuStage = 2;
    PostMessageA(menu, WM_KEYDOWN, key, 1);
    PostMessageA(menu, WM_KEYUP, key, 0xC0000001);
    return;
  }
  SaveScreenshot("shellbuttons_folder_menu_selected.png");
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageA(menu, WM_KEYUP, VK_RETURN, 0xC0000001);
  g_menuStage = 3;
}

class InLauncher : public LauncherInProcess {
 protected:
  // Clicks button `index` of the root panel as the pointer does: press and release over it.
  static void Click(int index) {
    CDirPanel* root = g_TopWnd->GetRootPanel();
    const POINT at = ButtonCentre(root, index);
    SendMessageA(root->GetHwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
    SendMessageA(root->GetHwnd(), WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(at.x, at.y));
  }

  // The colours of a row through the middle of button `index` on the screen.
  static std::vector<COLORREF> ButtonRow(int index) {
    const POINT at = ButtonCentre(g_TopWnd->GetRootPanel(), index);
    std::vector<COLORREF> row;
    for (int x = at.x - 16; x < at.x + 16; ++x) row.push_back(ScreenPixel(x, at.y + 4));
    return row;
  }
};

TEST_F(InLauncher, DISABLED_ShellButtons) {
  CDirPanel* root = Root();
  ASSERT_EQ(5, root->GetButtonCount());

  // CD tray: two clicks send the open, then the close string; the icon and the tip change with
  // each click although the drive refused both.
  HMODULE tray = GetModuleHandleA("Traydoor.tvx");
  ASSERT_NE(nullptr, tray);
  void* realMci =
      ReplaceImport(tray, "WINMM.dll", "mciSendStringA", reinterpret_cast<void*>(&RecordMci));
  ASSERT_NE(nullptr, realMci);
  baselib::CButtonBase* trayButton = root->GetButton(1);
  PumpMessages(300);
  const std::vector<COLORREF> closedFace = ButtonRow(1);
  EXPECT_EQ("CDトレイを開ける", trayButton->GetTipText());
  Click(1);
  ASSERT_EQ(1u, g_mciCommands.size());
  EXPECT_EQ("set cdaudio door open ", g_mciCommands[0]);
  EXPECT_EQ("CDトレイを閉める", trayButton->GetTipText());
  EXPECT_TRUE(WaitUntil([&] { return ButtonRow(1) != closedFace; }, 3000));
  SaveScreenshot("shellbuttons_tray_open.png", root->GetHwnd());
  PumpMessages(300);
  Click(1);
  ASSERT_EQ(2u, g_mciCommands.size());
  EXPECT_EQ("set cdaudio door Closed", g_mciCommands[1]);
  EXPECT_EQ("CDトレイを開ける", trayButton->GetTipText());
  EXPECT_TRUE(WaitUntil([&] { return ButtonRow(1) == closedFace; }, 3000));
  ReplaceImport(tray, "WINMM.dll", "mciSendStringA", realMci);

  // Shutdown: a click reaches ShutdownWindows of the shell object; with the platform's own object,
  // whose ShutdownWindows is not implemented here, the launcher goes on.
  HMODULE dusk = GetModuleHandleA("Dusklever.tvx");
  ASSERT_NE(nullptr, dusk);
  void* realCreate = ReplaceImport(dusk, "ole32.dll", "CoCreateInstance",
                                   reinterpret_cast<void*>(&fakeshell::CoCreateInstance));
  ASSERT_NE(nullptr, realCreate);
  fakeshell::Reset(fakeshell::Mode::kShellObject);
  Click(2);
  EXPECT_EQ(1, fakeshell::Recorded().shutdownCalls);
  EXPECT_EQ(0, fakeshell::Recorded().liveReferences);
  ReplaceImport(dusk, "ole32.dll", "CoCreateInstance", realCreate);
  const UINT_PTR boxTimer = SetTimer(nullptr, 0, 100, &CloseBoxes);
  Click(2);
  KillTimer(nullptr, boxTimer);
  EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
  PumpMessages(300);
  ASSERT_EQ(root, g_TopWnd->GetRootPanel());
  EXPECT_TRUE(IsWindowVisible(root->GetHwnd()));

  // Folder menu: the Documents folder's entries at the pointer; Down to the shortcut and Enter
  // run the recording program.
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((DocumentsFolder() + "*.*").c_str(), &found);
  ASSERT_NE(INVALID_HANDLE_VALUE, search);
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  const auto at = std::find(names.begin(), names.end(), "起動テスト.lnk");
  ASSERT_NE(names.end(), at);
  g_target = static_cast<int>(at - names.begin());
  const auto box = std::find(names.begin(), names.end(), "資料箱");
  ASSERT_NE(names.end(), box);
  g_folderItem = static_cast<int>(box - names.begin());
  const POINT centre = ButtonCentre(root, 3);
  SetCursorPos(centre.x, centre.y);
  const UINT_PTR menuTimer = SetTimer(nullptr, 0, 150, &DriveMenu);
  Click(3);
  KillTimer(nullptr, menuTimer);
  EXPECT_EQ(static_cast<int>(names.size()), g_menuItems);
  EXPECT_EQ(3, g_menuStage);
  // The folder's small icon beside its name.
  EXPECT_GT(g_folderIconPixels, 20);
  EXPECT_TRUE(WaitUntil(
      [&] { return ReadFileBytes(FolderFile("record.txt")).find("end\n") != std::string::npos; },
      10000))
      << "the recording program did not start";
  // Only the chosen entry ran: the shortcut's target, without the root command's option.
  EXPECT_EQ(std::string::npos, ReadFileBytes(FolderFile("record.txt")).find("root-click"));

  // Without icons: the same entries, names alone; Escape runs nothing.
  DeleteFileA(FolderFile("record.txt").c_str());
  g_target = -1;
  g_menuStage = 0;
  g_menuItems = -1;
  g_folderIconPixels = -1;
  const POINT plainCentre = ButtonCentre(root, 4);
  SetCursorPos(plainCentre.x, plainCentre.y);
  const UINT_PTR plainTimer = SetTimer(nullptr, 0, 150, &DriveMenu);
  Click(4);
  KillTimer(nullptr, plainTimer);
  EXPECT_EQ(static_cast<int>(names.size()), g_menuItems);
  EXPECT_EQ(0, g_folderIconPixels);
  PumpMessages(1000);
  EXPECT_FALSE(FileExists(FolderFile("record.txt")));
  SetCursorPos(900, 700);
}

}  // namespace
