// The real launcher with a button whose shortcut leads into a folder the ANSI code page cannot
// hold ("Jürgen"), beside the folder a best-fit conversion of that name leads to ("Jurgen"),
// which holds another program of the same name: a click runs the shortcut's own target.
#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>

#include <string>

#include "Archive.h"
#include "BestFitFolders.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "Harness.h"
#include "LauncherTestSupport.h"
#include "resource.h"

using namespace harness;
using namespace launchertest;

namespace {

constexpr DWORD kTimeout = 15000;

// The root panel's layout the settings file below gives: a column of 38-pixel cells below a
// 10-pixel caption strip, at (100, 100).
constexpr int kCell = 38;
constexpr int kCaption = 10;
constexpr int kPanelX = 100;
constexpr int kPanelY = 100;

}  // namespace

// "Jürgen\t.exe" is the recording program, "Jurgen\t.exe" the one that records how it was
// shown: the record tells which one ran. The shortcut's target was once read in the code page,
// which best-fits "ü" to "u", so the click ran the program in "Jurgen".
TEST(LauncherShortcutTarget, AClickRunsTheShortcutsOwnTargetNotTheBestFitSiblings) {
  BestFitFolders folders;
  ASSERT_TRUE(folders.Ready()) << "code page " << GetACP();
  const ProgramFolder& folder = folders.Base();
  ASSERT_TRUE(folder.CopyDeliverable("Tavrin.exe"));
  ASSERT_TRUE(folder.CopyDeliverable("PelldeckH.dll"));
  ASSERT_TRUE(folders.CopyIn(TestBinDir() + "recorder.exe", L"t.exe"));
  ASSERT_TRUE(
      CopyFileA((TestBinDir() + "startinfo.exe").c_str(), folders.Sibling("t.exe").c_str(), FALSE));
  const bool comReady = SUCCEEDED(CoInitialize(nullptr));
  const bool made = MakeShortcut(Wide(folder.File("t.lnk")), folders.Own(L"t.exe"));
  if (comReady) CoUninitialize();
  ASSERT_TRUE(made);

  cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
  root.PushCNode(
      new cmdlib::CCmdElem("t", folder.File("t.lnk").c_str(), "clicked", "", "Normal", "0", ""));
  CArchive archive;
  ASSERT_TRUE(folder.Write("Pelldeck.dat", archive.FormatTree(&root)));
  ASSERT_TRUE(folder.Write("Tavrin.INI",
                           "[WINDOW]\r\nPosX=100\r\nPosY=100\r\n[OPTION]\r\nIDS_SROOTSIZE=30\r\n"
                           "IDS_SPANELSPACEW=2\r\nIDS_SPANELSPACEH=2\r\nIDS_SCAPTIONSIZE=10\r\n"
                           "IDS_STASKTRY=0\r\nIDS_SBUTTONDISP=0\r\nIDS_SPANELANIM=0\r\n"
                           "IDS_SPOINTOPEN=0\r\nIDS_SAUTOALPHA=0\r\n"));
  const auto siblingBefore = FolderContents(folders.SiblingFolder());
  const std::string record = folder.File("record.txt");
  SetEnvironmentVariableA("TAVRIN_RECORD_FILE", record.c_str());

  Process launcher;
  ASSERT_TRUE(launcher.Start(folder.File("Tavrin.exe")));
  SetEnvironmentVariableA("TAVRIN_RECORD_FILE", nullptr);
  HWND top = WaitForWindow("Tavrin", launcher.Id(), kTimeout);
  ASSERT_NE(nullptr, top);
  HWND panel = WaitForWindow("TavrinPanel", launcher.Id(), kTimeout);
  ASSERT_NE(nullptr, panel);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel) != FALSE; }, kTimeout));
  RECT rect = {};
  ASSERT_TRUE(GetWindowRect(panel, &rect));
  ASSERT_EQ(kPanelX, rect.left);
  ASSERT_EQ(kPanelY, rect.top);
  ASSERT_EQ(kCaption + kCell, rect.bottom - rect.top);
  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("launcher-shortcut-target-panel.png", panel));

  // A real click on the button.
  ASSERT_TRUE(MovePointer(kPanelX + kCell / 2, kPanelY + kCaption + kCell / 2));
  ASSERT_TRUE(WaitForPointerWindow());
  ASSERT_TRUE(ClickPointer(1));
  EXPECT_TRUE(
      WaitUntil([&] { return ReadFileBytes(record).find("end\n") != std::string::npos; }, kTimeout))
      << "the shortcut's target did not run: " << ReadFileBytes(record);
  PumpMessages(1000);  // time for a second program to record, were one started
  const std::string recorded = ReadFileBytes(record);
  EXPECT_EQ(0u, recorded.find("start\n")) << recorded;
  EXPECT_NE(std::string::npos, recorded.find("image=" + Utf8(folders.Own(L"t.exe")) + "\n"))
      << recorded;
  EXPECT_NE(std::string::npos, recorded.find("arg=clicked\n")) << recorded;
  EXPECT_EQ(std::string::npos, recorded.find("flags=")) << "the sibling's program ran";
  EXPECT_EQ(nullptr, WaitForBox(launcher.Id(), nullptr, 300)) << "a box came at the click";

  PostMessageA(top, WM_COMMAND, IDM_EXIT, 0);
  DWORD code = 0xDEAD;
  EXPECT_TRUE(launcher.WaitExit(kTimeout, &code));
  EXPECT_EQ(0u, code);
  EXPECT_TRUE(siblingBefore == FolderContents(folders.SiblingFolder()))
      << "the sibling's files changed";
}
