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

// Counts the children of the root item ("ROOT"): the items the window shows for a tree.
int RootItemChildren(HWND tree) {
  int count = 0;
  for (HTREEITEM item = RootChild(tree, 0); item; item = Next(tree, item, TVGN_NEXT)) ++count;
  return count;
}

// Types `name` into the data-file combo and clicks the switch tool.
void ChooseDataFile(HWND window, const std::string& name) {
  SetText(GetDlgItem(window, IDC_BS_DATAFILE), name);
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_LOADFILE)));
}

// Waits for the box captioned `caption` and answers its text; the box stays open.
std::string WaitForBoxText(DWORD processId, const char* caption, HWND* box) {
  *box = launchertest::WaitForBox(processId, caption, 10000);
  return *box ? launchertest::BoxText(*box) : std::string("<no box ") + caption + ">";
}

void CloseBox(HWND box) {
  launchertest::PressOk(box);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000));
}

// A data file indented by four blanks as an editor might: the reader keeps 前, 深い and 後, not
// 中, so it is read only in part.
std::string IndentedDataFile() {
  return "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<RootNode Direction='0' >\r\n"
         "  <CmdNode name='前' Value='C:\\a.exe' />\r\n  <DirNode Name='深い' >\r\n"
         "    <CmdNode name='中' Value='C:\\b.exe' />\r\n  </DirNode>\r\n"
         "  <CmdNode name='後' Value='C:\\c.exe' />\r\n</RootNode>";
}

std::string Repeat(const std::string& piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// A new data file's name is counted as Windows counts it, a Japanese character as one: 128 of
// them (256 bytes) are a name the window offers to create, while 252 of them and ".dat" are more
// than one name may hold, and the box says how long a name may be. Nothing is added or switched.
TEST_F(ButtonSettingsEndToEnd, NewDataFileNamesAreCountedInCharacters) {
  std::unique_ptr<cmdlib::CCmdDir> tree = StartTree(run_.RecorderPath());
  const std::string original = CArchive().FormatTree(tree.get());
  std::string why;
  ASSERT_TRUE(run_.Start(original, Settings(), &why)) << why;
  HWND window = OpenFromTray(run_.Top(), run_.ProcessId(), WM_RBUTTONDOWN);
  ASSERT_NE(nullptr, window);
  HWND combo = GetDlgItem(window, IDC_BS_DATAFILE);
  const LRESULT listed = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  HWND box = nullptr;

  const std::string japanese = Repeat("表", 128);
  ChooseDataFile(window, japanese);
  std::string text = WaitForBoxText(run_.ProcessId(), japanese.c_str(), &box);
  EXPECT_NE(std::string::npos, text.find("新規ファイルを作成しますか")) << text;
  if (box) {
    PostMessageA(box, WM_COMMAND, IDNO, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000));
  }

  const std::string tooLong = Repeat("表", 252);
  ChooseDataFile(window, tooLong);
  text = WaitForBoxText(run_.ProcessId(), tooLong.c_str(), &box);
  EXPECT_NE(std::string::npos, text.find("この名前は長すぎるため、設定ファイルを作れません。"))
      << text;
  EXPECT_NE(std::string::npos, text.find(".datを含めて255文字まで")) << text;
  PumpMessages(300);
  SaveScreenshot("buttonsettings-datafile-name-too-long.png", box);
  CloseBox(box);

  EXPECT_EQ(listed, SendMessageA(combo, CB_GETCOUNT, 0, 0)) << "a name was added";
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_UPDATE)));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 10000));
  ASSERT_TRUE(Exit());
  EXPECT_EQ(original, run_.Folder().Read("Pelldeck.dat"));
  EXPECT_EQ("Pelldeck.dat",
            launchertest::IniValue(run_.Folder().File("Tavrin.INI"), "OPTION", "IDS_SCOMDFILE"));
}

// A data file may be switched to only when nothing of it is lost: a file that cannot be read is
// refused, one read in part is taken only with a copy of its original kept, and the switch at
// Update happens only once the file that stops being current was saved.
TEST_F(ButtonSettingsEndToEnd, SwitchingDataFilesLosesNothing) {
  std::unique_ptr<cmdlib::CCmdDir> tree = StartTree(run_.RecorderPath());
  const std::string original = CArchive().FormatTree(tree.get());
  std::unique_ptr<cmdlib::CCmdDir> lockedTree(
      new cmdlib::CCmdDir("Dir1", "0", "0", "", "", "", ""));
  lockedTree->PushCNode(new cmdlib::CCmdElem("鍵", "C:\\locked.exe", "", "", "Normal", "0", ""));
  const std::string locked = CArchive().FormatTree(lockedTree.get());
  const std::string indented = IndentedDataFile();
  ASSERT_TRUE(run_.Folder().Write("Locked.dat", locked));
  ASSERT_TRUE(run_.Folder().Write("Indented.dat", indented));
  // Read in part too, and every name a copy could take is taken already.
  ASSERT_TRUE(run_.Folder().Write("NoCopy.dat", indented));
  ASSERT_TRUE(run_.Folder().Write("NoCopy.dat.bak", "taken"));
  for (int i = 1; i < 100; ++i) {
    ASSERT_TRUE(run_.Folder().Write("NoCopy.dat." + std::to_string(i) + ".bak", "taken"));
  }
  std::string why;
  ASSERT_TRUE(run_.Start(original, Settings(), &why)) << why;

  HWND window = OpenFromTray(run_.Top(), run_.ProcessId(), WM_RBUTTONDOWN);
  ASSERT_NE(nullptr, window);
  HWND treeView = GetDlgItem(window, IDC_BS_TREE);
  HWND combo = GetDlgItem(window, IDC_BS_DATAFILE);
  const int shownAtOpening = RootItemChildren(treeView);
  ASSERT_EQ(tree->Size(), shownAtOpening);
  HWND box = nullptr;

  // (a) A file another program holds locked: refused, the window stays on the current file.
  const std::string lockedPath = run_.Folder().File("Locked.dat");
  HANDLE lock = CreateFileA(lockedPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);
  ChooseDataFile(window, "Locked.dat");
  std::string text = WaitForBoxText(run_.ProcessId(), "MainWnd", &box);
  EXPECT_NE(std::string::npos, text.find("設定ファイル Locked.dat を読み込めませんでした。"))
      << text;
  EXPECT_NE(std::string::npos, text.find("切り替えていません")) << text;
  PumpMessages(300);
  SaveScreenshot("buttonsettings-switch-refused.png", box);
  CloseBox(box);
  EXPECT_EQ("Pelldeck.dat", Text(combo));
  EXPECT_EQ(shownAtOpening, RootItemChildren(treeView));

  // A file read in part whose original cannot be copied anywhere: refused as well.
  ChooseDataFile(window, "NoCopy.dat");
  text = WaitForBoxText(run_.ProcessId(), "MainWnd", &box);
  EXPECT_NE(std::string::npos, text.find("NoCopy.dat の一部を読み込めず")) << text;
  CloseBox(box);
  EXPECT_EQ("Pelldeck.dat", Text(combo));
  EXPECT_EQ(shownAtOpening, RootItemChildren(treeView));

  // (b) The four-blank file: its original is copied beside it and the box says where, and that
  // the part read is shown (not that the launcher starts with it), while the window still shows
  // the tree it had.
  ChooseDataFile(window, "Indented.dat");
  text = WaitForBoxText(run_.ProcessId(), "App", &box);
  EXPECT_NE(std::string::npos,
            text.find("データファイル Indented.dat の一部を読み込めませんでした"))
      << text;
  EXPECT_NE(std::string::npos, text.find("読み込めた分だけを表示します。")) << text;
  EXPECT_EQ(std::string::npos, text.find("起動します")) << text;
  EXPECT_NE(std::string::npos, text.find("Indented.dat.bak に複製して残しました")) << text;
  EXPECT_EQ(shownAtOpening, RootItemChildren(treeView)) << "the part is shown after the box";
  EXPECT_EQ(indented, run_.Folder().Read("Indented.dat.bak"));
  PumpMessages(300);
  SaveScreenshot("buttonsettings-switch-partial.png", box);
  CloseBox(box);
  EXPECT_EQ("Indented.dat", Text(combo));
  EXPECT_EQ(3, RootItemChildren(treeView));

  // (c) The file that stops being current cannot be saved (marked read-only): Update does not
  // switch, the window stays open with the other file's tree, and the live tree is kept.
  const std::string currentPath = run_.Folder().File("Pelldeck.dat");
  ASSERT_TRUE(SetFileAttributesA(currentPath.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_UPDATE)));
  text = WaitForBoxText(run_.ProcessId(), "MainWnd", &box);
  EXPECT_NE(std::string::npos, text.find("Pelldeck.dat を保存できなかったため")) << text;
  EXPECT_NE(std::string::npos, text.find("Indented.dat に切り替えていません")) << text;
  CloseBox(box);
  PumpMessages(500);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(3, RootItemChildren(treeView));
  EXPECT_EQ(original, run_.Folder().Read("Pelldeck.dat"));
  EXPECT_EQ(indented, run_.Folder().Read("Indented.dat"));

  // Once the file can be written again, Update saves it and switches.
  ASSERT_TRUE(SetFileAttributesA(currentPath.c_str(), FILE_ATTRIBUTE_NORMAL));
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_UPDATE)));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 10000));
  CloseHandle(lock);
  ASSERT_TRUE(Exit());

  // Every original is on the disk: untouched, or written back whole, or kept in its copy.
  EXPECT_EQ(original, run_.Folder().Read("Pelldeck.dat"));
  EXPECT_EQ(locked, run_.Folder().Read("Locked.dat"));
  EXPECT_EQ(indented, run_.Folder().Read("NoCopy.dat"));
  EXPECT_EQ(indented, run_.Folder().Read("Indented.dat.bak"));
  EXPECT_FALSE(run_.Folder().Exists("Indented.dat.1.bak"));
  EXPECT_EQ("Indented.dat",
            launchertest::IniValue(run_.Folder().File("Tavrin.INI"), "OPTION", "IDS_SCOMDFILE"));
  // The current file now holds the tree as it was read and shown.
  cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
  CArchive archive;
  EXPECT_TRUE(archive.Read(&saved, run_.Folder().File("Indented.dat")));
  EXPECT_EQ(0, archive.GetDroppedLines());
  ASSERT_EQ(3, saved.Size());
  EXPECT_STREQ("前", saved.GetCNode(0)->GetName());
  EXPECT_STREQ("深い", saved.GetCNode(1)->GetName());
  EXPECT_STREQ("後", saved.GetCNode(2)->GetName());
}

// The same damaged file chosen again and again has one copy: the box names the copy that holds
// its present bytes already. Once the file has changed, those bytes get a copy of their own.
TEST_F(ButtonSettingsEndToEnd, ADamagedFileChosenAgainKeepsOneCopy) {
  std::unique_ptr<cmdlib::CCmdDir> tree = StartTree(run_.RecorderPath());
  const std::string original = CArchive().FormatTree(tree.get());
  const std::string damaged = IndentedDataFile();
  const std::string changed = damaged + "\r\n";  // another byte at the end: another state
  ASSERT_TRUE(run_.Folder().Write("Damaged.dat", damaged));
  std::string why;
  ASSERT_TRUE(run_.Start(original, Settings(), &why)) << why;
  HWND window = OpenFromTray(run_.Top(), run_.ProcessId(), WM_RBUTTONDOWN);
  ASSERT_NE(nullptr, window);

  const struct {
    const char* what;
    const std::string* bytes;
    const char* copy;
  } choices[] = {
      {"first choice", &damaged, "Damaged.dat.bak"},
      {"chosen again", &damaged, "Damaged.dat.bak"},
      {"and once more", &damaged, "Damaged.dat.bak"},
      {"the file has changed", &changed, "Damaged.dat.1.bak"},
      {"the changed file again", &changed, "Damaged.dat.1.bak"},
      {"the file as it was first", &damaged, "Damaged.dat.bak"},
  };
  for (const auto& c : choices) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(run_.Folder().Write("Damaged.dat", *c.bytes));
    ChooseDataFile(window, "Damaged.dat");
    HWND box = nullptr;
    const std::string text = WaitForBoxText(run_.ProcessId(), "App", &box);
    EXPECT_NE(std::string::npos, text.find(std::string(c.copy) + " に複製して残しました")) << text;
    CloseBox(box);
  }
  EXPECT_EQ(damaged, run_.Folder().Read("Damaged.dat.bak"));
  EXPECT_EQ(changed, run_.Folder().Read("Damaged.dat.1.bak"));
  EXPECT_FALSE(run_.Folder().Exists("Damaged.dat.2.bak"));

  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_CANCEL)));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 10000));
  ASSERT_TRUE(Exit());
  EXPECT_EQ(damaged, run_.Folder().Read("Damaged.dat"));
  EXPECT_EQ(original, run_.Folder().Read("Pelldeck.dat"));
}

// Start-up read the data file only in part and could keep no copy of it, so the launcher does
// not write it. Once the user has switched away, mended the file and switched back, it reads
// whole: from then on it is written like any other, with the edits made since, at the next
// switch away and at exit.
TEST_F(ButtonSettingsEndToEnd, FileProtectedAtStartUpIsSavedOnceReadWholeAgain) {
  std::unique_ptr<cmdlib::CCmdDir> tree = StartTree(run_.RecorderPath());
  const std::string mended = CArchive().FormatTree(tree.get());
  const std::string indented = IndentedDataFile();
  cmdlib::CCmdDir secondTree("Dir1", "0", "0", "", "", "", "");
  secondTree.PushCNode(new cmdlib::CCmdElem("二番", "C:\\second.exe", "", "", "Normal", "0", ""));
  const std::string second = CArchive().FormatTree(&secondTree);
  ASSERT_TRUE(run_.Folder().Write("Second.dat", second));
  ASSERT_TRUE(run_.Folder().Write("Pelldeck.dat.bak", "taken"));
  for (int i = 1; i < 100; ++i) {
    ASSERT_TRUE(run_.Folder().Write("Pelldeck.dat." + std::to_string(i) + ".bak", "taken"));
  }
  std::string startText;
  std::string why;
  ASSERT_TRUE(run_.Start(indented, Settings(), &why, [&](DWORD processId) {
    HWND box = launchertest::WaitForBox(processId, "App", 15000);
    if (!box) return false;
    startText = launchertest::BoxText(box);
    launchertest::PressOk(box);
    return WaitUntil([&] { return !IsWindow(box); }, 5000);
  })) << why;
  EXPECT_NE(std::string::npos, startText.find("Pelldeck.dat の一部を読み込めませんでした"))
      << startText;
  EXPECT_NE(std::string::npos, startText.find("保存しません")) << startText;

  // Switched away: the file that is never written holds nothing to lose, so the switch goes on.
  HWND window = OpenFromTray(run_.Top(), run_.ProcessId(), WM_RBUTTONDOWN);
  ASSERT_NE(nullptr, window);
  HWND treeView = GetDlgItem(window, IDC_BS_TREE);
  EXPECT_EQ(3, RootItemChildren(treeView));
  ChooseDataFile(window, "Second.dat");
  ASSERT_TRUE(WaitUntil([&] { return RootItemChildren(treeView) == 1; }, 10000));
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_UPDATE)));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 10000));
  EXPECT_EQ(indented, run_.Folder().Read("Pelldeck.dat"));

  // Switches to Pelldeck.dat, which now reads whole (no box), adds a command named `edit` to it
  // and updates.
  auto switchBackAndEdit = [&](int children, const char* edit) {
    window = OpenFromTray(run_.Top(), run_.ProcessId(), WM_RBUTTONDOWN);
    ASSERT_NE(nullptr, window);
    treeView = GetDlgItem(window, IDC_BS_TREE);
    ChooseDataFile(window, "Pelldeck.dat");
    ASSERT_TRUE(WaitUntil([&] { return RootItemChildren(treeView) == children; }, 10000));
    EXPECT_EQ(nullptr, launchertest::WaitForBox(run_.ProcessId(), "App", 300)) << "read whole";
    HWND name = GetDlgItem(window, IDC_BS_NAME);
    ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_ADDCMD)));
    ASSERT_TRUE(WaitUntil([&] { return Text(name).compare(0, 3, "CMD") == 0; }, 5000))
        << Text(name);
    SetText(name, edit);
    SetText(GetDlgItem(window, IDC_BS_VALUE), "C:\\back.exe");
    ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_UPDATE)));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 10000));
  };
  // Whether Pelldeck.dat holds the mended tree and then the commands `edits`.
  auto holdsTheEdits = [&](const std::vector<std::string>& edits) {
    cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
    CArchive archive;
    EXPECT_TRUE(archive.Read(&saved, run_.Folder().File("Pelldeck.dat")));
    ASSERT_EQ(tree->Size() + static_cast<int>(edits.size()), saved.Size());
    for (std::size_t i = 0; i < edits.size(); ++i) {
      const cmdlib::CCmdNode* node = saved.GetCNode(tree->Size() + static_cast<int>(i));
      EXPECT_EQ(edits[i], node->GetName());
      EXPECT_STREQ("C:\\back.exe", node->GetParmString(PARM_VALUE));
    }
  };

  // Mended outside the launcher and switched back to, with an edit.
  ASSERT_TRUE(run_.Folder().Write("Pelldeck.dat", mended));
  switchBackAndEdit(tree->Size(), "戻った");
  EXPECT_EQ(second, run_.Folder().Read("Second.dat"));

  // The file receives the edit when the launcher switches away from it again...
  window = OpenFromTray(run_.Top(), run_.ProcessId(), WM_RBUTTONDOWN);
  ASSERT_NE(nullptr, window);
  treeView = GetDlgItem(window, IDC_BS_TREE);
  ChooseDataFile(window, "Second.dat");
  ASSERT_TRUE(WaitUntil([&] { return RootItemChildren(treeView) == 1; }, 10000));
  ASSERT_TRUE(ClickControl(GetDlgItem(window, IDC_BS_UPDATE)));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 10000));
  {
    SCOPED_TRACE("saved at the switch away");
    holdsTheEdits({"戻った"});
  }

  // ...and, back on it with another edit, at exit.
  switchBackAndEdit(tree->Size() + 1, "また戻った");
  ASSERT_TRUE(Exit());
  {
    SCOPED_TRACE("saved at exit");
    holdsTheEdits({"戻った", "また戻った"});
  }
  EXPECT_EQ(second, run_.Folder().Read("Second.dat"));
}

}  // namespace
