// The three importers on fixture shell folders under Wine: what each reads, merging of the
// user's and the common folders, hidden files, links not followed, an empty folder.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Archive.h"
#include "CmdDir.h"
#include "ConvCmdToAllStartMenu.h"
#include "ConvCmdToDesktop.h"
#include "ConvCmdToStartMenu.h"
#include "Harness.h"
#include "SetingTestSupport.h"

namespace {

using setingtest::SortedShape;

// Four shell folders of fixtures in a throw-away folder, made once for the whole program: the
// shell keeps the desktop's path once it has named it, so it cannot move between tests.
class ImporterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new harness::ProgramFolder();
    redirect = new setingtest::ShellFolderRedirect();
    base = folder->Path();
    ready = setingtest::MakeTree(base, {"desk\\",
                                        "desk\\メモ帳.lnk",
                                        "desk\\ツール\\",
                                        "desk\\ツール\\表計算.lnk",
                                        "desk\\desktop.ini",
                                        "desk\\Tools\\",
                                        "desk\\Tools\\u.lnk",
                                        "pubdesk\\",
                                        "pubdesk\\共有.lnk",
                                        "pubdesk\\ツール\\",
                                        "pubdesk\\ツール\\c.lnk",
                                        "pubdesk\\tools\\",
                                        "pubdesk\\メモ帳.lnk\\",
                                        "pubdesk\\メモ帳.lnk\\x.txt",
                                        "prog\\",
                                        "prog\\アクセサリ\\",
                                        "prog\\アクセサリ\\電卓.lnk",
                                        "prog\\ゲーム\\",
                                        "allprog\\",
                                        "allprog\\アクセサリ\\",
                                        "allprog\\アクセサリ\\ペイント.lnk",
                                        "allprog\\管理ツール\\",
                                        "allprog\\管理ツール\\イベント.lnk",
                                        "empty\\"}) &&
            // A hidden system file is read like any other.
            SetFileAttributesA((base + "desk\\desktop.ini").c_str(),
                               FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) &&
            redirect->SetUser("Desktop", base + "desk") &&
            redirect->SetCommon("Common Desktop", base + "pubdesk") &&
            redirect->SetUser("Programs", base + "prog") &&
            redirect->SetCommon("Common Programs", base + "allprog");
  }

  static void TearDownTestSuite() {
    delete redirect;
    delete folder;
  }

  void SetUp() override {
    ASSERT_TRUE(ready);
    // Unless the shell names exactly these folders, an importer would read the real ones (or
    // stop at a message box): check before any importer runs.
    ASSERT_EQ(setingtest::ShellFolderPath(CSIDL_DESKTOP), base + "desk");
    ASSERT_EQ(setingtest::ShellFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY), base + "pubdesk");
    ASSERT_EQ(setingtest::ShellFolderPath(CSIDL_PROGRAMS), base + "prog");
    ASSERT_EQ(setingtest::ShellFolderPath(CSIDL_COMMON_PROGRAMS), base + "allprog");
  }

  static harness::ProgramFolder* folder;
  static setingtest::ShellFolderRedirect* redirect;
  static std::string base;
  static bool ready;
};

harness::ProgramFolder* ImporterTest::folder = nullptr;
setingtest::ShellFolderRedirect* ImporterTest::redirect = nullptr;
std::string ImporterTest::base;
bool ImporterTest::ready = false;

TEST_F(ImporterTest, DesktopMergesTheUsersAndTheCommonDesktop) {
  ConvCmdToDesktop importer;
  cmdlib::CCmdDir* root = importer.Convert();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->GetName(), "ROOT");
  const std::string d = base + "desk\\", p = base + "pubdesk\\";
  // One "ツール" panel holds both folders' entries; "Tools" and "tools" stay apart; the user's
  // file "メモ帳.lnk" and the common folder of that name stay a command and a panel.
  EXPECT_EQ(SortedShape(root), "Tools/[u.lnk=" + d + "Tools\\u.lnk] desktop.ini=" + d +
                                   "desktop.ini tools/[] " + "ツール/[c.lnk=" + p +
                                   "ツール\\c.lnk 表計算.lnk=" + d + "ツール\\表計算.lnk] " +
                                   "メモ帳.lnk/[x.txt=" + p + "メモ帳.lnk\\x.txt] メモ帳.lnk=" + d +
                                   "メモ帳.lnk " + "共有.lnk=" + p + "共有.lnk");
}

TEST_F(ImporterTest, StartMenuReadsOnlyTheUsersPrograms) {
  ConvCmdToStartMenu importer;
  cmdlib::CCmdDir* root = importer.Convert();
  ASSERT_NE(root, nullptr);
  const std::string u = base + "prog\\";
  EXPECT_EQ(SortedShape(root), "アクセサリ/[電卓.lnk=" + u + "アクセサリ\\電卓.lnk] ゲーム/[]");
}

TEST_F(ImporterTest, AllStartMenuPutsTheUsersEntriesBeforeTheCommonOnes) {
  ConvCmdToAllStartMenu importer;
  cmdlib::CCmdDir* root = importer.Convert();
  ASSERT_NE(root, nullptr);
  const std::string u = base + "prog\\", a = base + "allprog\\";
  EXPECT_EQ(SortedShape(root), "アクセサリ/[ペイント.lnk=" + a +
                                   "アクセサリ\\ペイント.lnk 電卓.lnk=" + u +
                                   "アクセサリ\\電卓.lnk] ゲーム/[] 管理ツール/[イベント.lnk=" + a +
                                   "管理ツール\\イベント.lnk]");
  // Within the merged panel the user's entry comes first, whatever the listing order.
  cmdlib::CCmdNode* accessories = ConvCmdBase::FindDir(root, "アクセサリ");
  ASSERT_NE(accessories, nullptr);
  ASSERT_EQ(accessories->Size(), 2);
  EXPECT_STREQ(accessories->GetCNode(0)->GetName(), "電卓.lnk");
  EXPECT_STREQ(accessories->GetCNode(1)->GetName(), "ペイント.lnk");
}

TEST_F(ImporterTest, ALinkInsideAShellFolderIsNotFollowed) {
  // "loop" points back at the fixture folder above the desktop: followed, the walk would read
  // the other fixtures (and, for a real desktop linked to the home folder, everything).
  setingtest::HostLink link(base + "prog\\loop", base);
  ASSERT_TRUE(link.Made());
  ConvCmdToStartMenu importer;
  cmdlib::CCmdDir* root = importer.Convert();
  ASSERT_NE(root, nullptr);
  const std::string u = base + "prog\\";
  EXPECT_EQ(SortedShape(root),
            "loop=" + u + "loop アクセサリ/[電卓.lnk=" + u + "アクセサリ\\電卓.lnk] ゲーム/[]");
}

TEST_F(ImporterTest, AnEmptyProgramsFolderGivesAnEmptyListTheLauncherCanRead) {
  // Put back to the fixture's Programs folder when the test ends.
  setingtest::ShellFolderRedirect emptyPrograms;
  ASSERT_TRUE(emptyPrograms.SetUser("Programs", base + "empty"));
  ASSERT_EQ(setingtest::ShellFolderPath(CSIDL_PROGRAMS), base + "empty");
  ConvCmdToStartMenu importer;
  cmdlib::CCmdDir* root = importer.Convert();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Size(), 0);
  CArchive archive;
  ASSERT_TRUE(archive.TryWrite(root, base + "Pelldeck.dat"));
  EXPECT_EQ(harness::ReadFileBytes(base + "Pelldeck.dat"),
            "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<RootNode Direction='Auto' >\r\n"
            "</RootNode>");
}

}  // namespace
