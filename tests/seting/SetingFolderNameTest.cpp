// The set-up program's start in a program folder whose name the code page cannot hold
// ("Jürgen") where the system gives no short name either: it says that the folder's name cannot
// be used and that the program must be moved, and ends having read and written nothing there
// nor in the folder a best-fit name leads to ("Jurgen"). Its start runs in a copy of this test
// program in the folder, whose call for the short name is pointed at a stand-in (Wine gives a
// short name for every name).
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "BestFitFolders.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "SetingApp.h"

namespace {

using harness::Wide;

constexpr DWORD kWaitMs = 20000;

// The message text of a box (the static control 0xFFFF).
std::string BoxMessage(HWND box) {
  char text[1024] = "";
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

}  // namespace

TEST(SetingFolderName, WithoutAShortNameTheSetupProgramSaysSoAndTouchesNothing) {
  char self[MAX_PATH] = "";
  ASSERT_NE(0u, GetModuleFileNameA(nullptr, self, MAX_PATH));
  harness::BestFitFolders folders;
  ASSERT_TRUE(folders.Ready());
  ASSERT_TRUE(folders.CopyIn(self, L"Seting.exe"));
  ASSERT_TRUE(folders.WriteOwn(L"Tavrin.INI", "[OPTION]\r\nIDS_SNOCLOSE=1\r\n"));
  ASSERT_TRUE(
      harness::WriteFileBytes(folders.Sibling("Tavrin.INI"), "[OPTION]\r\nIDS_SNOCLOSE=0\r\n"));
  const auto ownBefore = harness::FolderContents(folders.Own());
  const auto siblingBefore = harness::FolderContents(folders.SiblingFolder());

  const std::string result = folders.Base().File("child.xml");
  harness::Process child;
  ASSERT_TRUE(child.Start(folders.Own(L"Seting.exe"),
                          L"--gtest_also_run_disabled_tests "
                          L"--gtest_filter=InUnnamedFolder.DISABLED_SetupIsRefused "
                          L"--gtest_output=xml:" +
                              Wide(result)));
  DWORD code = 0xDEAD;
  EXPECT_TRUE(child.WaitExit(60000, &code)) << "the child test did not end";
  const std::string xml = harness::ReadFileBytes(result);
  EXPECT_EQ(0u, code) << xml;
  // A filter that matched nothing would pass without running anything.
  EXPECT_NE(std::string::npos, xml.find("name=\"InUnnamedFolder\"")) << xml;

  EXPECT_TRUE(ownBefore == harness::FolderContents(folders.Own()));
  EXPECT_TRUE(siblingBefore == harness::FolderContents(folders.SiblingFolder()));
}

// The child side: the set-up program's start in this process, in the folder "Jürgen".
TEST(InUnnamedFolder, DISABLED_SetupIsRefused) {
  ASSERT_NE(nullptr, testsupport::ReplaceImport(GetModuleHandleA(nullptr), "KERNEL32.dll",
                                                "GetShortPathNameW",
                                                reinterpret_cast<void*>(&harness::NoShortName)));
  std::string text;
  std::atomic<bool> boxSeen(false);
  std::thread watcher([&] {
    HWND box = harness::WaitForWindow("#32770", GetCurrentProcessId(), kWaitMs, "SetingApp");
    if (!box) return;
    boxSeen = true;
    text = BoxMessage(box);
    Sleep(300);
    harness::SaveScreenshot("seting-folder-name-refused.png", box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  });
  SetingApp app(GetModuleHandleA(nullptr));
  app.Run();
  watcher.join();
  ASSERT_TRUE(boxSeen) << "no box";
  EXPECT_NE(std::string::npos, text.find("フォルダの名前は使えません")) << text;
  EXPECT_NE(std::string::npos, text.find("別のフォルダに移して")) << text;
  // The program ends through its loop with 1, and no wizard came.
  MSG msg = {};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(1u, msg.wParam);
  EXPECT_TRUE(harness::FindWindows("#32770", GetCurrentProcessId()).empty());
}
