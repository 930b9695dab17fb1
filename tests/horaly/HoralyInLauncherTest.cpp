// The scheduled commands inside a running launcher, on a clock the test sets through the plug-in's
// import of GetLocalTime: a row runs its command and a plug-in button once in its minute, not
// again after a settings update in the same minute, and again at the next matching minute; while
// a row's input box is open the next minute's row runs inside it and the box's minute does not run
// again; rows whose button is gone or is a panel are skipped, and a row after a command that
// failed to start still runs.
//
// The test copies this program into a fresh program folder (with the hook library, the recorder,
// the plug-in libraries, a data file, a settings file and the schedule file) and runs its child
// test there, where App::Init is the launcher's own start-up. The child is disabled in a normal
// run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "InLauncherChild.h"
#include "LauncherInProcess.h"
#include "PanelTestSupport.h"
#include "TestPlugin.h"

using namespace harness;
using namespace inlauncher;
using namespace paneltest;
using testplugin::LogEntry;
using testsupport::ReplaceImport;

namespace {

// ---- Parent side --------------------------------------------------------------------------------

// root
//   0 "記録"  command: recorder "root-click"
//   1 "予定"  Horaly, UNo 5
//   2 "実行"  command: recorder "scheduled"
//   3 "試"    TestPlugin, Option "Mark=scheduled"
//   4 "入力"  command: recorder "%InputBox%"
//   5 "次"    command: recorder "next"
//   6 "後"    command: recorder "after"
//   7 "壊"    command: a program that is not there
//   8 "箱"    panel {"中" command: recorder "inside"}
//   9 "予定2" Horaly, UNo 7
std::string ScheduleTree(const std::string& recorder, const std::string& missing) {
  std::unique_ptr<cmdlib::CCmdDir> root(
      new cmdlib::CCmdDir("Dir1", "Auto", "0", "", "", "", "Linkage"));
  auto command = [&](const char* name, const char* value, const char* option) {
    return new cmdlib::CCmdElem(name, value, option, "", "Normal", "0", "");
  };
  root->PushCNode(command("記録", recorder.c_str(), "root-click"));
  root->PushCNode(new cmdlib::CCmdPlugin("予定", "Horaly", "", "", "0", "5"));
  root->PushCNode(command("実行", recorder.c_str(), "scheduled"));
  root->PushCNode(new cmdlib::CCmdPlugin("試", "TestPlugin", "Mark=scheduled", "", "0", "6"));
  root->PushCNode(command("入力", recorder.c_str(), "%InputBox%"));
  root->PushCNode(command("次", recorder.c_str(), "next"));
  root->PushCNode(command("後", recorder.c_str(), "after"));
  root->PushCNode(command("壊", missing.c_str(), ""));
  cmdlib::CCmdDir* panel = new cmdlib::CCmdDir("箱", "Auto", "0", "", "", "", "Linkage");
  panel->PushCNode(command("中", recorder.c_str(), "inside"));
  root->PushCNode(panel);
  root->PushCNode(new cmdlib::CCmdPlugin("予定2", "Horaly", "", "", "0", "7"));
  CArchive archive;
  return archive.FormatTree(root.get());
}

// On the 9th of March (month 2, day 8 as stored), so the real clock never matches. UNo 5: rows 1
// and 2 at minute 5 of every hour; row 3 at 10:05, row 4 at 10:06. UNo 7, all at 11:01: a button
// that is gone, a panel, the command that fails to start, then one that runs.
const char kSchedule[] =
    "[0000005]\r\n"
    "IDC_SSCH1=2 8 * 5 *\r\nIDC_SCMD1=実行\r\n"
    "IDC_SSCH2=2 8 -1 5 -1\r\nIDC_SCMD2=試\r\n"
    "IDC_SSCH3=2 8 10 5 *\r\nIDC_SCMD3=入力\r\n"
    "IDC_SSCH4=2 8 10 6 *\r\nIDC_SCMD4=次\r\n"
    "[0000007]\r\n"
    "IDC_SSCH1=2 8 11 1 *\r\nIDC_SCMD1=消えた\r\n"
    "IDC_SSCH2=2 8 11 1 *\r\nIDC_SCMD2=箱\r\n"
    "IDC_SSCH3=2 8 11 1 *\r\nIDC_SCMD3=壊\r\n"
    "IDC_SSCH4=2 8 11 1 *\r\nIDC_SCMD4=後\r\n";

TEST(HoralyInLauncher, RowsRunOncePerMinuteAcrossRebuildsInsideAnOpenBoxAndPastSkips) {
  ProgramFolder folder;
  ASSERT_TRUE(folder.CopyDeliverable("PelldeckH.dll"));
  ASSERT_TRUE(folder.CopyDeliverable("Plugin\\Horaly.tvx"));
  ASSERT_TRUE(folder.CopyTestProgram("recorder.exe"));
  ASSERT_TRUE(testplugin::Install(folder, "TestPlugin.tvx"));
  ASSERT_TRUE(folder.Write("Pelldeck.dat",
                           ScheduleTree(folder.File("recorder.exe"), folder.File("missing.exe"))));
  ASSERT_TRUE(folder.Write("Tavrin.INI", SettingsFile(300, 150, PlainOptions())));
  ASSERT_TRUE(folder.Write("Tavrin_Horaly_Plugin.INI", kSchedule));
  RunChildIn(folder, "Schedule");
}

// ---- Child side ---------------------------------------------------------------------------------

SYSTEMTIME g_fakeNow = {};
void WINAPI FakeLocalTime(SYSTEMTIME* now) {
  *now = g_fakeNow;
}
void SetFakeNow(int hour, int minute) {
  g_fakeNow = SYSTEMTIME{};
  g_fakeNow.wYear = 2024;
  g_fakeNow.wMonth = 3;
  g_fakeNow.wDay = 9;
  g_fakeNow.wDayOfWeek = 6;
  g_fakeNow.wHour = static_cast<WORD>(hour);
  g_fakeNow.wMinute = static_cast<WORD>(minute);
  g_fakeNow.wSecond = 10;
}

int Recorded(const std::string& arg) {
  const std::string text = ReadFileBytes(FolderFile("record.txt"));
  const std::string line = "arg=" + arg + "\n";
  int count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
    ++count;
  }
  return count;
}

// The temporary TestPlugin instances the schedule made: Index 0 on the root panel.
int PluginRuns() {
  int runs = 0;
  for (const LogEntry& init :
       testplugin::Calls(testplugin::ReadLog(FolderFile("TestPlugin.log")), "Init", "TestPlugin")) {
    if (init.Arg("Option") == "Mark=scheduled" && init.Arg("Index") == "0") ++runs;
  }
  return runs;
}

std::vector<HWND> Boxes(const std::string& caption) {
  std::vector<HWND> boxes;
  for (HWND window : FindWindows("#32770", GetCurrentProcessId())) {
    if (IsWindowVisible(window) && WindowText(window).find(caption) != std::string::npos) {
      boxes.push_back(window);
    }
  }
  return boxes;
}
std::vector<HWND> InputBoxes() {
  return Boxes("Input Parm");
}

// What the probe saw inside the input box of 10:05.
struct BoxProbe {
  int stage = 0;  // 0 waiting for the box, 1 at 10:06 waiting for its row, 2 done
  int boxesWhileNextRan = -1;
  int scheduledWhileOpen = -1;
  int pluginRunsWhileOpen = -1;
} g_probe;

// Runs inside the input box's modal loop (and before it, until the box shows).
void CALLBACK InsideInputBox(HWND, UINT, UINT_PTR id, DWORD) {
  std::vector<HWND> boxes = InputBoxes();
  if (boxes.empty()) return;
  if (g_probe.stage == 0) {
    // The next minute, whose row 4 is due, while the box stays open.
    SetFakeNow(10, 6);
    g_probe.stage = 1;
    return;
  }
  // The recorder runs on its own: the rows started before the box may write after the next one.
  if (g_probe.stage != 1 || Recorded("next") == 0 || Recorded("scheduled") < 3) return;
  g_probe.stage = 2;
  KillTimer(nullptr, id);
  g_probe.boxesWhileNextRan = static_cast<int>(boxes.size());
  g_probe.scheduledWhileOpen = Recorded("scheduled");
  g_probe.pluginRunsWhileOpen = PluginRuns();
  SaveScreenshot("horaly_input_box.png");
  // A time no row matches, then the box is closed with Enter.
  SetFakeNow(10, 30);
  HWND edit = GetDlgItem(boxes[0], 399);
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("typed"));
  PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
}

// Closes the command runner's error box of the row that failed to start, from inside its loop.
bool g_errorBoxClosed = false;
void CALLBACK CloseErrorBox(HWND, UINT, UINT_PTR id, DWORD) {
  for (HWND box : Boxes("ExecCmd.cpp")) {
    if (WindowText(GetDlgItem(box, 0xFFFF)) != " Error ShellExecute") continue;
    KillTimer(nullptr, id);
    g_errorBoxClosed = true;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return;
  }
}

class InLauncher : public LauncherInProcess {};

TEST_F(InLauncher, DISABLED_Schedule) {
  HMODULE horaly = GetModuleHandleA("Horaly.tvx");
  ASSERT_NE(nullptr, horaly);
  SetFakeNow(7, 4);
  void* real = ReplaceImport(horaly, "KERNEL32.dll", "GetLocalTime",
                             reinterpret_cast<void*>(&FakeLocalTime));
  ASSERT_NE(nullptr, real);

  // A minute no row matches.
  PumpMessages(2200);
  EXPECT_EQ(0, Recorded("scheduled"));
  EXPECT_EQ(0, PluginRuns());

  // Minute 5: the command starts and the plug-in button runs through a temporary instance.
  SetFakeNow(7, 5);
  ASSERT_TRUE(WaitUntil([&] { return Recorded("scheduled") == 1 && PluginRuns() == 1; }, 10000));
  // Not again in the same minute, nor after a settings update made new instances meanwhile.
  PumpMessages(2200);
  g_App->SetRoot(nullptr);
  PumpMessages(2200);
  EXPECT_EQ(1, Recorded("scheduled"));
  EXPECT_EQ(1, PluginRuns());

  // The next matching minute, an hour later at the same minute number.
  SetFakeNow(8, 5);
  EXPECT_TRUE(WaitUntil([&] { return Recorded("scheduled") == 2 && PluginRuns() == 2; }, 10000));

  // 10:05: rows 1 and 2, then row 3 opens the input box inside the tick. At 10:06, inside that
  // box, row 4 runs; 10:05 does not run again.
  ASSERT_NE(0u, SetTimer(nullptr, 0, 50, &InsideInputBox));
  SetFakeNow(10, 5);
  EXPECT_TRUE(WaitUntil([&] { return Recorded("typed") == 1; }, 20000))
      << "probe stage " << g_probe.stage;
  EXPECT_EQ(2, g_probe.stage) << "the 10:06 row did not run while the 10:05 box was open";
  EXPECT_EQ(1, g_probe.boxesWhileNextRan);
  EXPECT_EQ(3, g_probe.scheduledWhileOpen);
  EXPECT_EQ(3, g_probe.pluginRunsWhileOpen);
  PumpMessages(2200);
  EXPECT_EQ(1, Recorded("typed"));
  EXPECT_EQ(1, Recorded("next"));
  EXPECT_EQ(3, Recorded("scheduled"));
  EXPECT_EQ(3, PluginRuns());
  EXPECT_TRUE(InputBoxes().empty());

  // 11:01 for the second button: the gone button and the panel are skipped without a word, the
  // command that cannot start shows the runner's box, and the row after it still runs.
  ASSERT_NE(0u, SetTimer(nullptr, 0, 50, &CloseErrorBox));
  SetFakeNow(11, 1);
  EXPECT_TRUE(WaitUntil([&] { return Recorded("after") == 1; }, 15000));
  EXPECT_TRUE(g_errorBoxClosed);
  PumpMessages(2200);
  EXPECT_EQ(1, Recorded("after"));
  EXPECT_EQ(0, Recorded("inside"));
  EXPECT_EQ(3, Recorded("scheduled"));
  EXPECT_TRUE(Boxes("ExecCmd.cpp").empty());

  ReplaceImport(horaly, "KERNEL32.dll", "GetLocalTime", real);
}

}  // namespace
