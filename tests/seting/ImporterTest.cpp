// The three importers on fixture shell folders under Wine: what each reads, merging of the
// user's and the common folders, hidden files, links not followed, an empty folder.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Archive.h"
#include "BestFitFolders.h"
#include "CmdDir.h"
#include "ConvCmdToAllStartMenu.h"
#include "ConvCmdToDesktop.h"
#include "ConvCmdToStartMenu.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "ModuleHelpers.h"
#include "SetingTestSupport.h"
#include "ShellFolderLookup.h"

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

// Programs folders whose names the code page cannot hold. The user's is "Jürgen", beside the
// "Jurgen" a best-fit name leads to; it holds shortcuts named "Zoë", "Zoe" and "🎵song", and a
// folder "Zoë"; the common one holds folders "Zoë" and "Zoe". Each command reaches its own
// shortcut, through the short name where the code page cannot hold the long one, and shows the
// long name as the code page best shows it; the two "Zoë" folders merge, "Zoe" stays apart.
TEST_F(ImporterTest, NamesOutsideTheCodePageAreReachedByTheirShortNames) {
  harness::BestFitFolders folders;
  ASSERT_TRUE(folders.Ready());
  const std::wstring common = folders.Own(L"common\\");
  ASSERT_TRUE(folders.MakeOwnFolder(L"user"));
  ASSERT_TRUE(folders.MakeOwnFolder(L"user\\Zo\u00EB"));
  ASSERT_TRUE(folders.MakeOwnFolder(L"common"));
  ASSERT_TRUE(folders.MakeOwnFolder(L"common\\Zo\u00EB"));
  ASSERT_TRUE(folders.MakeOwnFolder(L"common\\Zoe"));
  // Where a best-fit name of the user's folder leads.
  ASSERT_TRUE(CreateDirectoryA(folders.Sibling("user").c_str(), nullptr));
  ASSERT_TRUE(harness::WriteFileBytes(folders.Sibling("user\\decoy.txt"), "decoy"));
  const std::wstring user = folders.Own(L"user\\");
  const struct {
    std::wstring link;
    std::wstring target;
  } shortcuts[] = {
      {user + L"Zo\u00EB.lnk", folders.Own(L"umlaut.txt")},
      {user + L"Zoe.lnk", folders.Own(L"plain.txt")},
      {user + L"\U0001F3B5song.lnk", folders.Own(L"song.txt")},
      {user + L"Zo\u00EB\\in.lnk", folders.Own(L"in.txt")},
      {common + L"Zo\u00EB\\common.lnk", folders.Own(L"common.txt")},
      {common + L"Zoe\\apart.lnk", folders.Own(L"apart.txt")},
  };
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  bool made = true;
  for (const auto& shortcut : shortcuts) {
    made = made && harness::WriteFileBytes(shortcut.target, "target") &&
           harness::MakeShortcut(shortcut.link, shortcut.target);
  }
  ASSERT_TRUE(made);

  testsupport::ShellFolderRedirect programs;
  ASSERT_TRUE(programs.SetUser("Programs", user));
  ASSERT_TRUE(programs.SetCommon("Common Programs", common));
  const std::string shortFolder = folders.OwnShortName();
  ASSERT_FALSE(shortFolder.empty()) << "the system gives no short name here";
  EXPECT_EQ(shortFolder + "user", setingtest::ShellFolderPath(CSIDL_PROGRAMS));

  ConvCmdToAllStartMenu importer;
  cmdlib::CCmdDir* root = importer.Convert();
  ASSERT_NE(root, nullptr);
  // Every command with what its shortcut leads to, by its node's name; and for each panel, what
  // its commands lead to.
  using Reached = std::vector<std::pair<std::string, std::wstring>>;
  Reached reached;
  std::vector<std::vector<std::wstring>> panels;
  std::function<void(const cmdlib::CCmdNode*, const std::string&, std::vector<std::wstring>*)>
      walk = [&](const cmdlib::CCmdNode* node, const std::string& panel,
                 std::vector<std::wstring>* panelTargets) {
        for (int i = 0; i < node->Size(); ++i) {
          const cmdlib::CCmdNode* child = node->GetCNode(i);
          const std::string name = panel + child->GetName();
          if (child->IsDir()) {
            std::vector<std::wstring> inside;
            walk(child, name + "/", &inside);
            std::sort(inside.begin(), inside.end());
            panels.push_back(inside);
            continue;
          }
          ShortcutTarget target;
          EXPECT_TRUE(ReadShortcut(child->GetParmString(PARM_VALUE), &target)) << name;
          reached.emplace_back(name, target.target);
          if (panelTargets) panelTargets->push_back(target.target);
        }
      };
  walk(root, "", nullptr);
  CoUninitialize();
  std::sort(reached.begin(), reached.end());
  Reached expected = {
      {"Zoe.lnk", folders.Own(L"umlaut.txt")},        {"Zoe.lnk", folders.Own(L"plain.txt")},
      {"??song.lnk", folders.Own(L"song.txt")},       {"Zoe/in.lnk", folders.Own(L"in.txt")},
      {"Zoe/common.lnk", folders.Own(L"common.txt")}, {"Zoe/apart.lnk", folders.Own(L"apart.txt")},
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, reached);
  // The two "Zoë" folders are one panel; "Zoe" is another.
  std::sort(panels.begin(), panels.end());
  EXPECT_EQ((std::vector<std::vector<std::wstring>>{
                {folders.Own(L"apart.txt")}, {folders.Own(L"common.txt"), folders.Own(L"in.txt")}}),
            panels);
}

// A special folder the ANSI calls cannot name under either name counts as no file-system folder,
// as a folder the shell cannot name does: never a best-fit look-alike. Wine gives every name a
// short one, so this program's call for it is pointed at a stand-in.
TEST_F(ImporterTest, ASpecialFolderWithoutANameInTheCodePageIsNone) {
  harness::BestFitFolders folders;
  ASSERT_TRUE(folders.Ready());
  ASSERT_TRUE(folders.MakeOwnFolder(L"user"));
  testsupport::ShellFolderRedirect programs;
  ASSERT_TRUE(programs.SetUser("Programs", folders.Own(L"user")));
  HMODULE self = GetModuleHandleA(nullptr);
  void* original = testsupport::ReplaceImport(self, "KERNEL32.dll", "GetShortPathNameW",
                                              reinterpret_cast<void*>(&harness::NoShortName));
  ASSERT_NE(nullptr, original);
  std::string path = "untouched";
  const ShellFolderLookup answer = LookUpShellFolder(CSIDL_PROGRAMS, path);
  testsupport::ReplaceImport(self, "KERNEL32.dll", "GetShortPathNameW", original);
  EXPECT_EQ(ShellFolderLookup::kNoPath, answer);
  EXPECT_EQ("", path);
  // The rest of the system's folders are named as before.
  EXPECT_EQ(ShellFolderLookup::kFound, LookUpShellFolder(CSIDL_COMMON_PROGRAMS, path));
  EXPECT_EQ(base + "allprog", path);
}

}  // namespace
