// The button-settings window inside a running launcher: its tools, fields, refusals, data-file
// switching, plug-in settings, drags and Update and Cancel, checked against the window's items and
// the launcher's live objects.
//
// Each parent test copies this program into a fresh program folder (hook library, recorder,
// sample tree, settings, test plug-in) and runs one child test there, where App::Init is the
// launcher's own start-up. In the child the window runs modally on the launcher's thread, opened
// by its menu command; a driver thread works it as a user would, through messages (and real
// pointer input for drags) and reads its items and fields.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "App.h"
#include "Archive.h"
#include "Canvas.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "DataFileList.h"
#include "DirPanel.h"
#include "Harness.h"
#include "InLauncherChild.h"
#include "LauncherInProcess.h"
#include "LauncherTestSupport.h"
#include "MainWnd.h"
#include "MainWndIds.h"
#include "PanelTestSupport.h"
#include "Parm.h"
#include "PluginConst.h"
#include "PluginSelectDlgRes.h"
#include "TestPlugin.h"
#include "TopWnd.h"
#include "resource.h"

using namespace harness;
using namespace inlauncher;

namespace {

// ---- Parent side --------------------------------------------------------------------------------

void RunChild(const std::string& name) {
  ProgramFolder folder;
  ASSERT_TRUE(paneltest::WriteInLauncherFolder(folder, paneltest::QuietOptions()));
  ASSERT_TRUE(testplugin::Install(folder, "TestPlugin.tvx"));
  ASSERT_TRUE(folder.Write("TestPlugin.ini",
                           "[TestPlugin]\r\nConfiguredOption=設定済み\\表\r\nConfiguredWork=W1\r\n"
                           "DoConfigure=root\r\n"));
  RunChildIn(folder, name);
}

TEST(ButtonSettingsWindow, ToolsEditACopyAndUpdateMakesItLive) {
  RunChild("ToolsAndUpdate");
}

TEST(ButtonSettingsWindow, CancelAndDataFileSwitching) {
  RunChild("CancelAndDataFiles");
}

TEST(ButtonSettingsWindow, PluginSettingsAndIconPicker) {
  RunChild("PluginSettingsAndIcons");
}

TEST(ButtonSettingsWindow, DragsWithTheRealPointerMoveSubtrees) {
  RunChild("Drags");
}

TEST(ButtonSettingsWindow, CopyTakesTheStoredButtonAndDroppedFilesAddOneCommand) {
  RunChild("CopyAndDroppedFiles");
}

TEST(ButtonSettingsWindow, ChosenFilesOutsideTheCodePageAreKeptByNamesThatOpenThem) {
  RunChild("ChosenNamesOutsideTheCodePage");
}

// ---- Child side ---------------------------------------------------------------------------------

const char kTitle[] = "Tavrinボタン設定";

// Works the open window from a thread of its own; every call is a message the window's thread
// serves in its modal loop.
class Driver {
 public:
  explicit Driver(HWND dialog) : m_dialog(dialog), m_tree(GetDlgItem(dialog, IDC_BS_TREE)) {}

  HWND Dialog() const { return m_dialog; }
  HWND Tree() const { return m_tree; }

  HTREEITEM Next(HTREEITEM item, UINT code) const {
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(m_tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
  }
  HTREEITEM RootItem() const { return Next(nullptr, TVGN_ROOT); }
  HTREEITEM Selection() const { return Next(nullptr, TVGN_CARET); }
  HTREEITEM Parent(HTREEITEM item) const { return Next(item, TVGN_PARENT); }
  std::vector<HTREEITEM> Children(HTREEITEM item) const {
    std::vector<HTREEITEM> children;
    for (HTREEITEM child = Next(item, TVGN_CHILD); child; child = Next(child, TVGN_NEXT)) {
      children.push_back(child);
    }
    return children;
  }
  // The child of `item` with the text, or null.
  HTREEITEM Find(HTREEITEM item, const std::string& text) const {
    for (HTREEITEM child : Children(item)) {
      if (Text(child) == text) return child;
    }
    return nullptr;
  }
  std::vector<std::string> ChildTexts(HTREEITEM item) const {
    std::vector<std::string> texts;
    for (HTREEITEM child : Children(item)) texts.push_back(Text(child));
    return texts;
  }
  std::string Text(HTREEITEM item) const {
    char buffer[2048] = {};
    TVITEMA read = {};
    read.mask = TVIF_TEXT | TVIF_HANDLE;
    read.hItem = item;
    read.pszText = buffer;
    read.cchTextMax = sizeof buffer;
    SendMessageA(m_tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read));
    return buffer;
  }
  UINT State(HTREEITEM item) const {
    return static_cast<UINT>(
        SendMessageA(m_tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), 0xFFFF));
  }
  cmdlib::CCmdNode* Node(HTREEITEM item) const {
    TVITEMA read = {};
    read.mask = TVIF_PARAM | TVIF_HANDLE;
    read.hItem = item;
    SendMessageA(m_tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read));
    return reinterpret_cast<cmdlib::CCmdNode*>(read.lParam);
  }
  void Expand(HTREEITEM item) const {
    SendMessageA(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
  }
  void Select(HTREEITEM item) const {
    SendMessageA(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  }
  // Asks for a selection that the window refuses with a box: answers the box's text, pressing
  // its OK button.
  std::string SelectRefused(HTREEITEM item) const {
    PostMessageA(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    return PressBox("項目確認");
  }
  std::string PressBox(const char* caption) const {
    HWND box = launchertest::WaitForBox(GetCurrentProcessId(), caption, 10000);
    if (!box) return "<no box>";
    const std::string text = launchertest::BoxText(box);
    launchertest::PressOk(box);
    WaitUntil([&] { return !IsWindow(box); }, 5000);
    return text;
  }
  void Press(int id) const {
    SendMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(m_dialog, id)));
  }
  void PostPress(int id) const {
    PostMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(m_dialog, id)));
  }
  std::string Field(int id) const { return WindowText(GetDlgItem(m_dialog, id)); }
  void SetField(int id, const std::string& text) const {
    SetWindowTextA(GetDlgItem(m_dialog, id), text.c_str());
  }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(m_dialog, id)) != FALSE; }
  bool ReadOnly(int id) const {
    return (GetWindowLongPtrA(GetDlgItem(m_dialog, id), GWL_STYLE) & ES_READONLY) != 0;
  }
  int ListSelection(int id) const {
    return static_cast<int>(SendDlgItemMessageA(m_dialog, id, LB_GETCURSEL, 0, 0));
  }
  void SetListSelection(int id, int index) const {
    SendDlgItemMessageA(m_dialog, id, LB_SETCURSEL, index, 0);
  }
  cmdlib::CCmdDir* EditedRoot() const {
    return reinterpret_cast<cmdlib::CCmdDir*>(SendMessageA(m_dialog, WM_GETROOTNODE, 0, 0));
  }

 private:
  HWND m_dialog;
  HWND m_tree;
};

std::vector<std::string> ChildNames(const cmdlib::CCmdNode* dir) {
  std::vector<std::string> names;
  for (int i = 0; i < dir->Size(); ++i) names.push_back(dir->GetCNode(i)->GetName());
  return names;
}

int Sequence() {
  return g_App->GetParm()->GetParmInt(IDS_SSEQUENCENO);
}

std::string Numbered(const char* prefix, int number) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%05d", prefix, number);
  return text;
}

// What the screen shows over the tree view once the window has opened and painted, against the
// view's own rendering (WM_PRINT into a memory picture): a sibling that paints over the view made
// at run time (the sunken frame around it) shows as a flat grey area here. Nothing is repainted
// on purpose before the screen is read. Saves the screen's picture as `png`.
void ExpectTreeShownAsItPaints(const Driver& d, const char* png) {
  WaitUntil(
      [&] {
        return !GetUpdateRect(d.Dialog(), nullptr, FALSE) &&
               !GetUpdateRect(d.Tree(), nullptr, FALSE);
      },
      5000);
  Sleep(300);
  RECT rect = {};
  ASSERT_TRUE(GetWindowRect(d.Tree(), &rect));
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  Canvas screen(width, height);
  ASSERT_TRUE(screen.CaptureScreen(rect.left, rect.top));
  screen.SavePng(png);
  Canvas own(width, height);
  SendMessageA(d.Tree(), WM_PRINT, reinterpret_cast<WPARAM>(own.Dc()),
               PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  int differences = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) differences += screen.Pixel(x, y) != own.Pixel(x, y);
  }
  EXPECT_LT(differences, width * height / 100) << "of " << width * height << " pixels";

  // The root item's label is drawn: its row holds more than the view's background colour.
  RECT label = {};
  HTREEITEM root = d.RootItem();
  std::memcpy(&label, &root, sizeof root);
  ASSERT_TRUE(SendMessageA(d.Tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label)));
  const COLORREF background = screen.Pixel(width - 2, height - 2);
  int marked = 0;
  for (int y = label.top; y < label.bottom; ++y) {
    for (int x = label.left; x < label.right; ++x) marked += screen.Pixel(x, y) != background;
  }
  EXPECT_GT(marked, 20) << "the root item's label on the screen";
}

class InLauncher : public LauncherInProcess {
 protected:
  // Opens the window through the top window's menu command and runs `script` against it from a
  // driver thread; returns when the window has closed. A script that leaves the window open has
  // it cancelled.
  static void RunWindow(const std::function<void(const Driver&)>& script) {
    std::atomic<bool> found{false};
    std::thread driver([&] {
      HWND dialog = nullptr;
      WaitUntil(
          [&] {
            for (HWND window : FindWindows("#32770", GetCurrentProcessId())) {
              if (WindowText(window) == kTitle && IsWindowVisible(window)) dialog = window;
            }
            return dialog != nullptr;
          },
          15000);
      found = dialog != nullptr;
      if (!dialog) return;
      script(Driver(dialog));
      if (IsWindow(dialog)) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_BS_CANCEL, BN_CLICKED), 0);
      }
    });
    SendMessageA(g_TopWnd->GetHwnd(), WM_COMMAND, IDM_BUTTONSETTING, 0);
    driver.join();
    EXPECT_TRUE(found) << "the window did not open";
    // The rebuild an update asked for runs once the window's call has returned.
    EXPECT_TRUE(WaitUntil([] { return !g_App->RebuildPending(); }, 5000));
  }

  static bool MenuGrayed() {
    return (GetMenuState(g_TopWnd->GetMenu(), IDM_BUTTONSETTING, MF_BYCOMMAND) & MF_GRAYED) != 0;
  }
};

TEST_F(InLauncher, DISABLED_ToolsAndUpdate) {
  const int first = Sequence();
  const std::string liveBefore = CArchive().FormatTree(g_App->GetRoot());
  EXPECT_FALSE(MenuGrayed());
  RunWindow([&](const Driver& d) {
    EXPECT_TRUE(MenuGrayed());
    // What the user sees at once is the tree, not the frame around it.
    ExpectTreeShownAsItPaints(d, "buttonsettings-tree-open.png");
    // Opening: the root item, collapsed, holding the live tree's first level; it is selected.
    HTREEITEM root = d.RootItem();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ("ROOT", d.Text(root));
    EXPECT_EQ(0u, d.State(root) & TVIS_EXPANDED);
    EXPECT_EQ(root, d.Selection());
    EXPECT_EQ("ルート", d.Field(IDC_BS_TYPE));
    EXPECT_EQ("Root", d.Field(IDC_BS_NAME));
    EXPECT_EQ("Pelldeck.dat", d.Field(IDC_BS_DATAFILE));
    EXPECT_EQ((std::vector<std::string>{"記録", "サブ下", "独立", "横並び", "予備"}),
              d.ChildTexts(root));
    d.Expand(root);

    // A panel: direction list on, command fields read-only, copy off.
    HTREEITEM sub = d.Find(root, "サブ下");
    d.Select(sub);
    EXPECT_EQ("パネル", d.Field(IDC_BS_TYPE));
    EXPECT_EQ(DIRECTION_DOWN, d.ListSelection(IDC_BS_DIRECTION));
    EXPECT_TRUE(d.ReadOnly(IDC_BS_VALUE));
    EXPECT_FALSE(d.ReadOnly(IDC_BS_ICONFILE));
    EXPECT_FALSE(d.Enabled(IDC_BS_COPY));
    EXPECT_TRUE(d.Enabled(IDC_BS_DIRECTION));
    EXPECT_FALSE(d.Enabled(IDC_BS_SIZE));

    // A new command goes beside the selected panel, at the end of its parent, and is selected.
    d.Press(IDC_BS_ADDCMD);
    EXPECT_EQ(first + 1, Sequence());
    HTREEITEM added = d.Children(root).back();
    EXPECT_EQ(Numbered("CMD", first), d.Text(added));
    EXPECT_EQ(added, d.Selection());
    EXPECT_EQ("コマンド", d.Field(IDC_BS_TYPE));
    EXPECT_EQ("*", d.Field(IDC_BS_VALUE));
    EXPECT_FALSE(d.ReadOnly(IDC_BS_VALUE));
    EXPECT_TRUE(d.Enabled(IDC_BS_COPY));

    // Edits reach the item's node when another item is selected.
    d.SetField(IDC_BS_NAME, "新しい表");
    d.SetField(IDC_BS_VALUE, "C:\\表\\x.exe");
    d.SetField(IDC_BS_OPTION, "/o");
    d.SetField(IDC_BS_WORK, "D:\\w");
    d.SetListSelection(IDC_BS_SIZE, CMDSIZE_MAX);
    d.Select(root);
    EXPECT_EQ("新しい表", d.Text(added));
    const cmdlib::CCmdNode* node = d.Node(added);
    EXPECT_STREQ("新しい表", node->GetName());
    EXPECT_STREQ("C:\\表\\x.exe", node->GetParmString(PARM_VALUE));
    EXPECT_STREQ("/o", node->GetParmString(PARM_OPTION));
    EXPECT_STREQ("D:\\w", node->GetParmString(PARM_WORK));
    EXPECT_EQ(CMDSIZE_MAX, node->GetParmInt(PARM_SIZE));

    // Refusals: an empty name and a sibling's name keep the selection and the node.
    d.Select(added);
    d.SetField(IDC_BS_NAME, "");
    EXPECT_NE(std::string::npos, d.SelectRefused(root).find("名前を入力して下さい"));
    EXPECT_EQ(added, d.Selection());
    d.SetField(IDC_BS_NAME, "記録");
    EXPECT_NE(std::string::npos, d.SelectRefused(root).find("名前が重複しています"));
    EXPECT_EQ(added, d.Selection());
    EXPECT_STREQ("新しい表", node->GetName());
    d.SetField(IDC_BS_NAME, "abc");
    d.Select(root);
    EXPECT_EQ(root, d.Selection());
    EXPECT_EQ("abc", d.Text(added));

    // Copies of a command append "～Copy" each time; a panel is not copied.
    d.Select(added);
    d.Press(IDC_BS_COPY);
    d.Press(IDC_BS_COPY);
    EXPECT_EQ("abc～Copy～Copy", d.Text(d.Selection()));
    EXPECT_EQ("C:\\表\\x.exe", d.Field(IDC_BS_VALUE));
    const std::size_t before = d.Children(root).size();
    d.Select(d.Find(root, "独立"));
    d.Press(IDC_BS_COPY);
    EXPECT_EQ(before, d.Children(root).size());

    // A new panel comes with one command; the counter grows by 2.
    d.Select(root);
    const int panelNumber = Sequence();
    d.Press(IDC_BS_ADDPANEL);
    EXPECT_EQ(panelNumber + 2, Sequence());
    HTREEITEM panel = d.Children(root).back();
    EXPECT_EQ(Numbered("SUB", panelNumber), d.Text(panel));
    EXPECT_EQ((std::vector<std::string>{Numbered("CMD", panelNumber + 1)}), d.ChildTexts(panel));
    EXPECT_EQ(d.Children(panel).front(), d.Selection());
    EXPECT_EQ("C:\\", d.Field(IDC_BS_VALUE));

    // Delete takes a panel with everything below it; the root item stays.
    d.Select(sub);
    d.Press(IDC_BS_DELETE);
    EXPECT_EQ(nullptr, d.Find(root, "サブ下"));
    d.Select(root);
    d.Press(IDC_BS_DELETE);
    EXPECT_EQ(root, d.RootItem());

    // Enter and Escape do nothing.
    d.Press(IDOK);
    d.Press(IDCANCEL);
    EXPECT_TRUE(IsWindow(d.Dialog()));

    // A plug-in's request gets the tree being edited, anew each time.
    const cmdlib::CCmdDir* copy = d.EditedRoot();
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("SetingRoot", copy->GetName());
    const std::vector<std::string> expected = {
        "記録", "独立",      "横並び",          "予備",
        "abc",  "abc～Copy", "abc～Copy～Copy", Numbered("SUB", panelNumber)};
    EXPECT_EQ(expected, ChildNames(copy));
    // Not the live tree, which has not changed.
    EXPECT_EQ(liveBefore, CArchive().FormatTree(g_App->GetRoot()));
    d.PostPress(IDC_BS_UPDATE);
  });
  EXPECT_FALSE(MenuGrayed());

  // Update made the edited tree live and rebuilt the panels from it.
  const cmdlib::CCmdDir* live = g_App->GetRoot();
  EXPECT_EQ((std::vector<std::string>{"記録", "独立", "横並び", "予備", "abc", "abc～Copy",
                                      "abc～Copy～Copy", Numbered("SUB", first + 1)}),
            ChildNames(live));
  EXPECT_EQ(8, Root()->GetButtonCount());
  EXPECT_STREQ("C:\\表\\x.exe", live->GetCNode(5)->GetParmString(PARM_VALUE));
  EXPECT_EQ(paneltest::kStandaloneX, live->GetCNode(1)->GetParmInt(PARM_POSX));
  EXPECT_EQ(2, live->GetCNode(1)->Size());
  EXPECT_EQ("Pelldeck.dat", g_App->GetDataFileList()->GetCurrentName());
}

TEST_F(InLauncher, DISABLED_CancelAndDataFiles) {
  CDataFileList* files = g_App->GetDataFileList();
  // What the live tree gains while the window is open (a file dropped on a panel, say) must
  // reach its file when another file becomes current.
  g_App->GetRoot()->PushCNode(new cmdlib::CCmdElem("落とした", "C:\\d.txt", "", "", "", "0", ""));
  const std::string live = CArchive().FormatTree(g_App->GetRoot());
  const std::string onDisk = ReadFileBytes(FolderFile("Pelldeck.dat"));
  ASSERT_NE(live, onDisk);

  // Cancel: nothing changes, not even after a switch and new items.
  RunWindow([&](const Driver& d) {
    d.Press(IDC_BS_ADDCMD);
    d.SetField(IDC_BS_DATAFILE, "別");
    d.PostPress(IDC_BS_LOADFILE);
    HWND box = launchertest::WaitForBox(GetCurrentProcessId(), "別", 10000);
    ASSERT_NE(nullptr, box);
    EXPECT_NE(std::string::npos, launchertest::BoxText(box).find("設定ファイルが見つかりません"));
    PostMessageA(box, WM_COMMAND, IDYES, 0);
    WaitUntil([&] { return !IsWindow(box); }, 5000);
    EXPECT_EQ("別.dat", d.Field(IDC_BS_DATAFILE));
    // Chosen, not current: an exit now would save to the opening file.
    EXPECT_EQ("Pelldeck.dat", files->GetCurrentName());
    d.PostPress(IDC_BS_CANCEL);
  });
  EXPECT_EQ(live, CArchive().FormatTree(g_App->GetRoot()));
  EXPECT_EQ("Pelldeck.dat", files->GetCurrentName());
  EXPECT_EQ(onDisk, ReadFileBytes(FolderFile("Pelldeck.dat")));
  EXPECT_FALSE(FileExists(FolderFile("別.dat")));

  // Names that cannot be data files are refused; a new one is chosen, and Update writes the live
  // tree to the file that stops being current before the new one becomes current.
  RunWindow([&](const Driver& d) {
    d.SetField(IDC_BS_DATAFILE, "..\\外");
    d.PostPress(IDC_BS_LOADFILE);
    EXPECT_NE(std::string::npos, d.PressBox("..\\外").find(".dat"));
    d.SetField(IDC_BS_DATAFILE, "新しい.DAT");
    d.PostPress(IDC_BS_LOADFILE);
    HWND box = launchertest::WaitForBox(GetCurrentProcessId(), "新しい.DAT", 10000);
    ASSERT_NE(nullptr, box);
    PostMessageA(box, WM_COMMAND, IDYES, 0);
    WaitUntil([&] { return !IsWindow(box); }, 5000);
    d.Select(d.Find(d.RootItem(), "予備"));
    d.Press(IDC_BS_DELETE);
    d.PostPress(IDC_BS_UPDATE);
  });
  EXPECT_EQ("新しい.DAT", files->GetCurrentName());
  EXPECT_EQ(live, ReadFileBytes(FolderFile("Pelldeck.dat")));
  const std::vector<std::string> edited = {"記録", "サブ下", "独立", "横並び", "落とした"};
  EXPECT_EQ(edited, ChildNames(g_App->GetRoot()));

  // Back to the first file by a case variant of its name: its items come from the file, and
  // Update makes them live; the file left gets the edited tree.
  RunWindow([&](const Driver& d) {
    d.SetField(IDC_BS_DATAFILE, "pelldeck.DAT");
    d.Press(IDC_BS_LOADFILE);
    EXPECT_EQ("Pelldeck.dat", d.Field(IDC_BS_DATAFILE));
    EXPECT_EQ((std::vector<std::string>{"記録", "サブ下", "独立", "横並び", "予備", "落とした"}),
              d.ChildTexts(d.RootItem()));
    d.PostPress(IDC_BS_UPDATE);
  });
  EXPECT_EQ("Pelldeck.dat", files->GetCurrentName());
  EXPECT_EQ(6, g_App->GetRoot()->Size());
  cmdlib::CCmdDir second("Dir1", "0", "0", "", "", "", "");
  EXPECT_TRUE(CArchive().Read(&second, FolderFile("新しい.DAT")));
  EXPECT_EQ(edited, ChildNames(&second));
}

// The shell's picker stand-in: a fixed file (this program, unless set) and index, or nothing
// chosen.
bool g_pickerChooses = true;
std::wstring g_pickerPath;
int g_pickerCalls = 0;
bool FakePicker(HWND, std::wstring& path, int& index) {
  ++g_pickerCalls;
  if (!g_pickerChooses) return false;
  path = g_pickerPath.empty() ? Wide(OwnPath()) : g_pickerPath;
  index = 0;
  return true;
}

TEST_F(InLauncher, DISABLED_PluginSettingsAndIcons) {
  g_App->GetRoot()->PushCNode(new cmdlib::CCmdPlugin("P1", "TestPlugin", "old", "", "0", "42"));
  g_App->GetRoot()->PushCNode(new cmdlib::CCmdPlugin("P2", "NotInstalled", "keep", "", "0", "7"));
  CMainWnd::SetIconPicker(&FakePicker);
  RunWindow([&](const Driver& d) {
    HTREEITEM root = d.RootItem();
    HTREEITEM plugin = d.Find(root, "P1");
    d.Select(plugin);
    EXPECT_EQ("プラグイン", d.Field(IDC_BS_TYPE));
    EXPECT_EQ("", d.Field(IDC_BS_OPTION));
    EXPECT_TRUE(d.Enabled(IDC_BS_PLUGINSETTING));
    EXPECT_FALSE(d.Enabled(IDC_BS_CHANGEICON));
    d.Press(IDC_BS_PLUGINSETTING);
    const cmdlib::CCmdNode* node = d.Node(plugin);
    EXPECT_STREQ("設定済み\\表", node->GetParmString(PARM_OPTION));
    EXPECT_STREQ("W1", node->GetParmString(PARM_WORK));
    // A name that is not registered opens nothing and changes nothing.
    HTREEITEM missing = d.Find(root, "P2");
    d.Select(missing);
    d.Press(IDC_BS_PLUGINSETTING);
    EXPECT_STREQ("keep", d.Node(missing)->GetParmString(PARM_OPTION));

    // A new plug-in button: chosen in the plug-in chooser, named after the plug-in and the
    // counter, its own settings opened at once for it.
    d.Select(root);
    const int number = Sequence();
    d.PostPress(IDC_BS_ADDPLUGIN);
    HWND chooser = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
          for (HWND window : FindWindows("#32770", GetCurrentProcessId())) {
            if (WindowText(window) == "プラグイン選択" && IsWindowVisible(window)) chooser = window;
          }
          return chooser != nullptr;
        },
        10000));
    PostMessageA(chooser, WM_COMMAND, MAKEWPARAM(IDC_PLUGINADD, BN_CLICKED), 0);
    const std::string newName = "TestPlugin_" + Numbered("", number);
    HTREEITEM added = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
          added = d.Find(root, newName);
          const cmdlib::CCmdNode* node = added ? d.Node(added) : nullptr;
          return node && std::string(node->GetParmString(PARM_OPTION)) == "設定済み\\表";
        },
        10000));
    EXPECT_EQ(number + 1, Sequence());
    EXPECT_EQ(added, d.Selection());
    EXPECT_EQ(number, d.Node(added)->GetParmInt(PARM_UNO));
    EXPECT_STREQ("TestPlugin", d.Node(added)->GetParmString(PARM_VALUE));

    // The icon picker: nothing chosen changes nothing; a choice goes to the icon file field and,
    // applied, to the node.
    HTREEITEM command = d.Find(root, "記録");
    d.Select(command);
    const std::string value = d.Field(IDC_BS_VALUE);
    g_pickerChooses = false;
    d.Press(IDC_BS_CHANGEICON);
    EXPECT_EQ("", d.Field(IDC_BS_ICONFILE));
    g_pickerChooses = true;
    d.Press(IDC_BS_CHANGEICON);
    EXPECT_EQ(OwnPath(), d.Field(IDC_BS_ICONFILE));
    d.Select(root);
    EXPECT_EQ(OwnPath(), d.Node(command)->GetParmString(PARM_ICONFILE));
    EXPECT_EQ(value, d.Node(command)->GetParmString(PARM_VALUE));
    d.PostPress(IDC_BS_UPDATE);
  });
  CMainWnd::SetIconPicker(nullptr);
  EXPECT_EQ(2, g_pickerCalls);

  // The plug-in ran as a settings-only instance of that button and saw the tree being edited.
  const std::vector<testplugin::LogEntry> log = testplugin::ReadLog(FolderFile("TestPlugin.log"));
  const std::vector<testplugin::LogEntry> inits = testplugin::Calls(log, "Init");
  const auto configure = std::find_if(inits.begin(), inits.end(), [](const auto& entry) {
    return entry.IntArg("Index") == PLUGIN_INDEX_CONFIGURE;
  });
  ASSERT_NE(inits.end(), configure);
  EXPECT_EQ(42, configure->IntArg("UNo"));
  EXPECT_EQ("old", configure->Arg("Option"));
  const std::vector<testplugin::LogEntry> roots = testplugin::Calls(log, "Action");
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(7, roots.front().IntArg("size"));
  EXPECT_NE(std::string::npos, roots.front().Arg("children").find("P1\tP2"));
  // Update made it live: the panels' instance of the button has the stored texts.
  const cmdlib::CCmdNode* live = g_App->GetRoot()->GetCNode(5);
  EXPECT_STREQ("設定済み\\表", live->GetParmString(PARM_OPTION));
}

// Where on an item's row a drag ends.
enum class OnRow { kLabel, kRightOfLabel, kIndent };

// A point of the item's row in screen coordinates, scrolled into view first.
POINT RowPoint(const Driver& d, HTREEITEM item, OnRow where = OnRow::kLabel) {
  SendMessageA(d.Tree(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  RECT rect = {};
  // TVM_GETITEMRECT takes the item in the rectangle's first bytes.
  std::memcpy(&rect, &item, sizeof item);
  SendMessageA(d.Tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
  RECT client = {};
  GetClientRect(d.Tree(), &client);
  POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  if (where == OnRow::kRightOfLabel) point.x = (rect.right + client.right) / 2;
  // Left of the item's icon (16 pixels and a gap before the label): its indent.
  if (where == OnRow::kIndent) point.x = rect.left - 16 - 6;
  ClientToScreen(d.Tree(), &point);
  return point;
}

// A drag with the real pointer: press, a few small moves (enough for the view to start a drag),
// then the moves to the target and the release.
void Drag(const Driver& d, HTREEITEM from, HTREEITEM to, int button = 1,
          OnRow where = OnRow::kLabel) {
  const POINT start = RowPoint(d, from);
  const POINT end = RowPoint(d, to, where);
  MovePointer(start.x, start.y);
  const std::string b = std::to_string(button);
  RunHost("/usr/bin/xdotool mousedown " + b);
  for (int step = 1; step <= 4; ++step) MovePointer(start.x + 2 * step, start.y + 3 * step);
  MovePointer((start.x + end.x) / 2, (start.y + end.y) / 2);
  MovePointer(end.x, end.y);
  Sleep(150);
  RunHost("/usr/bin/xdotool mouseup " + b);
  Sleep(300);
}

TEST_F(InLauncher, DISABLED_Drags) {
  RunWindow([&](const Driver& d) {
    HTREEITEM root = d.RootItem();
    d.Expand(root);
    HTREEITEM sub = d.Find(root, "サブ下");
    d.Expand(sub);
    HTREEITEM grand = d.Find(sub, "孫右");
    d.Expand(grand);

    // A command onto a command of another panel: right after it, in that panel.
    d.Select(root);
    Drag(d, d.Find(root, "記録"), d.Find(sub, "メモ一"));
    EXPECT_EQ((std::vector<std::string>{"メモ一", "記録", "メモ二", "表示", "孫右"}),
              d.ChildTexts(sub));
    EXPECT_EQ(nullptr, d.Find(root, "記録"));
    // The moved item keeps its node and is not selected or marked.
    HTREEITEM moved = d.Find(sub, "記録");
    ASSERT_NE(nullptr, moved);
    EXPECT_STREQ("記録", d.Node(moved)->GetName());
    EXPECT_EQ(0u, d.State(moved) & (TVIS_SELECTED | TVIS_DROPHILITED));
    EXPECT_EQ(nullptr, d.Next(nullptr, TVGN_DROPHILITE));

    // A panel onto its own descendant: nothing moves.
    Drag(d, sub, d.Find(grand, "孫一"));
    EXPECT_EQ(sub, d.Find(root, "サブ下"));
    Drag(d, sub, sub);
    EXPECT_EQ(sub, d.Find(root, "サブ下"));
    EXPECT_EQ(nullptr, d.Next(nullptr, TVGN_DROPHILITE));

    // A panel onto another panel, with the right button: it becomes that panel's last child with
    // everything below it, expanded as it was.
    HTREEITEM row = d.Find(root, "横並び");
    Drag(d, sub, row, 3);
    HTREEITEM movedSub = d.Find(row, "サブ下");
    ASSERT_NE(nullptr, movedSub);
    EXPECT_EQ("サブ下", d.ChildTexts(row).back());
    EXPECT_EQ((std::vector<std::string>{"メモ一", "記録", "メモ二", "表示", "孫右"}),
              d.ChildTexts(movedSub));
    EXPECT_EQ((std::vector<std::string>{"孫一", "孫二"}), d.ChildTexts(d.Find(movedSub, "孫右")));
    EXPECT_NE(0u, d.State(movedSub) & TVIS_EXPANDED);

    // A drop anywhere on a row counts as on that row's item: right of its label, or on its
    // indent left of the icon.
    d.Expand(row);
    Drag(d, d.Find(movedSub, "表示"), d.Find(movedSub, "メモ一"), 1, OnRow::kRightOfLabel);
    EXPECT_EQ((std::vector<std::string>{"メモ一", "表示", "記録", "メモ二", "孫右"}),
              d.ChildTexts(movedSub));
    HTREEITEM movedGrand = d.Find(movedSub, "孫右");
    Drag(d, d.Find(movedSub, "メモ二"), d.Find(movedGrand, "孫一"), 1, OnRow::kIndent);
    EXPECT_EQ((std::vector<std::string>{"孫一", "メモ二", "孫二"}), d.ChildTexts(movedGrand));
    EXPECT_EQ((std::vector<std::string>{"メモ一", "表示", "記録", "孫右"}), d.ChildTexts(movedSub));
    EXPECT_EQ(nullptr, d.Next(nullptr, TVGN_DROPHILITE));

    // Typed edits of the dragged item go with it.
    HTREEITEM spare = d.Find(root, "予備");
    d.Select(spare);
    d.SetField(IDC_BS_NAME, "予備改");
    Drag(d, spare, d.Find(root, "独立"));
    EXPECT_NE(nullptr, d.Find(d.Find(root, "独立"), "予備改"));
    d.PostPress(IDC_BS_UPDATE);
  });
  const cmdlib::CCmdNode* row = g_App->GetRoot()->GetCNode(1);
  EXPECT_STREQ("横並び", row->GetName());
  EXPECT_STREQ("サブ下", row->GetCNode(4)->GetName());
  EXPECT_EQ(4, row->GetCNode(4)->Size());
  EXPECT_EQ(3, row->GetCNode(4)->GetCNode(3)->Size());
}

TEST_F(InLauncher, DISABLED_CopyAndDroppedFiles) {
  const std::string first = FolderFile("表メモ.txt");
  const std::string second = FolderFile("second.txt");
  const std::string clash = FolderFile("記録改.exe");
  for (const std::string& path : {first, second, clash}) ASSERT_TRUE(WriteFileBytes(path, "x"));
  RunWindow([&](const Driver& d) {
    HTREEITEM root = d.RootItem();
    d.Expand(root);

    // Copy clones the button as stored; the edits typed meanwhile go to the original, which is
    // left when the copy is selected.
    HTREEITEM command = d.Find(root, "記録");
    const std::string stored = d.Node(command)->GetParmString(PARM_VALUE);
    d.Select(command);
    d.SetField(IDC_BS_NAME, "記録改");
    d.SetField(IDC_BS_VALUE, "C:\\改\\new.exe");
    d.Press(IDC_BS_COPY);
    HTREEITEM copy = d.Children(root).back();
    EXPECT_EQ("記録～Copy", d.Text(copy));
    EXPECT_EQ(copy, d.Selection());
    EXPECT_EQ(stored, d.Node(copy)->GetParmString(PARM_VALUE));
    EXPECT_EQ(stored, d.Field(IDC_BS_VALUE));
    EXPECT_EQ("記録改", d.Text(command));
    EXPECT_STREQ("C:\\改\\new.exe", d.Node(command)->GetParmString(PARM_VALUE));

    // Pending edits the original refuses: the copy is made all the same and stays unselected.
    d.Select(command);
    d.SetField(IDC_BS_NAME, "");
    d.PostPress(IDC_BS_COPY);
    EXPECT_NE(std::string::npos, d.PressBox("項目確認").find("名前を入力して下さい"));
    EXPECT_EQ("記録改～Copy", d.Text(d.Children(root).back()));
    EXPECT_EQ(command, d.Selection());
    EXPECT_STREQ("記録改", d.Node(command)->GetName());
    d.SetField(IDC_BS_NAME, "記録改");

    // Files dropped on the window: one new command beside the selection, for the first file
    // only, named by its title (no folder, no extension), pointing at it.
    d.Select(root);
    const int number = Sequence();
    const std::size_t before = d.Children(root).size();
    SendMessageA(d.Dialog(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(paneltest::MakeDrop({first, second})), 0);
    ASSERT_EQ(before + 1, d.Children(root).size());
    HTREEITEM dropped = d.Children(root).back();
    EXPECT_EQ("表メモ", d.Text(dropped));
    EXPECT_EQ(dropped, d.Selection());
    EXPECT_STREQ(first.c_str(), d.Node(dropped)->GetParmString(PARM_VALUE));
    EXPECT_EQ(number + 1, Sequence());
    EXPECT_EQ(nullptr, d.Find(root, "second"));

    // A file whose title a sibling already has: the box says so and the new command keeps the
    // name and Value it was made with.
    PostMessageA(d.Dialog(), WM_DROPFILES, reinterpret_cast<WPARAM>(paneltest::MakeDrop({clash})),
                 0);
    EXPECT_NE(std::string::npos, d.PressBox("項目確認").find("名前が重複しています"));
    ASSERT_EQ(before + 2, d.Children(root).size());
    HTREEITEM refused = d.Children(root).back();
    EXPECT_EQ(Numbered("CMD", number + 1), d.Text(refused));
    EXPECT_STREQ("*", d.Node(refused)->GetParmString(PARM_VALUE));
    EXPECT_EQ(number + 2, Sequence());
  });
}

// The texts of a box's static controls in UTF-16, joined by "\n".
std::wstring WideBoxText(HWND box) {
  std::wstring text;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t part[4096] = L"";
    if (ClassName(child) == "Static" && GetWindowTextW(child, part, 4096) > 0) {
      if (!text.empty()) text += L'\n';
      text += part;
    }
  }
  return text;
}

TEST_F(InLauncher, DISABLED_ChosenNamesOutsideTheCodePage) {
  // "Zoë.txt" beside the file a best fit of its name names; the code page cannot hold the first.
  const std::wstring own = Wide(FolderFile("")) + L"Zo\u00EB.txt";
  const std::wstring ownIcon = Wide(FolderFile("")) + L"Zo\u00EB.ico";
  const std::wstring gone = Wide(FolderFile("")) + L"J\u00FCrgen-gone.ico";
  ASSERT_TRUE(WriteFileBytes(own, "own Zoe-umlaut"));
  ASSERT_TRUE(WriteFileBytes(FolderFile("Zoe.txt"), "plain Zoe"));
  ASSERT_TRUE(WriteFileBytes(ownIcon, "own icon"));
  ASSERT_TRUE(WriteFileBytes(FolderFile("Zoe.ico"), "plain icon"));
  CMainWnd::SetIconPicker(&FakePicker);
  std::string chosenValue;
  std::string chosenIcon;
  RunWindow([&](const Driver& d) {
    HTREEITEM command = d.Find(d.RootItem(), "記録");
    d.Select(command);

    // The file chooser, shown wide, driven as a user types the name and presses OK.
    d.PostPress(IDC_BS_BROWSE);
    HWND chooser = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
          for (HWND window : FindWindows("#32770", GetCurrentProcessId())) {
            if (WindowText(window) == "ファイルを開く" && IsWindowVisible(window)) chooser = window;
          }
          return chooser != nullptr;
        },
        10000));
    Sleep(300);
    for (int id : {1148, 1152}) {
      if (HWND edit = GetDlgItem(chooser, id)) {
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(own.c_str()));
      }
    }
    PostMessageA(chooser, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }, 10000));
    ASSERT_TRUE(WaitUntil([&] { return d.Field(IDC_BS_NAME) == "Zoe.txt"; }, 5000))
        << d.Field(IDC_BS_NAME);
    chosenValue = d.Field(IDC_BS_VALUE);
    EXPECT_EQ("own Zoe-umlaut", ReadFileBytes(chosenValue)) << chosenValue;

    // The icon picker's choice goes to the icon file field by a name that opens it.
    g_pickerChooses = true;
    g_pickerPath = ownIcon;
    d.Press(IDC_BS_CHANGEICON);
    chosenIcon = d.Field(IDC_BS_ICONFILE);
    EXPECT_EQ("own icon", ReadFileBytes(chosenIcon)) << chosenIcon;
    Sleep(300);
    SaveScreenshot("buttonsettings-chosen-outside-codepage.png", d.Dialog());

    // A choice whose name has no form in the code page: the box, and the field as it was.
    g_pickerPath = gone;
    d.PostPress(IDC_BS_CHANGEICON);
    HWND box = launchertest::WaitForBox(GetCurrentProcessId(), "MainWnd", 10000);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(d.Dialog(), GetWindow(box, GW_OWNER));
    const std::wstring text = WideBoxText(box);
    EXPECT_NE(std::wstring::npos, text.find(L"次のファイルの名前は保存できません。"));
    EXPECT_NE(std::wstring::npos, text.find(gone));
    Sleep(300);
    SaveScreenshot("buttonsettings-icon-name-not-stored.png", box);
    launchertest::PressOk(box);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000));
    EXPECT_EQ(chosenIcon, d.Field(IDC_BS_ICONFILE));

    d.Select(d.RootItem());
    EXPECT_EQ(chosenValue, d.Node(command)->GetParmString(PARM_VALUE));
    EXPECT_EQ(chosenIcon, d.Node(command)->GetParmString(PARM_ICONFILE));
    d.PostPress(IDC_BS_UPDATE);
  });
  CMainWnd::SetIconPicker(nullptr);
  g_pickerPath.clear();
  const cmdlib::CCmdNode* live = g_App->GetRoot()->GetCNode(0);
  EXPECT_EQ(chosenValue, live->GetParmString(PARM_VALUE));
  EXPECT_EQ(chosenIcon, live->GetParmString(PARM_ICONFILE));
}

}  // namespace
