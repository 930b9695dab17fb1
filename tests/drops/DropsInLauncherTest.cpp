// Dropped files inside a running launcher: what the real Tavrin.exe cannot be made to show from
// outside. Settings updated while the dropped-file dialog is open (the panel is rebuilt once the
// drop has been handled, and the drop then does nothing), drop handles that are not the launcher's
// own, and a drop on a panel shrunk to its caption.
//
// Each test copies this program into a fresh program folder (with the hook library, the recording
// program, a data file and a settings file) and runs one child test there, where App::Init is the
// launcher's own start-up and the panels can be reached directly. The child tests are disabled in
// a normal run; the parent runs them one by one.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "App.h"
#include "ButtonBase.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "DirPanel.h"
#include "Harness.h"
#include "InLauncherChild.h"
#include "LauncherInProcess.h"
#include "PanelTestSupport.h"
#include "TopWnd.h"

using namespace harness;
using namespace inlauncher;
using namespace paneltest;

namespace {

// ---- Parent side --------------------------------------------------------------------------------

void RunChild(const std::string& name) {
  ProgramFolder folder;
  ASSERT_TRUE(WriteInLauncherFolder(folder, QuietOptions()));
  RunChildIn(folder, name);
}

TEST(DropsInLauncher, SettingsUpdatedWhileTheDialogIsOpenMakeTheDropDoNothing) {
  RunChild("RebuildWhileTheDialogIsOpen");
}

TEST(DropsInLauncher, ANewTreeWhileTheDialogIsOpenKeepsTheDroppedFilesOut) {
  RunChild("NewTreeWhileTheDialogIsOpen");
}

TEST(DropsInLauncher, DropHandlesThatAreNotTheLaunchersOwnAreLeftAlone) {
  RunChild("ForeignHandles");
}

TEST(DropsInLauncher, APanelShrunkToItsCaptionComesBackWithTheNewButtons) {
  RunChild("DropOnShrunkPanel");
}

// ---- Child side ---------------------------------------------------------------------------------

// The launcher in this process, the pointer off its panels.
class InLauncher : public LauncherInProcess {
 protected:
  static std::vector<std::string> TwoFiles() {
    return {FolderFile("a b 表.txt"), FolderFile("c.txt")};
  }

  // Drops TwoFiles() on `panel` with the pointer at `screen`.
  static void DropAt(CDirPanel* panel, POINT screen) {
    SetCursorPos(screen.x, screen.y);
    HDROP drop = MakeDrop(TwoFiles());
    ASSERT_NE(nullptr, drop);
    SendMessageA(panel->GetHwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  }
};

// What the probe did inside the dropped-file dialog's loop.
struct DialogProbe {
  WPARAM answer = 0;                   // the dialog button it presses
  cmdlib::CCmdDir* newTree = nullptr;  // handed to App::SetRoot, or a rebuild without a tree
  bool dialogSeen = false;
  bool rebuildWaited = false;
  HWND rootDuringDialog = nullptr;
} g_probe;

void CALLBACK DialogProbeTimer(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = nullptr;
  for (HWND window : FindWindows("#32770", GetCurrentProcessId())) {
    if (IsWindowVisible(window) && WindowText(window) == "ドロップしたファイルの操作") {
      dialog = window;
    }
  }
  if (!dialog || g_probe.dialogSeen) return;
  g_probe.dialogSeen = true;
  KillTimer(nullptr, id);
  // A settings window's update while the dialog is open.
  g_App->SetRoot(g_probe.newTree);
  g_probe.rebuildWaited = g_App->RebuildPending();
  g_probe.rootDuringDialog =
      g_TopWnd->GetRootPanel() ? g_TopWnd->GetRootPanel()->GetHwnd() : nullptr;
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(g_probe.answer, BN_CLICKED), 0);
}

TEST_F(InLauncher, DISABLED_RebuildWhileTheDialogIsOpen) {
  CDirPanel* root = Root();
  HWND rootWindow = root->GetHwnd();
  g_probe.answer = 3;  // "このファイルで開く"
  ASSERT_NE(0u, SetTimer(nullptr, 0, 50, &DialogProbeTimer));
  DropAt(root, ButtonCentre(root, 0));  // returns when the dialog has ended

  EXPECT_TRUE(g_probe.dialogSeen);
  EXPECT_TRUE(g_probe.rebuildWaited);
  EXPECT_EQ(rootWindow, g_probe.rootDuringDialog);
  // The rebuild runs once the drop has returned: a new root panel over the same tree.
  EXPECT_TRUE(WaitUntil(
      [&] {
        CDirPanel* now = g_TopWnd->GetRootPanel();
        return now && now->GetHwnd() != rootWindow && !g_App->RebuildPending();
      },
      5000));
  EXPECT_EQ(kRootChildren, g_TopWnd->GetRootPanel()->GetButtonCount());
  EXPECT_EQ(kRootChildren, g_App->GetRoot()->Size());
  // The command did not run.
  PumpMessages(1500);
  EXPECT_EQ("", ReadFileBytes(FolderFile("record.txt")));
}

TEST_F(InLauncher, DISABLED_NewTreeWhileTheDialogIsOpen) {
  CDirPanel* root = Root();
  HWND rootWindow = root->GetHwnd();
  g_probe.answer = 1;  // "パネルに追加"
  g_probe.newTree = static_cast<cmdlib::CCmdDir*>(g_App->GetRoot()->Clone());
  g_probe.newTree->PushCNode(new cmdlib::CCmdElem("新", "C:\\none.exe", "", "", "Normal", "0", ""));
  ASSERT_NE(0u, SetTimer(nullptr, 0, 50, &DialogProbeTimer));
  DropAt(root, ButtonCentre(root, 0));

  EXPECT_TRUE(g_probe.dialogSeen);
  EXPECT_TRUE(g_probe.rebuildWaited);
  EXPECT_EQ(rootWindow, g_probe.rootDuringDialog);
  ASSERT_TRUE(WaitUntil(
      [&] {
        CDirPanel* now = g_TopWnd->GetRootPanel();
        return now && now->GetHwnd() != rootWindow && !g_App->RebuildPending();
      },
      5000));
  // The new tree, and nothing dropped in it or in the old one before it went.
  EXPECT_EQ(kRootChildren + 1, g_App->GetRoot()->Size());
  EXPECT_EQ(kRootChildren + 1, g_TopWnd->GetRootPanel()->GetButtonCount());
}

TEST_F(InLauncher, DISABLED_ForeignHandles) {
  CDirPanel* root = Root();
  HWND window = root->GetHwnd();
  SetCursorPos(310, 205);  // the caption strip: a sound drop here adds buttons

  // A block of this process that is no drop list (no end inside it): not read, not freed.
  HGLOBAL junk = GlobalAlloc(GMEM_MOVEABLE, 64);
  ASSERT_NE(nullptr, junk);
  if (auto* bytes = static_cast<unsigned char*>(GlobalLock(junk))) {
    std::memset(bytes, 'x', 64);
    bytes[0] = 20;  // the list right after the header, but without an end
    bytes[1] = bytes[2] = bytes[3] = 0;
    GlobalUnlock(junk);
  }
  SendMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(junk), 0);
  EXPECT_EQ(64u, GlobalSize(junk)) << "the launcher freed a block that was not its drop";
  GlobalFree(junk);

  // A list offset beyond the block.
  HDROP beyond = MakeDrop(TwoFiles());
  ASSERT_NE(nullptr, beyond);
  static_cast<DROPFILES*>(GlobalLock(beyond))->pFiles = 0x7FFFFFF0;
  GlobalUnlock(beyond);
  SendMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(beyond), 0);
  EXPECT_NE(0u, GlobalSize(beyond));
  GlobalFree(beyond);

  // No handle at all.
  SendMessageA(window, WM_DROPFILES, 0, 0);
  EXPECT_EQ(kRootChildren, root->GetButtonCount());
  EXPECT_EQ(kRootChildren, g_App->GetRoot()->Size());

  // A sound drop on the same spot is taken, and its handle freed.
  HDROP drop = MakeDrop(TwoFiles());
  SendMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  EXPECT_EQ(kRootChildren + 2, root->GetButtonCount());
  EXPECT_EQ(kRootChildren + 2, g_App->GetRoot()->Size());
}

TEST_F(InLauncher, DISABLED_DropOnShrunkPanel) {
  CDirPanel* root = Root();
  root->ShrinkToCaption();
  ASSERT_TRUE(SameRect(MakeRect(300, 200, 38, 10), WindowRect(root->GetHwnd())));
  DropAt(root, POINT{310, 205});
  EXPECT_FALSE(root->IsShrunk());
  EXPECT_TRUE(
      SameRect(MakeRect(300, 200, 38, 10 + (kRootChildren + 2) * 38), WindowRect(root->GetHwnd())))
      << RectText(WindowRect(root->GetHwnd()));
  // The new buttons are where the layout puts them, named after the files.
  ASSERT_EQ(kRootChildren + 2, root->GetButtonCount());
  EXPECT_EQ("a b 表", root->GetButton(kRootChildren)->GetTipText());
  EXPECT_EQ("c", root->GetButton(kRootChildren + 1)->GetTipText());
  const RECT square = root->GetButton(kRootChildren + 1)->GetRect();
  EXPECT_EQ(10 + (kRootChildren + 1) * 38, square.top);
  // A later shrink and restore keeps the grown size.
  root->ShrinkToCaption();
  SendMessageA(root->GetHwnd(), WM_SETCURSOR, 0, 0);
  EXPECT_EQ(10 + (kRootChildren + 2) * 38, WindowRect(root->GetHwnd()).bottom - 200);
}

}  // namespace
