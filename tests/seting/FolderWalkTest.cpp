// The folder walk over a listing table: panels for folders, commands for files, merging by exact
// name, listing order kept, links not followed, over-long paths left out and named.
#include "FolderWalk.h"

#include "CmdDir.h"
#include "CmdElem.h"
#include "ImportPath.h"
#include "PathLimit.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using seting::FolderEntry;

// A file system made of listings: pattern -> entries, in listing order.
class TableLister : public seting::FolderLister {
 public:
  std::map<std::string, std::vector<FolderEntry>> folders;
  std::vector<std::string> listed;

  bool List(const std::string& pattern, std::vector<FolderEntry>& entries) override {
    listed.push_back(pattern);
    auto it = folders.find(pattern);
    if (it == folders.end()) return false;
    entries = it->second;
    return true;
  }
};

FolderEntry Entry(const std::string& name, bool isFolder, bool isLink) {
  FolderEntry entry;
  entry.name = name;
  entry.isFolder = isFolder;
  entry.isLink = isLink;
  return entry;
}
FolderEntry File(const std::string& name) {
  return Entry(name, false, false);
}
FolderEntry Folder(const std::string& name) {
  return Entry(name, true, false);
}
FolderEntry FolderLink(const std::string& name) {
  return Entry(name, true, true);
}
// An entry whose long name the code page cannot hold: reached by `shortName`, shown as `shown`.
FolderEntry Unnamed(const std::string& shortName, const std::string& shown,
                    const std::wstring& longName, bool isFolder) {
  FolderEntry entry = Entry(shortName, isFolder, false);
  entry.shownName = shown;
  entry.longName = longName;
  return entry;
}

// "name/" for a panel with its children in brackets, "name=value" for a command.
std::string Shape(const cmdlib::CCmdNode* node) {
  std::string out;
  for (int i = 0; i < node->Size(); ++i) {
    const cmdlib::CCmdNode* child = node->GetCNode(i);
    if (!out.empty()) out += ' ';
    if (child->IsDir()) {
      out += std::string(child->GetName()) + "/[" + Shape(child) + "]";
    } else {
      out += std::string(child->GetName()) + "=" + child->GetParmString(PARM_VALUE);
    }
  }
  return out;
}

TEST(FolderWalkTest, FoldersBecomePanelsAndFilesCommandsInListingOrder) {
  TableLister lister;
  lister.folders["C:\\D\\*.*"] = {Folder("."),      Folder(".."),        File("メモ帳.lnk"),
                                  Folder("ゲーム"), File("desktop.ini"), Folder("空")};
  lister.folders["C:\\D\\ゲーム\\*.*"] = {Folder("."), Folder(".."), File("b.exe"), File("a.exe")};
  lister.folders["C:\\D\\空\\*.*"] = {Folder("."), Folder("..")};

  std::unique_ptr<cmdlib::CCmdDir> root(seting::FolderWalk::NewRoot());
  seting::FolderWalk(lister).WalkFolder("C:\\D\\", root.get());

  EXPECT_EQ(Shape(root.get()),
            "メモ帳.lnk=C:\\D\\メモ帳.lnk ゲーム/[b.exe=C:\\D\\ゲーム\\b.exe "
            "a.exe=C:\\D\\ゲーム\\a.exe] desktop.ini=C:\\D\\desktop.ini 空/[]");

  // Nodes carry the texts the launcher expects of an imported list.
  const cmdlib::CCmdNode* command = root->GetCNode(0);
  EXPECT_EQ(command->GetType(), CMDTYPE_ELEM);
  EXPECT_STREQ(command->GetParmString(PARM_OPTION), "");
  EXPECT_STREQ(command->GetParmString(PARM_WORK), "");
  EXPECT_STREQ(command->GetParmString(PARM_ICONFILE), "");
  EXPECT_EQ(command->GetParmInt(PARM_SIZE), CMDSIZE_NORMAL);
  EXPECT_EQ(command->GetParmInt(PARM_ICON), 0);
  const cmdlib::CCmdNode* panel = root->GetCNode(1);
  EXPECT_EQ(panel->GetParmInt(PARM_DIRECTION), DIRECTION_AUTO);
  EXPECT_EQ(panel->GetParmInt(PARM_ICON), 0);
  EXPECT_EQ(panel->GetParmInt(PARM_POSX), -1);
  EXPECT_EQ(panel->GetParmInt(PARM_POSY), -1);
  EXPECT_EQ(panel->GetParmInt(PARM_HIDELINK), HIDELINK_LINKAGE);
  EXPECT_STREQ(root->GetName(), "ROOT");
}

TEST(FolderWalkTest, ASecondFolderMergesIntoPanelsOfExactlyTheSameName) {
  TableLister lister;
  lister.folders["C:\\U\\*.*"] = {Folder("Tools"), File("x.lnk"), Folder("tools")};
  lister.folders["C:\\U\\Tools\\*.*"] = {File("u1.lnk")};
  lister.folders["C:\\U\\tools\\*.*"] = {};
  lister.folders["C:\\A\\*.*"] = {Folder("Tools"), Folder("x.lnk"), Folder("TOOLS")};
  lister.folders["C:\\A\\Tools\\*.*"] = {File("a1.lnk"), Folder("Sub")};
  lister.folders["C:\\A\\Tools\\Sub\\*.*"] = {File("s.lnk")};
  lister.folders["C:\\A\\x.lnk\\*.*"] = {File("in.txt")};
  lister.folders["C:\\A\\TOOLS\\*.*"] = {};

  std::unique_ptr<cmdlib::CCmdDir> root(seting::FolderWalk::NewRoot());
  seting::FolderWalk walk(lister);
  walk.WalkFolder("C:\\U\\", root.get());
  walk.WalkFolder("C:\\A\\", root.get());

  // The user's entries come first in a merged panel; letter case keeps panels apart; a file and
  // a folder of one name stay a command and a panel.
  EXPECT_EQ(Shape(root.get()),
            "Tools/[u1.lnk=C:\\U\\Tools\\u1.lnk a1.lnk=C:\\A\\Tools\\a1.lnk "
            "Sub/[s.lnk=C:\\A\\Tools\\Sub\\s.lnk]] x.lnk=C:\\U\\x.lnk tools/[] "
            "x.lnk/[in.txt=C:\\A\\x.lnk\\in.txt] TOOLS/[]");
}

// Names the code page cannot hold: the node shows the long name as the code page best shows it,
// and its path goes through the short name. "Zoë" shows as "Zoe", yet it merges only with a
// folder of the same long name, never with the folder "Zoe" that merely shows alike, in either
// order.
TEST(FolderWalkTest, NamesOutsideTheCodePageShowTheirLongNameAndMergeOnlyWithTheSameOne) {
  TableLister lister;
  lister.folders["C:\\U\\*.*"] = {
      Unnamed("ZO_~1", "Zoe", L"Zo\u00EB", true), Folder("Zoe"),
      Unnamed("__SO~1.TXT", "??song.txt", L"\U0001F3B5song.txt", false)};
  lister.folders["C:\\U\\ZO_~1\\*.*"] = {File("u.lnk")};
  lister.folders["C:\\U\\Zoe\\*.*"] = {File("plain.lnk")};
  lister.folders["C:\\A\\*.*"] = {Folder("Zoe"), Unnamed("ZO_~2", "Zoe", L"Zo\u00EB", true),
                                  Unnamed("ZO_~3", "Zoe", L"Zo\u00E9", true)};
  lister.folders["C:\\A\\Zoe\\*.*"] = {File("a-plain.lnk")};
  lister.folders["C:\\A\\ZO_~2\\*.*"] = {File("a.lnk")};
  lister.folders["C:\\A\\ZO_~3\\*.*"] = {File("e.lnk")};

  std::unique_ptr<cmdlib::CCmdDir> root(seting::FolderWalk::NewRoot());
  seting::FolderWalk walk(lister);
  walk.WalkFolder("C:\\U\\", root.get());
  walk.WalkFolder("C:\\A\\", root.get());

  EXPECT_EQ(Shape(root.get()),
            "Zoe/[u.lnk=C:\\U\\ZO_~1\\u.lnk a.lnk=C:\\A\\ZO_~2\\a.lnk] "
            "Zoe/[plain.lnk=C:\\U\\Zoe\\plain.lnk a-plain.lnk=C:\\A\\Zoe\\a-plain.lnk] "
            "??song.txt=C:\\U\\__SO~1.TXT Zoe/[e.lnk=C:\\A\\ZO_~3\\e.lnk]");
}

TEST(FolderWalkTest, FindDirMatchesPanelsOnlyByteForByte) {
  std::unique_ptr<cmdlib::CCmdDir> root(seting::FolderWalk::NewRoot());
  root->PushCNode(seting::FolderWalk::NewFileNode("ソフト", "C:\\ソフト"));
  root->PushCNode(nullptr);
  root->PushCNode(seting::FolderWalk::NewFolderNode("ソフト"));
  root->PushCNode(seting::FolderWalk::NewFolderNode("ソフト"));
  EXPECT_EQ(seting::FolderWalk::FindDir(root.get(), "ソフト"), root->GetCNode(2));
  EXPECT_EQ(seting::FolderWalk::FindDir(root.get(), "ｿﾌﾄ"), nullptr);
  EXPECT_EQ(seting::FolderWalk::FindDir(root.get(), "ソフ"), nullptr);
  EXPECT_EQ(seting::FolderWalk::FindDir(nullptr, "ソフト"), nullptr);
}

TEST(FolderWalkTest, LinksAreNeverFollowed) {
  TableLister lister;
  // "Home" links back to a folder above; walking it would never end.
  lister.folders["C:\\D\\*.*"] = {FolderLink("Home"), File("a.lnk")};
  lister.folders["C:\\D\\Home\\*.*"] = {FolderLink("Home"), File("secret.txt")};
  std::unique_ptr<cmdlib::CCmdDir> root(seting::FolderWalk::NewRoot());
  seting::FolderWalk(lister).WalkFolder("C:\\D\\", root.get());
  // The link stays reachable as a command that opens it.
  EXPECT_EQ(Shape(root.get()), "Home=C:\\D\\Home a.lnk=C:\\D\\a.lnk");
  EXPECT_EQ(lister.listed, std::vector<std::string>{"C:\\D\\*.*"});
}

TEST(FolderWalkTest, EntriesBeyondThePathLimitAreLeftOutAndNamed) {
  TableLister lister;
  const std::string top = "C:\\" + std::string(240, 'p') + "\\";
  const std::string fitting(kMaxPathLength - top.size(), 'f');
  const std::string longDir(kMaxPathLength - top.size() - 3, 'd');  // its "\*.*" won't fit
  lister.folders[top + "*.*"] = {File(fitting), File(fitting + "x"), Folder(longDir), Folder("ok")};
  lister.folders[top + "ok\\*.*"] = {File("z")};
  std::unique_ptr<cmdlib::CCmdDir> root(seting::FolderWalk::NewRoot());
  seting::FolderWalk walk(lister);
  walk.WalkFolder(top, root.get());
  ASSERT_EQ(root->Size(), 2);
  EXPECT_EQ(std::string(root->GetCNode(0)->GetName()), fitting);
  EXPECT_STREQ(root->GetCNode(1)->GetName(), "ok");
  EXPECT_EQ(root->GetCNode(1)->Size(), 1);
  for (const std::string& pattern : lister.listed) {
    EXPECT_LE(pattern.size(), kMaxPathLength) << pattern;
  }
  EXPECT_EQ(walk.LeftOut(), (std::vector<std::string>{top + fitting + "x", top + longDir + "\\"}));
}

// Japanese names count one a character, as the system counts them: a shortcut whose path has
// 130 of them (over 259 bytes) is imported whole, several folders deep.
TEST(FolderWalkTest, JapanesePathsAreCountedInCharacters) {
  const auto japanese = [](std::size_t count, const char* character) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += character;
    return text;
  };
  TableLister lister;
  const std::string top = "C:\\Users\\a\\Programs\\";  // 20 characters
  const std::string first = japanese(60, "表"), second = japanese(60, "ソ");
  const std::string shortcut = japanese(10, "能") + ".lnk";
  // 20 + 61 + 61 + 164 = 306 characters: beyond the limit.
  const std::string tooLong = japanese(160, "十") + ".lnk";
  lister.folders[top + "*.*"] = {Folder(first)};
  lister.folders[top + first + "\\*.*"] = {Folder(second)};
  lister.folders[top + first + "\\" + second + "\\*.*"] = {File(shortcut), File(tooLong)};
  std::unique_ptr<cmdlib::CCmdDir> root(seting::FolderWalk::NewRoot());
  seting::FolderWalk walk(lister);
  walk.WalkFolder(top, root.get());
  const std::string folder = top + first + "\\" + second + "\\";
  EXPECT_GT((folder + shortcut).size(), 259u);
  EXPECT_EQ(Shape(root.get()),
            first + "/[" + second + "/[" + shortcut + "=" + folder + shortcut + "]]");
  EXPECT_EQ(walk.LeftOut(), std::vector<std::string>{folder + tooLong});
}

TEST(FolderWalkTest, AFolderThatCannotBeListedAddsNothing) {
  TableLister lister;
  std::unique_ptr<cmdlib::CCmdDir> root(seting::FolderWalk::NewRoot());
  seting::FolderWalk walk(lister);
  walk.WalkFolder("C:\\Missing\\", root.get());
  EXPECT_EQ(root->Size(), 0);
  EXPECT_TRUE(walk.LeftOut().empty());
  // A root folder too long to list is not even asked for, and is named.
  const std::string tooLong = "C:\\" + std::string(300, 'x') + "\\";
  walk.WalkFolder(tooLong, root.get());
  EXPECT_EQ(lister.listed.size(), 1u);
  EXPECT_EQ(root->Size(), 0);
  EXPECT_EQ(walk.LeftOut(), std::vector<std::string>{tooLong});
}

// A folder chain as deep as the limit allows: the walk ends at the limit, and every level above
// it is kept.
TEST(FolderWalkTest, DepthIsBoundedByThePathLimit) {
  class EndlessLister : public seting::FolderLister {
   public:
    int calls = 0;
    bool List(const std::string&, std::vector<FolderEntry>& entries) override {
      ++calls;
      entries = {Folder("d")};
      return true;
    }
  } lister;
  std::unique_ptr<cmdlib::CCmdDir> root(seting::FolderWalk::NewRoot());
  seting::FolderWalk walk(lister);
  walk.WalkFolder("C:\\", root.get());
  // "C:\" + n * "d\" + "*.*" <= 259.
  EXPECT_EQ(lister.calls, 127);
  EXPECT_EQ(walk.LeftOut().size(), 1u);
  int depth = 0;
  for (const cmdlib::CCmdNode* node = root.get(); node->Size() > 0; node = node->GetCNode(0)) {
    ++depth;
  }
  EXPECT_EQ(depth, 126);
}

}  // namespace
