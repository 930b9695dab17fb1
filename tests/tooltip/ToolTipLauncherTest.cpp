// The tool tip window inside the real launcher: Tavrin.exe makes it at start-up, hidden and owned
// by its top window, when button names are to be shown, and not before the first request
// otherwise.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "Harness.h"

namespace {

constexpr UINT kIdmExit = 5145;
constexpr DWORD kTimeout = 15000;

std::string DataFile() {
  cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
  root.PushCNode(
      new cmdlib::CCmdElem("メモ帳", "C:\\windows\\notepad.exe", "", "", "Normal", "0", ""));
  CArchive archive;
  return archive.FormatTree(&root);
}

class LauncherToolTip : public ::testing::Test {
 protected:
  // Starts the launcher with `ini` and answers its top window.
  HWND Start(const std::string& ini) {
    EXPECT_TRUE(m_folder.CopyDeliverable("Tavrin.exe"));
    EXPECT_TRUE(m_folder.CopyDeliverable("PelldeckH.dll"));
    EXPECT_TRUE(m_folder.Write("Pelldeck.dat", DataFile()));
    EXPECT_TRUE(m_folder.Write("Tavrin.INI", ini));
    if (!m_launcher.Start(m_folder.File("Tavrin.exe"))) return nullptr;
    HWND top = harness::WaitForWindow("Tavrin", m_launcher.Id(), kTimeout);
    // Start-up is over once the root panel is there.
    if (top) harness::WaitForWindow("TavrinPanel", m_launcher.Id(), kTimeout);
    return top;
  }

  void Exit(HWND top) {
    PostMessageA(top, WM_COMMAND, kIdmExit, 0);
    DWORD code = 0xDEAD;
    EXPECT_TRUE(m_launcher.WaitExit(kTimeout, &code));
    EXPECT_EQ(code, 0u);
  }

  harness::ProgramFolder m_folder;
  harness::Process m_launcher;
};

TEST_F(LauncherToolTip, MadeHiddenAtStartUpWhenButtonNamesAreShown) {
  HWND top = Start("[OPTION]\r\nIDS_SBUTTONDISP=1\r\nIDS_STASKTRY=0\r\n");
  ASSERT_NE(top, nullptr);
  HWND tip = harness::WaitForWindow("CTool", m_launcher.Id(), kTimeout);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(harness::WindowText(tip), "Tool");
  EXPECT_FALSE(IsWindowVisible(tip));
  EXPECT_EQ(GetWindow(tip, GW_OWNER), top);
  EXPECT_EQ(GetWindowLongPtrA(tip, GWL_STYLE) & (WS_POPUP | WS_CAPTION), WS_POPUP);
  EXPECT_NE(GetWindowLongPtrA(tip, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  Exit(top);
  EXPECT_TRUE(harness::FindWindows("CTool", m_launcher.Id()).empty());
}

TEST_F(LauncherToolTip, NotMadeAtStartUpWhenButtonNamesAreOff) {
  HWND top = Start("[OPTION]\r\nIDS_SBUTTONDISP=0\r\nIDS_STASKTRY=0\r\n");
  ASSERT_NE(top, nullptr);
  harness::PumpMessages(500);
  EXPECT_TRUE(harness::FindWindows("CTool", m_launcher.Id()).empty());
  Exit(top);
}

}  // namespace
