// Path texts of the import: separators found by character, never inside a double-byte
// character, and the length limit that keeps every path within its buffer.
#include "ImportPath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using seting::kMaxImportPath;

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

  // A file path of exactly the limit fits; one byte more does not.
  const std::string folder = "C:\\" + std::string(200, 'f') + "\\";
  std::string name(kMaxImportPath - folder.size(), 'n');
  ASSERT_TRUE(seting::FilePath(folder, name, path));
  EXPECT_EQ(path.size(), kMaxImportPath);
  path = "unchanged";
  EXPECT_FALSE(seting::FilePath(folder, name + "x", path));
  EXPECT_EQ(path, "unchanged");

  // A sub-folder is taken only when its own listing pattern ("\*.*") fits too.
  std::string dirName(kMaxImportPath - folder.size() - 4, 'd');
  ASSERT_TRUE(seting::SubFolderPath(folder, dirName, path));
  EXPECT_EQ(seting::ListPattern(path).size(), kMaxImportPath);
  EXPECT_FALSE(seting::SubFolderPath(folder, dirName + "d", path));
}

}  // namespace
