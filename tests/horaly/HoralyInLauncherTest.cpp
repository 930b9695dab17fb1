// The scheduled commands inside a running launcher, on a clock the test sets through the plug-in's
// import of GetLocalTime: a row runs its command and a plug-in button once in its minute, not
// again after a settings update in the same minute, and again at the next matching minute; while
// a row's input box is open the button does not start its rows again.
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
#include "DirPanel.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "InLauncherChild.h"
#include "LauncherInProcess.h"
#include "PanelTestSupport.h"
#include "PluginButton.h"
#include "PluginInstance.h"
#include "TestPlugin.h"
#include "TopWnd.h"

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
std::string ScheduleTree(const std::string& recorder) {
  std::unique_ptr<cmdlib::CCmdDir> root(
      new cmdlib::CCmdDir("Dir1", "Auto", "0", "", "", "", "Linkage"));
  root->PushCNode(
      new cmdlib::CCmdElem("記録", recorder.c_str(), "root-click", "", "Normal", "0", ""));
  root->PushCNode(new cmdlib::CCmdPlugin("予定", "Horaly", "", "", "0", "5"));
  root->PushCNode(
      new cmdlib::CCmdElem("実行", recorder.c_str(), "scheduled", "", "Normal", "0", ""));
  root->PushCNode(new cmdlib::CCmdPlugin("試", "TestPlugin", "Mark=scheduled", "", "0", "6"));
  root->PushCNode(
      new cmdlib::CCmdElem("入力", recorder.c_str(), "%InputBox%", "", "Normal", "0", ""));
  CArchive archive;
  return archive.FormatTree(root.get());
}

// On the 9th of March (month 2, day 8 as stored), so the real clock never matches: rows 1 and 2
// at minute 5 of every hour; row 3 every minute from 9:00 to 9:59.
const char kSchedule[] =
    "[0000005]\r\n"
    "IDC_SSCH1=2 8 * 5 *\r\nIDC_SCMD1=実行\r\n"
    "IDC_SSCH2=2 8 -1 5 -1\r\nIDC_SCMD2=試\r\n"
    "IDC_SSCH3=2 8 9 * *\r\nIDC_SCMD3=入力\r\n";

TEST(HoralyInLauncher, RowsRunOncePerMinuteAcrossRebuildsAndNotInsideTheirOwnBox) {
  ProgramFolder folder;
  ASSERT_TRUE(folder.CopyDeliverable("PelldeckH.dll"));
  ASSERT_TRUE(folder.CopyDeliverable("Plugin\\Horaly.tvx"));
  ASSERT_TRUE(folder.CopyTestProgram("recorder.exe"));
  ASSERT_TRUE(testplugin::Install(folder, "TestPlugin.tvx"));
  ASSERT_TRUE(folder.Write("Pelldeck.dat", ScheduleTree(folder.File("recorder.exe"))));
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

std::vector<HWND> InputBoxes() {
  std::vector<HWND> boxes;
  for (HWND window : FindWindows("#32770", GetCurrentProcessId())) {
    if (IsWindowVisible(window) && WindowText(window) == "Input Parm") boxes.push_back(window);
  }
  return boxes;
}

// What the probe saw inside the input box of row 3.
struct BoxProbe {
  int boxesAfterOwnTick = -1;
  bool done = false;
} g_probe;

void CALLBACK InsideInputBox(HWND, UINT, UINT_PTR id, DWORD) {
  std::vector<HWND> boxes = InputBoxes();
  if (boxes.empty() || g_probe.done) return;
  g_probe.done = true;
  KillTimer(nullptr, id);
  // The next minute, which row 3 matches too, ticked to the button while its box is open.
  SetFakeNow(9, 31);
  auto* button = dynamic_cast<CPluginButton*>(g_TopWnd->GetRootPanel()->GetButton(1));
  if (button && button->GetInstance()) button->GetInstance()->OnTick();
  g_probe.boxesAfterOwnTick = static_cast<int>(InputBoxes().size());
  SaveScreenshot("horaly_input_box.png");
  // A time no row matches, then the box is closed with Enter.
  SetFakeNow(10, 0);
  HWND edit = GetDlgItem(boxes[0], 399);
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("typed"));
  PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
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

  // Row 3 opens the input box inside the tick; a tick of the next minute that reaches the button
  // inside that box starts nothing.
  ASSERT_NE(0u, SetTimer(nullptr, 0, 50, &InsideInputBox));
  SetFakeNow(9, 30);
  EXPECT_TRUE(WaitUntil([&] { return Recorded("typed") == 1; }, 15000));
  EXPECT_TRUE(g_probe.done);
  EXPECT_EQ(1, g_probe.boxesAfterOwnTick);
  PumpMessages(2200);
  EXPECT_EQ(1, Recorded("typed"));
  EXPECT_TRUE(InputBoxes().empty());
  EXPECT_EQ(2, Recorded("scheduled"));

  ReplaceImport(horaly, "KERNEL32.dll", "GetLocalTime", real);
}

}  // namespace
