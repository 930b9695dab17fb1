// The data-file list and GetModuleDir, run from program folders of their own through the probe.
#include "Harness.h"
#include "ProbeRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Lines(const std::vector<std::string>& names, const std::string& current,
                  const std::string& path) {
  std::string out;
  for (const std::string& name : names) out += "name=" + name + "\n";
  return out + "current=" + current + "\npath=" + path + "\n";
}

// The entries the system's folder search gives for "*.dat", in its order.
std::vector<std::string> RawSearch(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*.dat").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do names.push_back(found.cFileName);
  while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

class DataFileList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.CopyTestProgram("settings_probe.exe"));
    for (const char* name : {"b.dat", "Pelldeck.dat", "a.dat", "y.DAT", "x.data", "z.dat.txt",
                             "notes.txt", "表ソ.dat"}) {
      ASSERT_TRUE(folder_.Write(name, "<RootNode>"));
    }
    ASSERT_TRUE(folder_.MakeFolder("x.dat"));
    raw_ = RawSearch(folder_.Path());
    for (const std::string& name : raw_) {
      if (name != "x.data") listed_.push_back(name);
    }
  }

  std::string Probe(const std::vector<std::string>& ops = {}) {
    return RunProbe(folder_.Path(), "list", ops);
  }

  harness::ProgramFolder folder_;
  std::vector<std::string> raw_;     // what the folder search returns
  std::vector<std::string> listed_;  // what the list must hold: the search without "x.data"
};

}  // namespace

TEST_F(DataFileList, ListsEveryDatEntryFoldersIncludedInSearchOrder) {
  // Whatever the search returns besides (Wine, like Windows with short names, also matches
  // "x.data" through its 8.3 name "X~....DAT"), exactly these are data files.
  std::vector<std::string> sorted = listed_;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(
      (std::vector<std::string>{"Pelldeck.dat", "a.dat", "b.dat", "x.dat", "y.DAT", "表ソ.dat"}),
      sorted);
  RecordProperty("search_matches_x_data",
                 std::find(raw_.begin(), raw_.end(), "x.data") != raw_.end() ? "yes" : "no");

  EXPECT_EQ("count=6\n" + Lines(listed_, listed_[0], folder_.File(listed_[0])), Probe());
}

TEST_F(DataFileList, FindIsCaseSensitiveAndOnlyASuccessMovesCurrent) {
  const auto at = std::find(listed_.begin(), listed_.end(), "Pelldeck.dat") - listed_.begin();
  const std::string first = Lines(listed_, listed_[0], folder_.File(listed_[0]));
  const std::string moved = Lines(listed_, "Pelldeck.dat", folder_.File("Pelldeck.dat"));
  EXPECT_EQ("count=6\n" + first +                                              //
                "find:pelldeck.dat -> -1\n" + first +                          //
                "find:PELLDECK.DAT -> -1\n" + first +                          //
                "find:Pelldeck.dat -> " + std::to_string(at) + "\n" + moved +  //
                "find:absent.dat -> -1\n" + moved +                            //
                "find:Pelldeck.da -> -1\n" + moved,
            Probe({"find:pelldeck.dat", "find:PELLDECK.DAT", "find:Pelldeck.dat", "find:absent.dat",
                   "find:Pelldeck.da"}));
}

TEST_F(DataFileList, AddAppendsPlainNamesOnlyAndCreatesNoFile) {
  std::vector<std::string> names = listed_;
  const std::string first = Lines(names, names[0], folder_.File(names[0]));
  std::string expected = "count=6\n" + first;
  for (const char* unsafe : {"..\\evil.dat", "C:\\evil.dat", "C:evil.dat", "sub\\x.dat",
                             "sub/x.dat", "CON", "nul.dat", "COM3.dat", "LPT1", "..", ""}) {
    expected += std::string("add:") + unsafe + " -> false\n" + first;
  }
  names.push_back("new 表.dat");
  expected += "add:new 表.dat -> true\n" + Lines(names, names[0], folder_.File(names[0]));
  names.push_back("new 表.dat");
  expected += "add:new 表.dat -> true\n" + Lines(names, names[0], folder_.File(names[0]));
  expected += "find:new 表.dat -> 6\n" + Lines(names, "new 表.dat", folder_.File("new 表.dat"));

  EXPECT_EQ(expected,
            Probe({"add:..\\evil.dat", "add:C:\\evil.dat", "add:C:evil.dat", "add:sub\\x.dat",
                   "add:sub/x.dat", "add:CON", "add:nul.dat", "add:COM3.dat", "add:LPT1", "add:..",
                   "add:", "add:new 表.dat", "add:new 表.dat", "find:new 表.dat"}));
  EXPECT_FALSE(folder_.Exists("new 表.dat"));
}

// Names the code page cannot hold are listed by their short names, each opening its own file,
// never by the look-alike "Zoe.dat", which is another file.
TEST(DataFileListNames, NamesOutsideTheCodePageAreListedByTheirShortNames) {
  harness::ProgramFolder folder;
  ASSERT_TRUE(folder.CopyTestProgram("settings_probe.exe"));
  const std::wstring wideFolder = harness::Wide(folder.Path());
  const struct {
    std::wstring name;
    std::string bytes;
  } files[] = {{L"Zo\u00EB.dat", "own"}, {L"Zoe.dat", "sibling"}, {L"\U0001F3B5.dat", "song"}};
  for (const auto& file : files) ASSERT_TRUE(harness::WriteFileBytes(wideFolder + file.name, file.bytes));

  const std::string listed = RunProbe(folder.Path(), "list");
  ASSERT_EQ(0u, listed.find("count=3\n")) << listed;
  std::vector<std::string> contents;
  std::string::size_type at = 0;
  while ((at = listed.find("name=", at)) != std::string::npos) {
    const std::string::size_type end = listed.find('\n', at);
    const std::string name = listed.substr(at + 5, end - at - 5);
    contents.push_back(harness::ReadFileBytes(folder.File(name)));
    at = end;
  }
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ((std::vector<std::string>{"own", "sibling", "song"}), contents) << listed;
}

TEST(DataFileListEmpty, EmptyFolderGivesNoNamesAndNoCurrent) {
  harness::ProgramFolder folder;
  ASSERT_TRUE(folder.CopyTestProgram("settings_probe.exe"));
  EXPECT_EQ("count=0\ncurrent=\npath=\nfind:Pelldeck.dat -> -1\ncurrent=\npath=\n",
            RunProbe(folder.Path(), "list", {"find:Pelldeck.dat"}));
}

TEST(ModuleDir, IsTheProgramFolderWithTrailingBackslash) {
  harness::ProgramFolder folder;
  // A blank and two characters whose trail byte is 0x5C in the folder's name.
  ASSERT_TRUE(folder.MakeFolder("表 ソ"));
  ASSERT_TRUE(folder.CopyTestProgram("settings_probe.exe", "表 ソ\\settings_probe.exe"));
  EXPECT_EQ(folder.File("表 ソ\\"), RunProbe(folder.File("表 ソ\\"), "dir"));
}

TEST(ModuleDir, IsCompleteWhenTheProgramPathIsLongerThan260Bytes) {
  harness::ProgramFolder folder;
  std::string relative;
  while (folder.Path().size() + relative.size() < 300) {
    relative += "長いフォルダ名の段" + std::to_string(relative.size()) + "\\";
    ASSERT_TRUE(folder.MakeFolder(relative.substr(0, relative.size() - 1))) << relative;
  }
  // Over 260 bytes in Shift_JIS but under 260 characters: the system's MAX_PATH counts
  // characters, so the copy works, while a buffer of MAX_PATH bytes would be too short.
  ASSERT_TRUE(folder.CopyTestProgram("settings_probe.exe", relative + "settings_probe.exe"))
      << folder.File(relative).size() << " bytes";
  const std::string dir = RunProbe(folder.File(relative), "dir");
  EXPECT_EQ(folder.File(relative), dir);
  EXPECT_GT(dir.size(), 260u);
}
