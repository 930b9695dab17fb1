// The panel window driven from inside a running launcher: shrinking to the caption and the three
// restore requests, the messages that carry pointers, a click whose command opens the "Input
// Parm" box while a rebuild is asked for, the opening animation, and a press the pointer leaves.
//
// Each test copies this program into a fresh program folder (with the hook library, the recording
// program, a data file and a settings file) and runs one child test there, where App::Init is the
// launcher's own start-up and the panels can be reached directly. The child tests are disabled in
// a normal run; the parent runs them one by one.
#include <gtest/gtest.h>

#include <string>

#include "App.h"
#include "ButtonBase.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "DirPanel.h"
#include "Harness.h"
#include "HotEdges.h"
#include "InLauncherChild.h"
#include "LauncherInProcess.h"
#include "PanelTestSupport.h"
#include "PluginConst.h"
#include "TopWnd.h"
#include "resource.h"

using namespace harness;
using namespace inlauncher;
using namespace paneltest;

namespace {

// ---- Parent side --------------------------------------------------------------------------------

struct ChildSetup {
  std::vector<std::string> options = QuietOptions();
  const char* rootDirection = "Auto";
  const char* firstOption = "root-click";
  bool plugin = false;  // the test plug-in "TestCommand" in the Plugin folder
};

void RunChild(const std::string& name, const ChildSetup& setup = ChildSetup()) {
  ProgramFolder folder;
  ASSERT_TRUE(WriteInLauncherFolder(folder, setup.options, setup.rootDirection, setup.firstOption));
  if (setup.plugin) {
    ASSERT_TRUE(folder.MakeFolder("Plugin"));
    ASSERT_TRUE(folder.CopyFileIn(TestBinDir() + "testplugins\\TestCommand.tvx",
                                  "Plugin\\TestCommand.tvx"));
  }
  RunChildIn(folder, name);
}

TEST(PanelWindow, ShrinksAColumnToItsCaptionAndRestoresAsAsked) {
  RunChild("ShrinkAndRestore");
}

TEST(PanelWindow, ShrinksARowToItsCaptionAndRestores) {
  ChildSetup setup;
  setup.rootDirection = "Right";
  RunChild("ShrinkRow", setup);
}

TEST(PanelWindow, PointerCarryingMessagesAreAnsweredOnlyOnTheLaunchersThread) {
  ChildSetup setup;
  setup.plugin = true;
  RunChild("OwnThreadOnly", setup);
}

TEST(PanelWindow, ACommandThatAsksForTextSurvivesARebuildAskedMeanwhile) {
  ChildSetup setup;
  setup.firstOption = "%InputBox%";
  RunChild("InputBoxAndRebuild", setup);
}

TEST(PanelWindow, OpeningAnimationRunsItsStepsThenPaintsNormally) {
  RunChild("OpeningAnimation");
}

TEST(PanelWindow, WithoutAnimationASubPanelShowsAtOnce) {
  ChildSetup setup;
  setup.options.push_back("IDS_SPANELANIM=0");
  RunChild("NoAnimation", setup);
}

TEST(PanelWindow, APressIsForgottenOnceATickSeesThePointerGone) {
  RunChild("PressAndTick");
}

// ---- Child side ---------------------------------------------------------------------------------

// The launcher in this process, the pointer off its panels.
class InLauncher : public LauncherInProcess {
 protected:
  // A press and a release as the platform sends them for a panel (non-client, screen points).
  static void Press(CDirPanel* panel, POINT at) {
    SendMessageA(panel->GetHwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
  }
  static void Release(CDirPanel* panel, POINT at) {
    SendMessageA(panel->GetHwnd(), WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(at.x, at.y));
  }

  static bool Recorded(const std::string& arg) {
    const std::string text = ReadFileBytes(FolderFile("record.txt"));
    return text.find("arg=" + arg + "\n") != std::string::npos;
  }
};

TEST_F(InLauncher, DISABLED_ShrinkAndRestore) {
  CDirPanel* root = Root();
  HWND window = root->GetHwnd();
  const RECT full = WindowRect(window);
  ASSERT_TRUE(SameRect(MakeRect(300, 200, 38, 10 + kRootChildren * 38), full)) << RectText(full);

  // Not shrunk: a restore request changes nothing.
  SendMessageA(window, WM_SETCURSOR, 0, launcherlogic::kRestoreMovePanel);
  EXPECT_TRUE(SameRect(full, WindowRect(window)));

  // Shrunk: the caption strip only, at the same place; a second shrink keeps what it saved.
  root->ShrinkToCaption();
  EXPECT_TRUE(root->IsShrunk());
  EXPECT_TRUE(SameRect(MakeRect(300, 200, 38, 10), WindowRect(window)))
      << RectText(WindowRect(window));
  EXPECT_TRUE(SaveScreenshot("panels_shrunk_column.png"));
  root->ShrinkToCaption();

  // Both requests or-ed: in place, the pointer stays.
  SetCursorPos(500, 400);
  SendMessageA(window, WM_SETCURSOR, 0,
               launcherlogic::kRestoreMoveCursor | launcherlogic::kRestoreMovePanel);
  EXPECT_FALSE(root->IsShrunk());
  EXPECT_TRUE(SameRect(full, WindowRect(window))) << RectText(WindowRect(window));
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(500, cursor.x);
  EXPECT_EQ(400, cursor.y);

  // Moving the panel: it comes back with its corner at the pointer.
  root->ShrinkToCaption();
  SendMessageA(window, WM_SETCURSOR, 0, launcherlogic::kRestoreMovePanel);
  EXPECT_TRUE(SameRect(MakeRect(500, 400, 38, 200), WindowRect(window)))
      << RectText(WindowRect(window));

  // Moving the pointer: in place, and the pointer goes to the panel's corner.
  SetCursorPos(10, 700);
  root->ShrinkToCaption();
  SendMessageA(window, WM_SETCURSOR, 0, launcherlogic::kRestoreMoveCursor);
  EXPECT_TRUE(SameRect(MakeRect(500, 400, 38, 200), WindowRect(window)));
  GetCursorPos(&cursor);
  EXPECT_EQ(500, cursor.x);
  EXPECT_EQ(400, cursor.y);

  // The platform's own WM_SETCURSOR (the pointer over the strip): in place.
  SetCursorPos(10, 700);
  root->ShrinkToCaption();
  SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
               MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
  EXPECT_FALSE(root->IsShrunk());
  EXPECT_TRUE(SameRect(MakeRect(500, 400, 38, 200), WindowRect(window)));
}

TEST_F(InLauncher, DISABLED_ShrinkRow) {
  CDirPanel* root = Root();
  HWND window = root->GetHwnd();
  const RECT full = WindowRect(window);
  ASSERT_TRUE(SameRect(MakeRect(300, 200, 10 + kRootChildren * 38, 38), full)) << RectText(full);
  root->ShrinkToCaption();
  EXPECT_TRUE(SameRect(MakeRect(300, 200, 10, 38), WindowRect(window)))
      << RectText(WindowRect(window));
  SendMessageA(window, WM_SETCURSOR, 0, 0);
  EXPECT_TRUE(SameRect(full, WindowRect(window)));
}

struct ThreadSend {
  HWND window;
  UINT message;
  WPARAM wParam;
  LRESULT answer;
};

DWORD WINAPI SendFromThread(void* parameter) {
  ThreadSend* send = static_cast<ThreadSend*>(parameter);
  send->answer = SendMessageA(send->window, send->message, send->wParam, 0);
  return 0;
}

// SendMessage from a thread of its own; this thread serves the message meanwhile.
LRESULT SendFromAnotherThread(HWND window, UINT message, WPARAM wParam) {
  ThreadSend send = {window, message, wParam, -12345};
  HANDLE thread = CreateThread(nullptr, 0, &SendFromThread, &send, 0, nullptr);
  if (!thread) return -1;
  WaitUntil([thread] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, 10000);
  CloseHandle(thread);
  return send.answer;
}

TEST_F(InLauncher, DISABLED_OwnThreadOnly) {
  CDirPanel* root = Root();
  HWND window = root->GetHwnd();
  const LRESULT liveRoot = reinterpret_cast<LRESULT>(g_App->GetRoot());
  EXPECT_EQ(liveRoot, SendMessageA(window, WM_GETROOTNODE, 0, 0));

  // A sub-panel answers the root of the whole tree, not its own node.
  SendMessageA(window, WM_NEWPANEL, 0, 1);
  CDirPanel* sub = root->GetSubPanel(1);
  ASSERT_NE(nullptr, sub);
  EXPECT_EQ(liveRoot, SendMessageA(sub->GetHwnd(), WM_GETROOTNODE, 3, 0));

  const char* name = "TestCommand";
  const LRESULT module =
      SendMessageA(window, WM_GETPLUGINMODULE, reinterpret_cast<WPARAM>(name), 0);
  EXPECT_NE(0, module);
  EXPECT_EQ(reinterpret_cast<LRESULT>(GetModuleHandleA("TestCommand.tvx")), module);
  EXPECT_EQ(module,
            SendMessageA(sub->GetHwnd(), WM_GETPLUGINMODULE, reinterpret_cast<WPARAM>(name), 0));
  const char* unknown = "NoSuchPlugin";
  EXPECT_EQ(0, SendMessageA(window, WM_GETPLUGINMODULE, reinterpret_cast<WPARAM>(unknown), 0));
  EXPECT_EQ(0, SendMessageA(window, WM_GETPLUGINMODULE, 0, 0));

  // From another thread the same questions get 0: their pointers mean nothing there.
  EXPECT_EQ(0, SendFromAnotherThread(window, WM_GETROOTNODE, 0));
  EXPECT_EQ(0, SendFromAnotherThread(window, WM_GETPLUGINMODULE, reinterpret_cast<WPARAM>(name)));
  EXPECT_EQ(0, SendFromAnotherThread(window, WM_PANELCHGICON, 0));

  // An icon request for a command button, a repaint of no button and of a missing caption: all
  // ignored, and the launcher runs on.
  EXPECT_EQ(0, SendMessageA(window, WM_PANELCHGICON, 0, 1));
  EXPECT_EQ(0, SendMessageA(window, WM_PANELREDRAW, 50, 0));
  EXPECT_EQ(0, SendMessageA(sub->GetHwnd(), WM_PANELREDRAW, static_cast<WPARAM>(-1), 0));
  EXPECT_EQ(0, SendMessageA(window, WM_PANELREDRAW, 0, 0));
  EXPECT_EQ(root, g_TopWnd->GetRootPanel());
  EXPECT_TRUE(IsWindow(window));
}

// What the probe saw and did inside the "Input Parm" box's loop.
struct InputProbeState {
  bool boxSeen = false;
  bool rebuildWaited = false;
  HWND rootDuringBox = nullptr;
} g_inputProbe;
HWND g_rootWindow = nullptr;

void CALLBACK InputProbe(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = nullptr;
  for (HWND window : FindWindows("#32770", GetCurrentProcessId())) {
    if (IsWindowVisible(window) && WindowText(window) == "Input Parm") box = window;
  }
  if (!box || g_inputProbe.boxSeen) return;
  g_inputProbe.boxSeen = true;
  KillTimer(nullptr, id);
  // A settings window's update inside the box's loop: a new tree with one more command.
  cmdlib::CCmdDir* tree = static_cast<cmdlib::CCmdDir*>(g_App->GetRoot()->Clone());
  tree->PushCNode(new cmdlib::CCmdElem("追加", "C:\\none.exe", "", "", "Normal", "0", ""));
  g_App->SetRoot(tree);
  // The rebuild waits: the panel whose button runs is still there.
  g_inputProbe.rebuildWaited = g_App->RebuildPending();
  g_inputProbe.rootDuringBox =
      g_TopWnd->GetRootPanel() ? g_TopWnd->GetRootPanel()->GetHwnd() : nullptr;
  SaveScreenshot("panels_input_box.png");
  SetDlgItemTextA(box, 399, "入力した 文字");
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST_F(InLauncher, DISABLED_InputBoxAndRebuild) {
  CDirPanel* root = Root();
  g_rootWindow = root->GetHwnd();
  const POINT at = ButtonCentre(root, 0);
  ASSERT_NE(0u, SetTimer(nullptr, 0, 50, &InputProbe));
  Press(root, at);
  Release(root, at);  // runs the command: the box's modal loop runs inside

  EXPECT_TRUE(g_inputProbe.boxSeen);
  EXPECT_TRUE(g_inputProbe.rebuildWaited);
  EXPECT_EQ(g_rootWindow, g_inputProbe.rootDuringBox);
  // The command ran with the typed text as its option.
  EXPECT_TRUE(WaitUntil([] { return Recorded("入力した"); }, 10000))
      << ReadFileBytes(FolderFile("record.txt"));
  EXPECT_TRUE(Recorded("文字"));
  // Once the click has returned, the rebuild runs: a new root panel over the new tree.
  EXPECT_TRUE(WaitUntil(
      [] {
        CDirPanel* now = g_TopWnd->GetRootPanel();
        return now && now->GetHwnd() != g_rootWindow && now->GetButtonCount() == kRootChildren + 1;
      },
      5000));
  EXPECT_FALSE(IsWindow(g_rootWindow));
}

TEST_F(InLauncher, DISABLED_OpeningAnimation) {
  CDirPanel* root = Root();
  SendMessageA(root->GetHwnd(), WM_NEWPANEL, 0, 1);
  CDirPanel* sub = root->GetSubPanel(1);
  ASSERT_NE(nullptr, sub);
  EXPECT_TRUE(IsWindowVisible(sub->GetHwnd()));
  EXPECT_EQ(8, sub->GetAnimationStep());
  // Another timer's tick changes nothing.
  SendMessageA(sub->GetHwnd(), WM_TIMER, 5, 0);
  EXPECT_EQ(8, sub->GetAnimationStep());
  // Seven ticks later the normal painter paints: the step stays at 1.
  EXPECT_TRUE(WaitUntil([sub] { return sub->GetAnimationStep() == 1; }, 5000))
      << sub->GetAnimationStep();
  PumpMessages(300);
  EXPECT_EQ(1, sub->GetAnimationStep());
  EXPECT_TRUE(SaveScreenshot("panels_after_animation.png"));

  // Reopened after closing, it animates again from the start.
  SendMessageA(sub->GetHwnd(), WM_CLOSEPANEL, 0, 0);
  EXPECT_FALSE(IsWindowVisible(sub->GetHwnd()));
  SendMessageA(root->GetHwnd(), WM_NEWPANEL, 0, 1);
  EXPECT_EQ(sub, root->GetSubPanel(1));
  EXPECT_EQ(8, sub->GetAnimationStep());
}

TEST_F(InLauncher, DISABLED_NoAnimation) {
  CDirPanel* root = Root();
  SendMessageA(root->GetHwnd(), WM_NEWPANEL, 0, 1);
  CDirPanel* sub = root->GetSubPanel(1);
  ASSERT_NE(nullptr, sub);
  EXPECT_TRUE(IsWindowVisible(sub->GetHwnd()));
  EXPECT_EQ(999, sub->GetAnimationStep());
  // A panel node's index that is not a panel, and one beyond the buttons: nothing opens.
  SendMessageA(root->GetHwnd(), WM_NEWPANEL, 0, 0);
  SendMessageA(root->GetHwnd(), WM_NEWPANEL, 0, 40);
  EXPECT_EQ(nullptr, root->GetSubPanel(0));
}

TEST_F(InLauncher, DISABLED_PressAndTick) {
  CDirPanel* root = Root();
  const POINT first = ButtonCentre(root, 0);
  SetCursorPos(first.x, first.y);
  Press(root, first);
  EXPECT_EQ(0, root->GetPressed());
  // The pointer leaves; the next tick forgets the press, and the release runs nothing.
  SetCursorPos(900, 700);
  root->OnTick();
  EXPECT_EQ(CDirPanel::kNoButton, root->GetPressed());
  Release(root, POINT{900, 700});
  PumpMessages(1500);
  EXPECT_FALSE(Recorded("root-click"));

  // Released over another button before any tick: the pressed button runs, wherever released.
  SetCursorPos(first.x, first.y);
  Press(root, first);
  const POINT other = ButtonCentre(root, 4);
  SetCursorPos(other.x, other.y);
  Release(root, other);
  EXPECT_EQ(CDirPanel::kNoButton, root->GetPressed());
  EXPECT_TRUE(WaitUntil([] { return Recorded("root-click"); }, 10000));
}

}  // namespace
