// The set-up program in program folders of chosen path lengths. In the longest folder that leaves
// room for every name the launcher needs, the first run goes through it as anywhere: the launcher
// hands over to the wizard, whose Finish writes the settings and the data file and starts the
// launcher, which then runs and saves. One character more, and the set-up program says at once
// that the path is too long and ends with 1, its folder unchanged.
#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "BestFitFolders.h"
#include "Harness.h"
#include "LongProgramFolder.h"
#include "ProgramFolderLength.h"
#include "SetingTestSupport.h"
#include "WizardDriver.h"

namespace {

using setingtest::kWaitMs;

// The longest program folder path that works, without its final backslash.
constexpr std::size_t kLastLength = programfolder::kLongestFolder - 1;
// The launcher's menu command that ends it.
constexpr WPARAM kExitCommand = 5145;

std::string Names(const std::map<std::wstring, std::string>& contents) {
  std::string names;
  for (const auto& entry : contents) names += harness::Utf8(entry.first) + " ";
  return names;
}

// The message text of a box (the static control 0xFFFF).
std::string BoxMessage(HWND box) {
  char text[1024] = "";
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

TEST(SetingLongFolder, BeyondTheLongestPathTheSetupProgramSaysSoAndChangesNothing) {
  for (const std::size_t length : {kLastLength + 1, std::size_t{245}, std::size_t{300}}) {
    SCOPED_TRACE(std::to_string(length) + " characters");
    harness::LongProgramFolder folder(length);
    ASSERT_TRUE(folder.Ready());
    ASSERT_TRUE(folder.CopyDeliverable(L"Seting.exe"));
    ASSERT_TRUE(folder.Write(L"Tavrin.INI", "[OPTION]\r\nIDS_SNOCLOSE=1\r\n"));
    const auto before = folder.Contents();

    harness::Process setup;
    ASSERT_TRUE(folder.Start(L"Seting.exe", &setup));
    HWND box = harness::WaitForWindow("#32770", setup.Id(), kWaitMs, "SetingApp");
    ASSERT_NE(nullptr, box) << "no box";
    const std::string text = BoxMessage(box);
    EXPECT_NE(std::string::npos, text.find("パスが長すぎます")) << text;
    EXPECT_NE(std::string::npos, text.find(std::to_string(kLastLength) + "文字まで")) << text;
    EXPECT_NE(std::string::npos, text.find("もう一度初期設定を行って")) << text;
    if (length == kLastLength + 1) {
      Sleep(300);
      EXPECT_TRUE(harness::SaveScreenshot("seting-folder-too-long.png", box));
    }
    EXPECT_EQ(nullptr, harness::WaitForWindow("#32770", setup.Id(), 300, "初期設定"));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 0xDEAD;
    ASSERT_TRUE(setup.WaitExit(kWaitMs, &code));
    EXPECT_EQ(1u, code);
    const auto after = folder.Contents();
    EXPECT_TRUE(before == after) << Names(after);
  }
}

TEST(SetingLongFolder, InTheLongestFolderTheFirstRunLeadsToARunningLauncher) {
  harness::ProgramFolder fixtures;
  ASSERT_TRUE(setingtest::MakeTree(fixtures.Path(), {"desk\\", "desk\\メモ帳.lnk", "pubdesk\\"}));
  setingtest::ShellFolderRedirect redirect;
  ASSERT_TRUE(redirect.SetUser("Desktop", fixtures.Path() + "desk"));
  ASSERT_TRUE(redirect.SetCommon("Common Desktop", fixtures.Path() + "pubdesk"));

  harness::LongProgramFolder folder(kLastLength);
  ASSERT_TRUE(folder.Ready());
  for (const wchar_t* name : {L"Tavrin.exe", L"Seting.exe", L"PelldeckH.dll"}) {
    ASSERT_TRUE(folder.CopyDeliverable(name)) << harness::Utf8(name);
  }

  // No data file: the launcher starts the set-up program and ends.
  harness::Process first;
  ASSERT_TRUE(folder.Start(L"Tavrin.exe", &first));
  DWORD code = 0xDEAD;
  ASSERT_TRUE(first.WaitExit(kWaitMs, &code));
  EXPECT_EQ(1u, code);

  // The default choices: the blue design, the desktop.
  setingtest::Wizard wizard;
  ASSERT_TRUE(wizard.Find()) << "the set-up program did not start";
  ASSERT_TRUE(wizard.NextToImportPage());
  wizard.Press(PSBTN_FINISH);

  HWND top = harness::WaitForWindow("Tavrin", 0, kWaitMs);
  ASSERT_NE(nullptr, top) << "the launcher did not start after the wizard";
  DWORD launcherId = 0;
  GetWindowThreadProcessId(top, &launcherId);
  HANDLE launcher =
      OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, launcherId);
  ASSERT_NE(nullptr, launcher);
  EXPECT_NE(nullptr, harness::WaitForWindow("TavrinPanel", launcherId, kWaitMs));
  EXPECT_EQ(nullptr, harness::WaitForWindow("#32770", launcherId, 500)) << "a box came";

  PostMessageA(top, WM_COMMAND, kExitCommand, 0);
  const bool ended = WaitForSingleObject(launcher, kWaitMs) == WAIT_OBJECT_0;
  code = 0xDEAD;
  GetExitCodeProcess(launcher, &code);
  if (!ended) TerminateProcess(launcher, 0);
  CloseHandle(launcher);
  ASSERT_TRUE(ended);
  EXPECT_EQ(0u, code);

  // The wizard's files and the launcher's save, and nothing left beside them.
  const auto after = folder.Contents();
  EXPECT_EQ(5u, after.size()) << Names(after);
  const std::string data = after.count(L"Pelldeck.dat") ? after.at(L"Pelldeck.dat") : "";
  EXPECT_NE(std::string::npos, data.find("name='メモ帳.lnk'")) << data;
  const std::string ini = after.count(L"Tavrin.INI") ? after.at(L"Tavrin.INI") : "";
  EXPECT_NE(std::string::npos,
            ini.find("IDS_SCAPTIONBITMAP=" + harness::Utf8(folder.Path()) + "sample4.bmp"))
      << ini;
}

}  // namespace
