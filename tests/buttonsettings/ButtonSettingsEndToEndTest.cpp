// The button-settings window on the real launcher: opened from the tray menu, driven as a user
// drives it (a click on the menu item, clicks on its tools, typed fields), with the data files and
// the settings file the launcher leaves at exit checked byte for byte.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "Harness.h"
#include "LauncherTestSupport.h"
#include "MainWndIds.h"
#include "PanelTestSupport.h"
#include "TestPlugin.h"

using namespace harness;

namespace {

const char kTitle[] = "Tavrinボタン設定";

// The sample tree with a plug-in button after its first level, as the writer writes it.
std::unique_ptr<cmdlib::CCmdDir> StartTree(const std::string& recorder) {
  std::unique_ptr<cmdlib::CCmdDir> root(new cmdlib::CCmdDir("Dir1", "0", "0", "", "", "", ""));
  CArchive().ReadBuffer(root.get(), paneltest::SampleTree(recorder));
  root->PushCNode(new cmdlib::CCmdPlugin("記録プラグ", "TestPlugin", "", "", "0", "12"));
  return root;
}

// A control of the window in the launcher's process: its text through WM_GETTEXT (which the
// system carries across processes), set through WM_SETTEXT.
std::string Text(HWND control) {
  char text[1024] = {};
  SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

void SetText(HWND control, const std::string& text) {
  SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// A real click in the middle of a control.
bool ClickControl(HWND control) {
  RECT rect;
  if (!GetWindowRect(control, &rect)) return false;
  return paneltest::ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Tree rows are reached with messages that carry no pointer: item handles from
// TVM_GETNEXTITEM, selection by TVM_SELECTITEM; the fields then show the selected item.
HTREEITEM Next(HWND tree, HTREEITEM item, UINT code) {
  return reinterpret_cast<HTREEITEM>(
      SendMessageA(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM RootChild(HWND tree, int index) {
  HTREEITEM item = Next(tree, Next(tree, nullptr, TVGN_ROOT), TVGN_CHILD);
  for (int i = 0; i < index && item; ++i) item = Next(tree, item, TVGN_NEXT);
  return item;
}

class ButtonSettingsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testplugin::Install(run_.Folder(), "TestPlugin.tvx"));
    ASSERT_TRUE(run_.Folder().Write(
        "TestPlugin.ini", "[TestPlugin]\r\nConfiguredOption=opt=1\r\nConfiguredWork=作業\r\n"));
  }

  // Opens the tray icon's menu and clicks its first item, "ボタン設定".
  static HWND OpenFromTray(HWND top, DWORD processId, LPARAM button) {
    const UINT tray = RegisterWindowMessageA("TvBarDlgMessage");
    PostMessageA(top, tray, 0, button);
    HWND menu = nullptr;
    if (!WaitUntil(
            [&] {
              for (HWND window : FindWindows("#32768", processId)) {
                if (IsWindowVisible(window)) menu = window;
              }
              return menu != nullptr;
            },
            10000)) {
      return nullptr;
    }
    PumpMessages(300);
    RECT rect;
    if (!GetWindowRect(menu, &rect)) return nullptr;
    paneltest::ClickAt(rect.left + 30, rect.top + 10);
    return WaitForWindow("#32770", processId, 15000, kTitle);
  }

  // The launcher's exit command; true when it ended with 0.
  bool Exit() { return run_.Exit(); }

  // Settings with the tray icon on (the window is opened from its menu) and no tool tips.
  static std::string Settings() {
    return paneltest::SettingsFile(paneltest::kRootX, paneltest::kRootY,
                                   {"IDS_SBUTTONDISP=0", "IDS_SPOINTOPEN=0", "IDS_SSEQUENCENO=40"});
  }

  paneltest::LauncherRun run_;
};

TEST_F(ButtonSettingsEndToEnd, EditsConfigureSwitchFileAndUpdateThenCancelChangesNothing) {
  std::unique_ptr<cmdlib::CCmdDir> tree = StartTree(run_.RecorderPath());
  const std::string original = CArchive().FormatTree(tree.get());
  std::string why;
  ASSERT_TRUE(run_.Start(original, Settings(), &why)) << why;

  HWND window = OpenFromTray(run_.Top(), run_.ProcessId(), WM_RBUTTONDOWN);
  ASSERT_NE(nullptr, window);
  // The window is found as soon as it exists: the picture is of it shown and painted.
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 10000));
  Sleep(800);
  SaveScreenshot("buttonsettings-open.png", window);
  HWND treeView = GetDlgItem(window, IDC_BS_TREE);
  HWND name = GetDlgItem(window, IDC_BS_NAME);
  ASSERT_NE(nullptr, treeView);
  EXPECT_EQ("Root", Text(name));
  EXPECT_EQ("ルート", Text(GetDlgItem(window, IDC_BS_TYPE)));

  // The plug-in button, configured through the plug-in's own settings.
  SendMessageA(treeView, TVM_SELECTITEM, TVGN_CARET,
               reinterpret_cast<LPARAM>(RootChild(treeView, paneltest::kRootChildren)));
  EXPECT_EQ("記録プラグ", Text(name));
  EXPECT_EQ("プラグイン", Text(GetDlgItem(window, IDC_BS_TYPE)));
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_PLUGINSETTING)));
  EXPECT_TRUE(WaitUntil(
      [&] {
        return testplugin::CountCalls(testplugin::ReadLog(run_.Folder().File("TestPlugin.log")),
                                      "Configure") > 0;
      },
      10000));

  // A new command beside the plug-in button, named and pointed at a file.
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_ADDCMD)));
  ASSERT_TRUE(WaitUntil([&] { return Text(name) == "CMD00040"; }, 5000)) << Text(name);
  SetText(name, "新規ボタン");
  SetText(GetDlgItem(window, IDC_BS_VALUE), "C:\\新規\\app.exe");

  // A new data file: chosen now, current from Update on.
  SetText(GetDlgItem(window, IDC_BS_DATAFILE), "Second");
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_LOADFILE)));
  HWND box = launchertest::WaitForBox(run_.ProcessId(), "Second", 10000);
  ASSERT_NE(nullptr, box);
  PostMessageA(box, WM_COMMAND, IDYES, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000));
  EXPECT_EQ("Second.dat", Text(GetDlgItem(window, IDC_BS_DATAFILE)));
  SaveScreenshot("buttonsettings-edited.png", window);

  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_UPDATE)));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 10000));
  // The panels are rebuilt from the new tree: one more button on the root panel.
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::vector<HWND> owned = run_.PanelsOwnedBy(run_.Top());
        return !owned.empty() && owned.front() != run_.Root() && IsWindowVisible(owned.front());
      },
      10000));
  ASSERT_TRUE(Exit());

  // The file that stopped being current holds the live tree as it was; the new one the edits.
  EXPECT_EQ(original, run_.Folder().Read("Pelldeck.dat"));
  cmdlib::CCmdNode* plugin = tree->GetCNode(paneltest::kRootChildren);
  plugin->SetParmString(PARM_OPTION, "opt=1");
  plugin->SetParmString(PARM_WORK, "作業");
  tree->PushCNode(
      new cmdlib::CCmdElem("新規ボタン", "C:\\新規\\app.exe", "", "", "Normal", "0", ""));
  const std::string edited = CArchive().FormatTree(tree.get());
  EXPECT_EQ(edited, run_.Folder().Read("Second.dat"));
  EXPECT_EQ("Second.dat",
            launchertest::IniValue(run_.Folder().File("Tavrin.INI"), "OPTION", "IDS_SCOMDFILE"));
  EXPECT_EQ("41",
            launchertest::IniValue(run_.Folder().File("Tavrin.INI"), "OPTION", "IDS_SSEQUENCENO"));

  // Second start, on the new file: edits, a switch back to the first file, then Cancel.
  harness::Process again;
  ASSERT_TRUE(again.Start(run_.Folder().File("Tavrin.exe")));
  HWND top = WaitForWindow("Tavrin", again.Id(), 15000);
  ASSERT_NE(nullptr, top);
  ASSERT_NE(nullptr, WaitForWindow("TavrinPanel", again.Id(), 15000));
  window = OpenFromTray(top, again.Id(), WM_LBUTTONDOWN);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ("Second.dat", Text(GetDlgItem(window, IDC_BS_DATAFILE)));
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_DELETE)));  // the root item: nothing
  treeView = GetDlgItem(window, IDC_BS_TREE);
  SendMessageA(treeView, TVM_SELECTITEM, TVGN_CARET,
               reinterpret_cast<LPARAM>(RootChild(treeView, 0)));
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_DELETE)));
  SetText(GetDlgItem(window, IDC_BS_DATAFILE), "Pelldeck.dat");
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_LOADFILE)));
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_CANCEL)));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 10000));

  // Once more, switched to the first file and edited, and the session ends meanwhile: the live
  // tree goes to the file that was current when the window opened, the other stays as it was.
  window = OpenFromTray(top, again.Id(), WM_RBUTTONDOWN);
  ASSERT_NE(nullptr, window);
  SetText(GetDlgItem(window, IDC_BS_DATAFILE), "Pelldeck.dat");
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_LOADFILE)));
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_ADDCMD)));
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(top, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 10000, &answer);
  DWORD code = 0xDEAD;
  ASSERT_TRUE(again.WaitExit(15000, &code));
  EXPECT_EQ(0u, code);
  EXPECT_EQ(original, run_.Folder().Read("Pelldeck.dat"));
  EXPECT_EQ(edited, run_.Folder().Read("Second.dat"));
  EXPECT_EQ("Second.dat",
            launchertest::IniValue(run_.Folder().File("Tavrin.INI"), "OPTION", "IDS_SCOMDFILE"));
}

}  // namespace
