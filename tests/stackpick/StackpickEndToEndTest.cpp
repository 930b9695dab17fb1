// The combo button on the real launcher: Tavrin.exe with Stackpick and the recording test plug-in
// in its Plugin folder; a real click on the combo button runs a panel and its sub-panels in tree
// order, plug-in buttons through temporary instances, and a combo button inside the panel it runs
// only once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "Harness.h"
#include "PanelTestSupport.h"
#include "TestPlugin.h"

using namespace harness;
using namespace paneltest;
using testplugin::LogEntry;

namespace {

constexpr int kRootX = 140;
constexpr int kRootY = 120;

cmdlib::CCmdDir* Panel(const char* name) {
  return new cmdlib::CCmdDir(name, "Down", "0", "", "", "", "Linkage");
}
cmdlib::CCmdNode* Command(const char* name, const std::string& recorder, const char* arg) {
  return new cmdlib::CCmdElem(name, recorder.c_str(), arg, "", "Normal", "0", "");
}
cmdlib::CCmdNode* Plugin(const char* name, const char* plugin, const char* option,
                         const char* uno) {
  return new cmdlib::CCmdPlugin(name, plugin, option, "", "0", uno);
}

// root
//   0 "全部"   Stackpick: runs panel "束"
//   1 "束"     panel
//       0 "一"     command: recorder "c-1"
//       1 "自分"   Stackpick: runs panel "束" (itself included)
//       2 "下"     panel
//           0 "二"  command: recorder "c-2"
//           1 "試"  TestPlugin, Option "Mark=under"
//       3 "三"     command: recorder "c-3"
//       4 "試"     TestPlugin, Option "Mark=last"
std::string ComboTree(const std::string& recorder) {
  std::unique_ptr<cmdlib::CCmdDir> root(
      new cmdlib::CCmdDir("Dir1", "Auto", "0", "", "", "", "Linkage"));
  root->PushCNode(Plugin("全部", "Stackpick", "束", "1"));
  cmdlib::CCmdDir* bundle = Panel("束");
  bundle->PushCNode(Command("一", recorder, "c-1"));
  bundle->PushCNode(Plugin("自分", "Stackpick", "束", "2"));
  cmdlib::CCmdDir* below = Panel("下");
  below->PushCNode(Command("二", recorder, "c-2"));
  below->PushCNode(Plugin("試", "TestPlugin", "Mark=under", "3"));
  bundle->PushCNode(below);
  bundle->PushCNode(Command("三", recorder, "c-3"));
  bundle->PushCNode(Plugin("試", "TestPlugin", "Mark=last", "4"));
  root->PushCNode(bundle);
  CArchive archive;
  return archive.FormatTree(root.get());
}

int Count(const std::vector<std::string>& args, const std::string& arg) {
  int count = 0;
  for (const std::string& recorded : args) count += recorded == arg ? 1 : 0;
  return count;
}

TEST(StackpickEndToEnd, AClickRunsThePanelInTreeOrderOnceAndAgainAtTheNextClick) {
  LauncherRun run;
  ASSERT_TRUE(run.Folder().CopyDeliverable("Plugin\\Stackpick.tvx"));
  ASSERT_TRUE(testplugin::Install(run.Folder(), "TestPlugin.tvx"));
  const std::string log = run.Folder().File("TestPlugin.log");
  std::string why;
  ASSERT_TRUE(
      run.Start(ComboTree(run.RecorderPath()), SettingsFile(kRootX, kRootY, PlainOptions()), &why))
      << why;
  const RECT root = WindowRect(run.Root());
  const int x = root.left + kCell / 2, y = root.top + kCaption + kCell / 2;
  EXPECT_TRUE(SaveScreenshot("stackpick_root.png", run.Root()));

  for (int click = 1; click <= 2; ++click) {
    SCOPED_TRACE(click);
    ASSERT_TRUE(ClickAt(x, y));
    // Each recorder start records once; the plug-in buttons run inside the click.
    ASSERT_TRUE(WaitUntil(
        [&] {
          const std::vector<std::string> args = run.RecordedArgs();
          return Count(args, "c-1") == click && Count(args, "c-2") == click &&
                 Count(args, "c-3") == click;
        },
        15000));
    PumpMessages(1500);
    const std::vector<std::string> args = run.RecordedArgs();
    EXPECT_EQ(click, Count(args, "c-1"));
    EXPECT_EQ(click, Count(args, "c-2"));
    EXPECT_EQ(click, Count(args, "c-3"));

    // The plug-in buttons: temporary instances with Index 0 on the root panel, in tree order,
    // each created, executed and released before the next.
    const std::vector<LogEntry> entries = testplugin::ReadLog(log);
    std::vector<std::string> marks;
    std::vector<std::string> order;
    for (const LogEntry& entry : entries) {
      if (entry.plugin != "TestPlugin") continue;
      if (entry.call == "Init") {
        marks.push_back(entry.Arg("Option"));
        EXPECT_EQ("0", entry.Arg("Index"));
        EXPECT_EQ(reinterpret_cast<INT_PTR>(run.Root()), entry.IntArg("hWnd"));
      }
      if (entry.call == "Init" || entry.call == "Execute" || entry.call == "Release") {
        order.push_back(entry.call);
      }
    }
    std::vector<std::string> expectedMarks, expectedOrder;
    for (int i = 0; i < click; ++i) {
      expectedMarks.insert(expectedMarks.end(), {"Mark=under", "Mark=last"});
      for (int j = 0; j < 2; ++j)
        expectedOrder.insert(expectedOrder.end(), {"Init", "Execute", "Release"});
    }
    EXPECT_EQ(expectedMarks, marks);
    EXPECT_EQ(expectedOrder, order);
  }
  // The commands in tree order within one run: the recorder starts are asynchronous, so only
  // the plug-ins' order is exact; no error box came up.
  EXPECT_TRUE(FindWindows("#32770", run.ProcessId()).empty());
  EXPECT_TRUE(run.ProcessHandle().Running());
}

}  // namespace
