// Path texts of the import: separators found by character, never inside a double-byte
// character, the length limit counted as the system counts it, and the box of what was left out.
#include "ImportPath.h"
#include "PathLimit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ImportPathTest, SeparatorAtTheEndIsFoundByCharacter) {
  struct Case {
    std::string path;
    bool endsWithSeparator;
  };
  const Case cases[] = {
      {"C:\\", true},
      {"C:\\Users\\a\\Desktop", false},
      {"C:\\Users\\a\\Desktop\\", true},
      {"", false},
      // "ソ" and "表" end in the byte 0x5C: it is part of the character, not a separator.
      {"C:\\ソ", false},
      {"C:\\表", false},
      {"C:\\ソ\\", true},
      {"C:\\\x83", false},  // a lead byte cut off at the end is no separator either
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seting::EndsWithSeparator(c.path), c.endsWithSeparator) << c.path;
  }
  EXPECT_EQ(seting::FolderWithSeparator("C:\\ソ"), "C:\\ソ\\");
  EXPECT_EQ(seting::FolderWithSeparator("C:\\"), "C:\\");
  EXPECT_EQ(seting::FolderWithSeparator("C:\\Data"), "C:\\Data\\");
}

TEST(ImportPathTest, PathsAreBuiltOnlyWhenTheyFit) {
  std::string path;
  ASSERT_TRUE(seting::FilePath("C:\\a\\", "b.lnk", path));
  EXPECT_EQ(path, "C:\\a\\b.lnk");
  ASSERT_TRUE(seting::SubFolderPath("C:\\a\\", "プログラム", path));
  EXPECT_EQ(path, "C:\\a\\プログラム\\");
  EXPECT_EQ(seting::ListPattern("C:\\a\\"), "C:\\a\\*.*");

  // A file path of exactly the limit fits; one character more does not.
  const std::string folder = "C:\\" + std::string(200, 'f') + "\\";
  std::string name(kLongestPath - folder.size(), 'n');
  ASSERT_TRUE(seting::FilePath(folder, name, path));
  EXPECT_EQ(path.size(), kLongestPath);
  path = "unchanged";
  EXPECT_FALSE(seting::FilePath(folder, name + "x", path));
  EXPECT_EQ(path, "unchanged");

  // A sub-folder is taken only when its own listing pattern ("\*.*") fits too.
  std::string dirName(kLongestPath - folder.size() - 4, 'd');
  ASSERT_TRUE(seting::SubFolderPath(folder, dirName, path));
  EXPECT_EQ(seting::ListPattern(path).size(), kLongestPath);
  EXPECT_TRUE(seting::CanList(path));
  EXPECT_FALSE(seting::SubFolderPath(folder, dirName + "d", path));
  EXPECT_FALSE(seting::CanList(path + "d\\"));
}

// The limit is counted as the system counts it: a Japanese character is one, not two bytes.
TEST(ImportPathTest, TheLimitCountsCharactersNotBytes) {
  const auto japanese = [](std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "表";
    return text;
  };
  const std::string start = "C:\\Users\\a\\";  // 11 characters
  struct Case {
    const char* what;
    std::string folder, name;
    bool file, subFolder;
  } cases[] = {
      {"130 Japanese characters, 272 bytes", start + japanese(60) + "\\", japanese(70), true, true},
      {"a file of exactly 259 characters (506 bytes)", start + japanese(120) + "\\", japanese(127),
       true, false},
      {"one more", start + japanese(120) + "\\", japanese(128), false, false},
      {"a folder whose pattern is exactly 259 characters", start + japanese(120) + "\\",
       japanese(123), true, true},
      // "ソ" ends in the byte 0x5C: still one character.
      {"trail bytes 0x5C", start, std::string(242, 'a') + "ソソ.lnk", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path;
    EXPECT_EQ(c.file, seting::FilePath(c.folder, c.name, path));
    EXPECT_EQ(c.subFolder, seting::SubFolderPath(c.folder, c.name, path));
  }
}

TEST(ImportPathTest, LeftOutTextNamesTheEntries) {
  EXPECT_EQ("", seting::LeftOutText({}));
  const std::string head =
      "次の項目はパスが長すぎるため、取り込みませんでした。\nパスは259文字までです。\n";
  EXPECT_EQ(head + "\nC:\\表\\a.lnk\nC:\\表\\d\\",
            seting::LeftOutText({"C:\\表\\a.lnk", "C:\\表\\d\\"}));
  std::vector<std::string> twelve;
  std::string firstTen;
  for (int i = 0; i < 12; ++i) {
    twelve.push_back("C:\\n" + std::to_string(i));
    if (i < 10) firstTen += "\nC:\\n" + std::to_string(i);
  }
  EXPECT_EQ(head + firstTen, seting::LeftOutText({twelve.begin(), twelve.begin() + 10}));
  EXPECT_EQ(head + firstTen + "\nほか2件", seting::LeftOutText(twelve));
  // A long path goes on in the next line after a separator, so that the box shows it whole.
  const std::string folder = "C:\\" + std::string(70, 'a') + "\\";
  EXPECT_EQ(head + "\n" + folder + "\nb.lnk", seting::LeftOutText({folder + "b.lnk"}));
}

}  // namespace
