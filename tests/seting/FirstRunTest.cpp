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
    m_id = id;
  }
  ~StartedElsewhere() {
    if (m_process == nullptr) return;
    TerminateProcess(m_process, 0);
    WaitForSingleObject(m_process, kWaitMs);
    CloseHandle(m_process);
  }
  StartedElsewhere(const StartedElsewhere&) = delete;
  DWORD Id() const { return m_id; }
  StartedElsewhere& operator=(const StartedElsewhere&) = delete;
  bool Running() const {
    return m_process != nullptr && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
  }

 private:
  HANDLE m_process = nullptr;
  DWORD m_id = 0;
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
  ASSERT_TRUE(program.CopyDeliverable("PelldeckH.dll"));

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

  // The root panel shows the imported buttons: one cell for each top-level entry, laid out by
  // the settings the wizard wrote; the folder's button opens its sub-panel with its one button.
  HWND panel = nullptr;  // the root panel: the one the top window owns
  ASSERT_TRUE(harness::WaitUntil(
      [&] {
        for (HWND window : harness::FindWindows("TavrinPanel", launcher.Id())) {
          if (GetWindow(window, GW_OWNER) == top) panel = window;
        }
        return panel != nullptr;
      },
      kWaitMs));
  harness::PumpMessages(1000);
  EXPECT_TRUE(harness::SaveScreenshot(ini.empty() ? "seting-first-run-launcher.png"
                                                  : "seting-first-run-other-data-file.png"));
  auto setting = [&](const char* key) {
    return static_cast<int>(GetPrivateProfileIntA("OPTION", key, -1, iniPath.c_str()));
  };
  const int size = setting("IDS_SROOTSIZE"), caption = setting("IDS_SCAPTIONSIZE");
  const int marginX = setting("IDS_SPANELSPACEW"), marginY = setting("IDS_SPANELSPACEH");
  const int cellHeight = size + 4 + 2 * marginY;
  // Wine shows the tray icon in a window of its own at the top left, over the panel's place:
  // the panel is moved clear of it before it is clicked.
  SetWindowPos(panel, nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  harness::PumpMessages(300);
  RECT rect;
  ASSERT_TRUE(GetWindowRect(panel, &rect));
  EXPECT_EQ(rect.left, 300);
  EXPECT_EQ(rect.right - rect.left, size + 4 + 2 * marginX);
  EXPECT_EQ(rect.bottom - rect.top, caption + root.Size() * cellHeight);

  int folderIndex = -1;
  for (int i = 0; i < root.Size(); ++i) {
    if (root.GetCNode(i)->IsDir()) folderIndex = i;
  }
  ASSERT_GE(folderIndex, 0);
  ASSERT_TRUE(harness::MovePointer(rect.left + marginX + (size + 4) / 2,
                                   rect.top + caption + folderIndex * cellHeight + marginY +
                                       (size + 4) / 2));
  ASSERT_TRUE(harness::ClickPointer());
  HWND subPanel = nullptr;
  ASSERT_TRUE(harness::WaitUntil(
      [&] {
        for (HWND window : harness::FindWindows("TavrinPanel", launcher.Id())) {
          if (window != panel && IsWindowVisible(window)) subPanel = window;
        }
        return subPanel != nullptr;
      },
      kWaitMs));
  RECT subRect;
  ASSERT_TRUE(GetWindowRect(subPanel, &subRect));
  const int subCell = setting("IDS_SOTHERSIZE") + 4 + 2 * marginY;
  EXPECT_EQ(subRect.bottom - subRect.top, subCell);  // one button: 電卓
  harness::PumpMessages(500);
  EXPECT_TRUE(harness::SaveScreenshot(ini.empty() ? "seting-first-run-sub-panel.png"
                                                  : "seting-first-run-other-sub-panel.png"));
}

TEST(FirstRunTest, AnEmptyProgramFolderLeadsThroughTheWizardToARunningLauncher) {
  RunFirstRun("", "Pelldeck.dat");
}

TEST(FirstRunTest, SettingsNamingAnotherDataFileDoNotLoopBackToTheWizard) {
  RunFirstRun("[OPTION]\r\nIDS_SCOMDFILE=Other.dat\r\n", "Other.dat");
}

}  // namespace
