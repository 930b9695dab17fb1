// Plug-in buttons and the caption plug-in driven from inside a running launcher: a settings update
// releases every instance and makes it anew, a rebuild asked for inside a plug-in's modal loop
// waits for the call to return, the caption clock follows a clock the test sets, and icon
// requests and tips reach the right buttons.
//
// Each test copies this program into a fresh program folder (with the hook library, the recording
// program, the plug-in libraries, a data file and a settings file) and runs one child test there,
// where App::Init is the launcher's own start-up and the panels can be reached directly. The child
// tests are disabled in a normal run; the parent runs them one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "Archive.h"
#include "ClockFace.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "DirPanel.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "InLauncherChild.h"
#include "LauncherInProcess.h"
#include "PanelTestSupport.h"
#include "Parm.h"
#include "ParmId.h"
#include "PluginButton.h"
#include "PluginConst.h"
#include "PluginInstance.h"
#include "TestPlugin.h"
#include "TopWnd.h"

using namespace harness;
using namespace inlauncher;
using namespace paneltest;
using testsupport::ReplaceImport;
using testplugin::LogEntry;

namespace {

cmdlib::CCmdPlugin* PluginNode(const char* name, const char* plugin, const char* option,
                               const char* uno) {
  return new cmdlib::CCmdPlugin(name, plugin, option, "", "0", uno);
}

// ---- Parent side --------------------------------------------------------------------------------

struct ChildSetup {
  std::vector<std::string> options = PlainOptions();
  // The root's children after the first command (recorder "root-click").
  std::vector<cmdlib::CCmdNode*> (*children)() = nullptr;
};

std::string ChildTree(const std::string& recorder, const ChildSetup& setup) {
  std::unique_ptr<cmdlib::CCmdDir> root(
      new cmdlib::CCmdDir("Dir1", "Auto", "0", "", "", "", "Linkage"));
  root->PushCNode(
      new cmdlib::CCmdElem("記録", recorder.c_str(), "root-click", "", "Normal", "0", ""));
  if (setup.children) {
    for (cmdlib::CCmdNode* child : setup.children()) root->PushCNode(child);
  }
  CArchive archive;
  return archive.FormatTree(root.get());
}

void RunChild(const std::string& name, const ChildSetup& setup) {
  ProgramFolder folder;
  ASSERT_TRUE(folder.CopyDeliverable("PelldeckH.dll"));
  ASSERT_TRUE(folder.CopyDeliverable("Plugin\\Titlechime.tvx"));
  ASSERT_TRUE(folder.CopyTestProgram("recorder.exe"));
  ASSERT_TRUE(testplugin::Install(folder, "TestPlugin.tvx"));
  ASSERT_TRUE(testplugin::Install(folder, "TestNoCreate.tvx"));
  ASSERT_TRUE(folder.Write("Pelldeck.dat", ChildTree(folder.File("recorder.exe"), setup)));
  ASSERT_TRUE(folder.Write("Tavrin.INI", SettingsFile(300, 150, setup.options)));
  RunChildIn(folder, name);
}

std::vector<cmdlib::CCmdNode*> ButtonsInRootAndSubPanel() {
  cmdlib::CCmdDir* sub = new cmdlib::CCmdDir("サブ", "Down", "0", "", "", "", "Linkage");
  sub->PushCNode(PluginNode("下の描画", "TestPlugin", "Query200=1", "11"));
  return {PluginNode("描画", "TestPlugin", "Query200=1;Query500=1", "7"), sub};
}

TEST(PluginPanelWindow, ASettingsUpdateReleasesEveryInstanceAndMakesItAnew) {
  ChildSetup setup;
  setup.options.push_back("IDS_SSUBPANELCREATE=1");
  setup.options.push_back("IDS_SCAPTIONPLUGIN=TestPlugin");
  setup.children = &ButtonsInRootAndSubPanel;
  RunChild("SettingsUpdate", setup);
}

std::vector<cmdlib::CCmdNode*> ButtonWithABox() {
  return {PluginNode("箱", "TestPlugin", "DoExecute=box:確認", "7")};
}

TEST(PluginPanelWindow, ARebuildAskedInsideAPluginsModalLoopWaitsForTheCallToReturn) {
  ChildSetup setup;
  setup.children = &ButtonWithABox;
  RunChild("RebuildInsidePluginCall", setup);
}

TEST(PluginPanelWindow, TheCaptionClockFollowsTheClockThroughTheLaunchersTick) {
  ChildSetup setup;
  setup.options.push_back("IDS_SCAPTIONPLUGIN=Titlechime");
  setup.options.push_back("IDS_SCAPTIONSIZE=20");
  RunChild("CaptionClock", setup);
}

std::vector<cmdlib::CCmdNode*> IconAndTipButtons() {
  return {PluginNode("絵", "TestPlugin", "Query200=0;Query400=0", "7"),
          PluginNode("札", "TestPlugin", "Query200=1;Query400=1", "8"),
          PluginNode("無い", "NoSuchPlugin", "", "9"), PluginNode("空", "TestNoCreate", "", "10")};
}

TEST(PluginPanelWindow, IconRequestsAndTipsReachOnlyPluginButtons) {
  ChildSetup setup;
  setup.options[0] = "IDS_SBUTTONDISP=1";
  setup.children = &IconAndTipButtons;
  RunChild("IconsAndTips", setup);
}

// ---- Child side ---------------------------------------------------------------------------------

std::vector<LogEntry> Log() {
  return testplugin::ReadLog(FolderFile("TestPlugin.log"));
}

// The objects that got `call`, in ascending order.
std::vector<int> Serials(const std::string& call) {
  std::vector<int> serials;
  for (const LogEntry& entry : testplugin::Calls(Log(), call, "TestPlugin")) {
    serials.push_back(entry.serial);
  }
  std::sort(serials.begin(), serials.end());
  return serials;
}

// The launcher in this process, the pointer off its panels.
class InLauncher : public LauncherInProcess {};

TEST_F(InLauncher, DISABLED_SettingsUpdate) {
  // At start: the caption, the root's plug-in button and the one on the sub-panel built at once.
  CDirPanel* sub = Root()->GetSubPanel(2);
  ASSERT_NE(nullptr, sub);
  std::vector<LogEntry> init = testplugin::Calls(Log(), "Init", "TestPlugin");
  ASSERT_EQ(3u, init.size());
  int onSub = 0;
  for (const LogEntry& block : init) {
    if (block.IntArg("hWnd") == reinterpret_cast<INT_PTR>(sub->GetHwnd())) {
      ++onSub;
      EXPECT_EQ("0", block.Arg("Index"));
      EXPECT_EQ("11", block.Arg("UNo"));
    } else {
      EXPECT_EQ(reinterpret_cast<INT_PTR>(Root()->GetHwnd()), block.IntArg("hWnd"));
    }
  }
  EXPECT_EQ(1, onSub);
  const std::vector<int> first = Serials("Init");

  // A rebuild without a new tree (what the design and behaviour windows ask for): every object
  // released (in whatever order the windows go), each once.
  HWND oldRoot = Root()->GetHwnd();
  g_App->SetRoot(nullptr);
  ASSERT_NE(oldRoot, Root()->GetHwnd());
  EXPECT_EQ(first, Serials("Release"));
  EXPECT_EQ(first, Serials("Destroyed"));
  std::vector<int> made = Serials("Init");
  ASSERT_EQ(6u, made.size());
  for (std::size_t i = 3; i < 6; ++i) EXPECT_GT(made[i], first.back());
  // The blocks are the same but for the new windows.
  init = testplugin::Calls(Log(), "Init", "TestPlugin");
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(init[i].Arg("Index"), init[i + 3].Arg("Index"));
    EXPECT_EQ(init[i].Arg("Rect"), init[i + 3].Arg("Rect"));
    EXPECT_EQ(init[i].Arg("UNo"), init[i + 3].Arg("UNo"));
    EXPECT_EQ(init[i].Arg("Option"), init[i + 3].Arg("Option"));
  }
  // The library stays loaded meanwhile.
  EXPECT_EQ(1, testplugin::CountCalls(Log(), "Load"));
  EXPECT_EQ(0, testplugin::CountCalls(Log(), "Unload"));

  // A settings update choosing another caption plug-in: the clock paints the caption now.
  CParm* changed = g_App->GetParm()->Clone();
  changed->SetParmString(IDS_SCAPTIONPLUGIN, "Titlechime");
  g_App->SetParm(changed);
  delete changed;
  g_App->SetRoot(nullptr);
  ASSERT_NE(nullptr, Root()->GetCaptionInstance());
  EXPECT_EQ("Titlechime", Root()->GetCaptionInstance()->GetName());
  EXPECT_TRUE(Root()->GetCaptionInstance()->HasObject());
  EXPECT_EQ(6, testplugin::CountCalls(Log(), "Release"));
  EXPECT_EQ(8, testplugin::CountCalls(Log(), "Init"));

  // A new tree from the button-settings window: one more plug-in button.
  cmdlib::CCmdDir* tree = static_cast<cmdlib::CCmdDir*>(g_App->GetRoot()->Clone());
  tree->PushCNode(PluginNode("追加", "TestPlugin", "", "12"));
  g_App->SetRoot(tree);
  EXPECT_EQ(8, testplugin::CountCalls(Log(), "Release"));
  EXPECT_EQ(11, testplugin::CountCalls(Log(), "Init"));
  EXPECT_EQ("12", testplugin::Calls(Log(), "Init").back().Arg("UNo"));
  EXPECT_EQ(4, Root()->GetButtonCount());
}

// What the probe saw and did inside the plug-in's message box.
struct BoxProbe {
  bool boxSeen = false;
  bool rebuildWaited = false;
  HWND rootDuringBox = nullptr;
} g_boxProbe;

void CALLBACK FindPluginBox(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = nullptr;
  for (HWND window : FindWindows("#32770", GetCurrentProcessId())) {
    if (IsWindowVisible(window) && WindowText(window) == "TestPlugin") box = window;
  }
  if (!box || g_boxProbe.boxSeen) return;
  g_boxProbe.boxSeen = true;
  KillTimer(nullptr, id);
  // A settings window's update while the plug-in's call runs its loop.
  g_App->SetRoot(nullptr);
  g_boxProbe.rebuildWaited = g_App->RebuildPending();
  g_boxProbe.rootDuringBox =
      g_TopWnd->GetRootPanel() ? g_TopWnd->GetRootPanel()->GetHwnd() : nullptr;
  SaveScreenshot("pluginbuttons_plugin_box.png");
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST_F(InLauncher, DISABLED_RebuildInsidePluginCall) {
  CDirPanel* root = Root();
  HWND rootWindow = root->GetHwnd();
  const POINT at = ButtonCentre(root, 1);
  ASSERT_NE(0u, SetTimer(nullptr, 0, 50, &FindPluginBox));
  SendMessageA(rootWindow, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
  SendMessageA(rootWindow, WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(at.x, at.y));

  EXPECT_TRUE(g_boxProbe.boxSeen);
  EXPECT_TRUE(g_boxProbe.rebuildWaited);
  EXPECT_EQ(rootWindow, g_boxProbe.rootDuringBox);
  // Once the click has returned, the rebuild runs: the object is released only after its call.
  EXPECT_TRUE(WaitUntil(
      [&] { return g_TopWnd->GetRootPanel() && g_TopWnd->GetRootPanel()->GetHwnd() != rootWindow; },
      5000));
  const std::vector<LogEntry> log = Log();
  int executeLine = -1, releaseLine = -1;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].serial != 1 || log[i].plugin != "TestPlugin") continue;
    if (log[i].call == "Execute") executeLine = static_cast<int>(i);
    if (log[i].call == "Release") releaseLine = static_cast<int>(i);
  }
  ASSERT_NE(-1, executeLine);
  ASSERT_NE(-1, releaseLine);
  EXPECT_LT(executeLine, releaseLine);
  EXPECT_EQ(2, testplugin::CountCalls(log, "Init"));
}

// ---- The clock the caption clock reads ----------------------------------------------------------

SYSTEMTIME g_fakeNow = {};
void WINAPI FakeLocalTime(SYSTEMTIME* now) {
  *now = g_fakeNow;
}
void SetFakeNow(int hour, int minute) {
  g_fakeNow = SYSTEMTIME{};
  g_fakeNow.wYear = 2024;
  g_fakeNow.wMonth = 3;
  g_fakeNow.wDay = 9;
  g_fakeNow.wHour = static_cast<WORD>(hour);
  g_fakeNow.wMinute = static_cast<WORD>(minute);
}

// The caption strip of the root panel on the screen against the face painted for hour:minute.
int CaptionDifferences(HMODULE clock, int hour, int minute) {
  RECT window;
  GetWindowRect(g_TopWnd->GetRootPanel()->GetHwnd(), &window);
  const int width = window.right - window.left;
  clockface::Canvas screen(width, 20), expected(width, 20);
  if (!screen.CaptureScreen(window.left, window.top)) return -1;
  expected.Fill(RGB(255, 0, 255));
  const RECT face = {2, 2, width - 2, 20};
  clockface::PaintExpectedFace(expected.Dc(), clock, face, hour, minute);
  return clockface::CountDifferences(screen, 2, 2, expected, 2, 2, width - 4, 18);
}

TEST_F(InLauncher, DISABLED_CaptionClock) {
  HMODULE clock = GetModuleHandleA("Titlechime.tvx");
  ASSERT_NE(nullptr, clock);
  void* real =
      ReplaceImport(clock, "KERNEL32.dll", "GetLocalTime", reinterpret_cast<void*>(&FakeLocalTime));
  ASSERT_NE(nullptr, real);
  // The caption made at start read the real entry; a rebuild makes one on the test's clock.
  SetFakeNow(7, 5);
  g_App->SetRoot(nullptr);
  ASSERT_NE(nullptr, Root()->GetCaptionInstance());
  HWND root = Root()->GetHwnd();

  // A tick asks for a repaint at once; the panel paints the caption when it takes the request.
  Root()->OnTick();
  MSG waiting;
  EXPECT_TRUE(PeekMessageA(&waiting, root, WM_PANELREDRAW, WM_PANELREDRAW, PM_NOREMOVE));
  EXPECT_EQ(static_cast<WPARAM>(PLUGIN_INDEX_CAPTION), waiting.wParam);
  EXPECT_TRUE(WaitUntil([&] { return CaptionDifferences(clock, 7, 5) == 0; }, 3000));
  EXPECT_TRUE(SaveScreenshot("pluginbuttons_clock_0705.png", root));

  // The next minute: the launcher's own one-second timer brings it to the caption.
  SetFakeNow(7, 6);
  EXPECT_TRUE(WaitUntil([&] { return CaptionDifferences(clock, 7, 6) == 0; }, 3000));
  EXPECT_GT(CaptionDifferences(clock, 7, 5), 0);
  EXPECT_TRUE(SaveScreenshot("pluginbuttons_clock_0706.png", root));

  // Another hour at the same minute waits for the next minute.
  SetFakeNow(8, 6);
  PumpMessages(2200);
  EXPECT_EQ(0, CaptionDifferences(clock, 7, 6));

  // A settings update makes a new clock, which takes the whole time over at its first tick.
  g_App->SetRoot(nullptr);
  EXPECT_TRUE(WaitUntil([&] { return CaptionDifferences(clock, 8, 6) == 0; }, 3000));

  ReplaceImport(clock, "KERNEL32.dll", "GetLocalTime", real);
}

TEST_F(InLauncher, DISABLED_IconsAndTips) {
  CDirPanel* root = Root();
  HWND window = root->GetHwnd();
  auto* iconic = dynamic_cast<CPluginButton*>(root->GetButton(1));
  auto* tipping = dynamic_cast<CPluginButton*>(root->GetButton(2));
  auto* missing = dynamic_cast<CPluginButton*>(root->GetButton(3));
  auto* empty = dynamic_cast<CPluginButton*>(root->GetButton(4));
  ASSERT_TRUE(iconic && tipping && missing && empty);

  // For a command button, beyond the buttons, for buttons without an object: ignored, answer 0.
  EXPECT_EQ(0, SendMessageA(window, WM_PANELCHGICON, 0, 1));
  EXPECT_EQ(0, SendMessageA(window, WM_PANELCHGICON, 40, 1));
  EXPECT_EQ(0, SendMessageA(window, WM_PANELCHGICON, 3, 1));
  EXPECT_EQ(0, SendMessageA(window, WM_PANELCHGICON, 4, 1));
  EXPECT_EQ(nullptr, missing->GetIcon());
  EXPECT_EQ(nullptr, empty->GetIcon());
  EXPECT_EQ(1, testplugin::CountCalls(Log(), "GetIconName"));
  EXPECT_EQ(root, g_TopWnd->GetRootPanel());

  // For the icon button: the icon of the state, shown at once.
  HICON before = iconic->GetIcon();
  ASSERT_NE(nullptr, before);
  const POINT centre = ButtonCentre(root, 1);
  EXPECT_EQ(RGB(0xFF, 0, 0), ScreenPixel(centre.x, centre.y));
  EXPECT_EQ(0, SendMessageA(window, WM_PANELCHGICON, 1, 1));
  EXPECT_NE(before, iconic->GetIcon());
  const std::vector<LogEntry> asked = testplugin::Calls(Log(), "GetIconName");
  ASSERT_EQ(2u, asked.size());
  EXPECT_EQ("1", asked.back().Arg("state"));
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(centre.x, centre.y) == RGB(0, 0, 0xFF); }, 3000));

  // Tips: the plug-in's text, asked anew at each hover; else the node's name; "" from a library
  // without objects, whose capabilities all read as present.
  EXPECT_EQ("絵", iconic->GetTipText());
  EXPECT_EQ("無い", missing->GetTipText());
  EXPECT_EQ("", empty->GetTipText());
  const POINT tipAt = ButtonCentre(root, 2);
  SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(tipAt.x, tipAt.y));
  EXPECT_EQ(1, testplugin::CountCalls(Log(), "GetTipText"));
  HWND tip = nullptr;
  EXPECT_TRUE(WaitUntil(
      [&] {
        for (HWND candidate : FindWindows("CTool", GetCurrentProcessId())) {
          if (IsWindowVisible(candidate)) tip = candidate;
        }
        return tip != nullptr;
      },
      2000));
  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("pluginbuttons_plugin_tip.png"));
  EXPECT_EQ("TestPlugin 2 2", tipping->GetTipText());
}

}  // namespace
