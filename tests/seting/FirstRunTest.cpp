// First run end to end under Wine: in a program folder without settings or data file, starting
// Tavrin.exe hands over to the wizard, and Finish leads to a running launcher over the
// imported list.
#include <windows.h>
#include <prsht.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "Archive.h"
#include "CmdDir.h"
#include "Harness.h"
#include "SetingTestSupport.h"
#include "WizardDriver.h"

namespace {

using setingtest::kWaitMs;

// Ends a process this test did not start itself (the launcher the wizard started).
class StartedElsewhere {
 public:
  explicit StartedElsewhere(HWND window) {
    DWORD id = 0;
    if (window != nullptr) GetWindowThreadProcessId(window, &id);
    if (id != 0) m_process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
  }
  ~StartedElsewhere() {
    if (m_process == nullptr) return;
    TerminateProcess(m_process, 0);
    WaitForSingleObject(m_process, kWaitMs);
    CloseHandle(m_process);
  }
  StartedElsewhere(const StartedElsewhere&) = delete;
  StartedElsewhere& operator=(const StartedElsewhere&) = delete;
  bool Running() const {
    return m_process != nullptr && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
  }

 private:
  HANDLE m_process = nullptr;
};

// Runs the first run in `program` (holding nothing but the settings `ini`, when not empty) and
// checks that it ends with one running launcher over the imported Start menu.
void RunFirstRun(const std::string& ini, const char* dataFileSetting) {
  harness::ProgramFolder fixtures;
  const std::string base = fixtures.Path();
  ASSERT_TRUE(
      setingtest::MakeTree(base, {"desk\\", "prog\\", "prog\\アクセサリ\\",
                                  "prog\\アクセサリ\\電卓.lnk", "prog\\メモ帳.lnk", "allprog\\"}));
  setingtest::ShellFolderRedirect redirect;
  ASSERT_TRUE(redirect.SetUser("Desktop", base + "desk"));
  ASSERT_TRUE(redirect.SetUser("Programs", base + "prog"));
  ASSERT_TRUE(redirect.SetCommon("Common Programs", base + "allprog"));

  harness::ProgramFolder program;
  if (!ini.empty()) {
    ASSERT_TRUE(program.Write("Tavrin.INI", ini));
  }
  ASSERT_TRUE(program.CopyDeliverable("Tavrin.exe"));
  ASSERT_TRUE(program.CopyDeliverable("Seting.exe"));
  if (harness::FileExists(harness::BinDir() + "PelldeckH.dll")) {
    ASSERT_TRUE(program.CopyDeliverable("PelldeckH.dll"));
  }

  // The launcher finds no data file: it starts the wizard and ends without a window.
  harness::Process first;
  ASSERT_TRUE(first.Start(program.File("Tavrin.exe")));
  DWORD code = 99;
  ASSERT_TRUE(first.WaitExit(kWaitMs, &code));
  EXPECT_EQ(code, 1u);
  EXPECT_TRUE(harness::FindWindows("Tavrin", first.Id()).empty());

  setingtest::Wizard wizard;
  ASSERT_TRUE(wizard.Find());
  ASSERT_TRUE(wizard.WaitForPage(0, false, true, false));
  wizard.Press(PSBTN_NEXT);
  ASSERT_TRUE(wizard.WaitForPage(1, false, true, false));
  ASSERT_TRUE(wizard.Choose(1001));
  wizard.Press(PSBTN_NEXT);
  ASSERT_TRUE(wizard.WaitForPage(2, true, false, true));
  ASSERT_TRUE(wizard.Choose(1001));
  wizard.Press(PSBTN_FINISH);

  // The wizard started the launcher again, and this time it runs.
  HWND top = harness::WaitForWindow("Tavrin", 0, kWaitMs);
  ASSERT_NE(top, nullptr);
  StartedElsewhere launcher(top);
  harness::PumpMessages(1000);
  EXPECT_TRUE(launcher.Running());
  // Whatever data file the settings name, the launcher takes the one the wizard wrote and does
  // not hand back to the wizard.
  EXPECT_EQ(harness::WaitForWindow("#32770", 0, 2000, "初期設定"), nullptr);

  cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
  CArchive archive;
  ASSERT_TRUE(archive.Read(&root, program.File("Pelldeck.dat")));
  const std::string p = base + "prog\\";
  EXPECT_EQ(setingtest::SortedShape(&root),
            "アクセサリ/[電卓.lnk=" + p + "アクセサリ\\電卓.lnk] メモ帳.lnk=" + p + "メモ帳.lnk");
  const std::string iniPath = program.File("Tavrin.INI");
  EXPECT_EQ(GetPrivateProfileIntA("OPTION", "IDS_SROOTSIZE", -1, iniPath.c_str()), 34u);
  char dataFile[MAX_PATH] = "";
  GetPrivateProfileStringA("OPTION", "IDS_SCOMDFILE", "", dataFile, MAX_PATH, iniPath.c_str());
  EXPECT_STREQ(dataFile, dataFileSetting);

  // The root panel, once the launcher shows it, holds the imported buttons.
  HWND panel = harness::WaitForWindow("TavrinPanel", 0, 5000);
  if (panel != nullptr) {
    harness::PumpMessages(1000);
    EXPECT_TRUE(harness::SaveScreenshot(ini.empty() ? "seting-first-run-launcher.png"
                                                    : "seting-first-run-other-data-file.png"));
  }
}

bool LauncherBuilt() {
  return harness::FileExists(harness::BinDir() + "Tavrin.exe");
}

TEST(FirstRunTest, AnEmptyProgramFolderLeadsThroughTheWizardToARunningLauncher) {
  if (!LauncherBuilt()) GTEST_SKIP() << "Tavrin.exe is not in the build yet";
  RunFirstRun("", "Pelldeck.dat");
}

TEST(FirstRunTest, SettingsNamingAnotherDataFileDoNotLoopBackToTheWizard) {
  if (!LauncherBuilt()) GTEST_SKIP() << "Tavrin.exe is not in the build yet";
  RunFirstRun("[OPTION]\r\nIDS_SCOMDFILE=Other.dat\r\n", "Other.dat");
}

}  // namespace
