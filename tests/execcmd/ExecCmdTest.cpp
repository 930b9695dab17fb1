// CExecCmd::Exec end to end: the recorder started through the shell with the node's Value,
// Option (with the input box) and Work, shortcuts, show modes and the failure box.
#include "CmdConst.h"
#include "CmdElem.h"
#include "DialogDriver.h"
#include "ExecCmd.h"
#include "ExecTestSupport.h"
#include "InputBox.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

using cmdlib::CCmdElem;

namespace {

// Hands a command node to CExecCmd::Exec and judges the run by what the started program wrote to
// the record file, or by the box that came up. Exec does not return while its box is open, so a
// DialogDriver is made before the call, answers the box from its own thread and is joined
// afterwards. An answer of 0 does not mean that the program has written its record yet, so the
// tests wait for the records before they compare them.
int ExecNode(const char* value, const char* option, const char* work, const char* size = "Normal") {
  CCmdElem node("test", value, option, work, size, "0", "");
  toollib::CExecCmd exec;
  return exec.Exec(&node, nullptr);
}

using ExecCmd = ExecFixture;

}  // namespace

TEST_F(ExecCmd, RunsTheValueWithItsOptionInItsWorkFolder) {
  ASSERT_TRUE(folder_.MakeFolder("作業 表"));
  const std::string exe = folder_.File("recorder.exe");
  // The quoted pair must arrive as one argument, so the record holds three arguments, not four.
  EXPECT_EQ(0, ExecNode(exe.c_str(), "one \"two words\" 表ソ", folder_.File("作業 表").c_str()));
  const std::string record = WaitForRecords();
  EXPECT_EQ(exe, Field(record, "exe"));
  EXPECT_EQ(folder_.File("作業 表"), Field(record, "cwd"));
  EXPECT_EQ((std::vector<std::string>{"one", "two words", "表ソ"}), Args(record)) << record;
}

TEST_F(ExecCmd, EmptyWorkRunsInTheRootOfDriveC) {
  EXPECT_EQ(0, ExecNode(folder_.File("recorder.exe").c_str(), "", ""));
  const std::string record = WaitForRecords();
  EXPECT_EQ("C:\\", Field(record, "cwd"));
  EXPECT_TRUE(Args(record).empty()) << record;
}

// Blanks in both the folder and the program name would split an unquoted command line, and the
// argument list would then hold more than "x".
TEST_F(ExecCmd, ValueWhosePathHoldsTrailByte5CAndABlank) {
  ASSERT_TRUE(folder_.MakeFolder("表 フォルダ"));
  ASSERT_TRUE(folder_.CopyTestProgram("recorder.exe", "表 フォルダ\\rec ソ.exe"));
  const std::string exe = folder_.File("表 フォルダ\\rec ソ.exe");
  EXPECT_EQ(0, ExecNode(exe.c_str(), "x", folder_.Path().c_str()));
  const std::string record = WaitForRecords();
  EXPECT_EQ(exe, Field(record, "exe"));
  EXPECT_EQ((std::vector<std::string>{"x"}), Args(record));
}

TEST_F(ExecCmd, InputBoxTextReplacesTheFirstMarkerOnly) {
  // 399 is the id of the box's edit control, which TypeAndEnter looks up with GetDlgItem.
  DialogDriver driver("#32770", "Input Parm", [](HWND box) { TypeAndEnter(box, 399, "x"); });
  EXPECT_EQ(0, ExecNode(folder_.File("recorder.exe").c_str(), "--a %InputBox% --b %InputBox%", ""));
  ASSERT_TRUE(driver.Join());
  // The second marker reaches the program as literal text: one box, one replacement.
  EXPECT_EQ((std::vector<std::string>{"--a", "x", "--b", "%InputBox%"}), Args(WaitForRecords()));
}

TEST_F(ExecCmd, EnterInAnEmptyBoxRemovesTheMarker) {
  DialogDriver driver("#32770", "Input Parm", [](HWND box) { TypeAndEnter(box, 399, ""); });
  EXPECT_EQ(0, ExecNode(folder_.File("recorder.exe").c_str(), "a%InputBox%b", ""));
  ASSERT_TRUE(driver.Join());
  // With nothing typed the text on both sides closes up, "a" and "b" giving the single argument
  // "ab".
  EXPECT_EQ((std::vector<std::string>{"ab"}), Args(WaitForRecords()));
}

TEST_F(ExecCmd, MarkerInOtherLetterCaseShowsNoBox) {
  // Should a box appear all the same, the driver closes it so that the test fails, not hangs.
  DialogDriver driver(
      "#32770", "Input Parm", [](HWND box) { TypeAndEnter(box, 399, "typed"); }, 3000);
  EXPECT_EQ(0, ExecNode(folder_.File("recorder.exe").c_str(), "%inputbox% %INPUTBOX%", ""));
  EXPECT_EQ((std::vector<std::string>{"%inputbox%", "%INPUTBOX%"}), Args(WaitForRecords()));
  // False means that no box with this title appeared within the 3000 ms, counted from the driver's
  // start.
  EXPECT_FALSE(driver.Join());
}

namespace {

// A command node that notices being read after the input box has opened: by then the box's
// modal loop may have replaced the tree and deleted the node.
class WatchedElem : public CCmdElem {
 public:
  using CCmdElem::CCmdElem;
  // Exec gets the node as a CCmdElem pointer, so its reads reach these overrides by virtual
  // dispatch. The getters are const, hence the mutable counter and flag.
  const char* GetParmString(int id) const override {
    if (boxOpen) ++readsDuringBox;
    return CCmdElem::GetParmString(id);
  }
  int GetParmInt(int id) const override {
    if (boxOpen) ++readsDuringBox;
    return CCmdElem::GetParmInt(id);
  }
  // Atomic because the driver's thread sets the flag while the test's thread, inside Exec, may be
  // reading it.
  mutable std::atomic<bool> boxOpen{false};
  mutable std::atomic<int> readsDuringBox{0};
};

}  // namespace

TEST_F(ExecCmd, NodeIsNotReadOnceTheInputBoxIsOpen) {
  WatchedElem node("test", folder_.File("recorder.exe").c_str(), "%InputBox%", "", "Max", "0", "");
  DialogDriver driver("#32770", "Input Parm", [&node](HWND box) {
    // Set before Enter is posted and never cleared, so reads after the box has closed count as
    // well. Exec must have taken the program, work folder and show mode from the node before it
    // opens the box.
    node.boxOpen = true;
    TypeAndEnter(box, 399, "late");
  });
  toollib::CExecCmd exec;
  EXPECT_EQ(0, exec.Exec(&node, nullptr));
  ASSERT_TRUE(driver.Join());
  EXPECT_EQ(0, node.readsDuringBox.load());
  EXPECT_EQ((std::vector<std::string>{"late"}), Args(WaitForRecords()));
}

TEST_F(ExecCmd, ShortcutRunsItsTargetWithoutItsArguments) {
  ASSERT_TRUE(folder_.MakeFolder("先 表"));
  ASSERT_TRUE(folder_.CopyTestProgram("recorder.exe", "先 表\\rec.exe"));
  const std::string target = folder_.File("先 表\\rec.exe");
  const std::string link = folder_.File("ソフト.lnk");
  // The shortcut's own argument differs from the node's option, so the record shows which of the
  // two was passed on.
  ASSERT_TRUE(MakeShortcut(link, target, "--from-link"));

  EXPECT_EQ(0, ExecNode(link.c_str(), "--option", ""));
  const std::string record = WaitForRecords();
  EXPECT_EQ(target, Field(record, "exe"));
  EXPECT_EQ((std::vector<std::string>{"--option"}), Args(record));
}

TEST_F(ExecCmd, UpperCaseLnkIsHandedToTheShellUnchanged) {
  const std::string link = folder_.File("upper.LNK");
  ASSERT_TRUE(MakeShortcut(link, folder_.File("recorder.exe"), "--from-link"));
  // Not resolved here, so the shell opens the shortcut itself, with the shortcut's arguments.
  EXPECT_EQ(0, ExecNode(link.c_str(), "", ""));
  const std::string record = WaitForRecords();
  EXPECT_EQ(folder_.File("recorder.exe"), Field(record, "exe"));
  EXPECT_EQ((std::vector<std::string>{"--from-link"}), Args(record)) << record;
}

TEST_F(ExecCmd, WindowStateGivesTheShowMode) {
  const std::string exe = folder_.File("startinfo.exe");
  // Normal, Min, Max, and a value written by hand into the data file's int.
  EXPECT_EQ(0, ExecNode(exe.c_str(), "", "", "Normal"));
  // Each start is waited for before the next, so that the records stand in the order of the
  // starts, which the comparison at the end relies on. The counts run from 1 to 4 because the file
  // keeps the earlier records.
  WaitForRecords(1);
  EXPECT_EQ(0, ExecNode(exe.c_str(), "", "", "Min"));
  WaitForRecords(2);
  EXPECT_EQ(0, ExecNode(exe.c_str(), "", "", "Max"));
  WaitForRecords(3);
  CCmdElem odd("odd", exe.c_str(), "", "", "Normal", "0", "");
  // 7 is none of the three window states, and the show mode falls back to 10, as for Normal. The
  // constructor takes the state as text, so the number is set afterwards.
  odd.SetParmInt(PARM_SIZE, 7);
  toollib::CExecCmd exec;
  EXPECT_EQ(0, exec.Exec(&odd, nullptr));
  // STARTF_USESHOWWINDOW (1) with SW_SHOWDEFAULT 10, SW_MINIMIZE 6, SW_SHOWMAXIMIZED 3, 10.
  EXPECT_EQ("flags=1 show=10\nflags=1 show=6\nflags=1 show=3\nflags=1 show=10\n",
            WaitForRecords(4));
}

TEST_F(ExecCmd, RefusedCommandShowsTheErrorBoxAndAnswersMinusOne) {
  std::vector<std::string> texts;
  DialogDriver driver("#32770", "common/include/ExecCmd.cpp", [&texts](HWND box) {
    // Written on the driver's thread and read by the test only after Join, which keeps the two
    // accesses apart.
    texts = StaticTexts(box);
    Sleep(500);  // let the box paint its text before the picture is taken
    harness::SaveScreenshot("execcmd-error-box.png", box);
    // Answers the box as its OK button would; until it closes, Exec cannot return its -1.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(-1, ExecNode(folder_.File("missing.exe").c_str(), "", ""));
  ASSERT_TRUE(driver.Join());
  EXPECT_NE(std::find(texts.begin(), texts.end(), " Error ShellExecute"), texts.end())
      << (texts.empty() ? "(no text)" : texts.front());
  // The programs create the record file, so its absence shows that nothing was started.
  EXPECT_FALSE(harness::FileExists(recordPath_));
}

TEST_F(ExecCmd, NoNodeRunsNothing) {
  toollib::CExecCmd exec;
  EXPECT_EQ(-1, exec.Exec(nullptr, nullptr));
}
