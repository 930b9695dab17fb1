// Path texts of the import: separators found by character, never inside a double-byte
// character, the length limit counted as the system counts it, and the box of what was left out.
#include "ImportPath.h"
#include "PathLimit.h"
#include "SjisText.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  std::string name(kMaxPathLength - folder.size(), 'n');
  ASSERT_TRUE(seting::FilePath(folder, name, path));
  EXPECT_EQ(path.size(), kMaxPathLength);
  path = "unchanged";
  EXPECT_FALSE(seting::FilePath(folder, name + "x", path));
  EXPECT_EQ(path, "unchanged");

  // A sub-folder is taken only when its own listing pattern ("\*.*") fits too.
  std::string dirName(kMaxPathLength - folder.size() - 4, 'd');
  ASSERT_TRUE(seting::SubFolderPath(folder, dirName, path));
  EXPECT_EQ(seting::ListPattern(path).size(), kMaxPathLength);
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

// Widths as the Japanese locale's message font draws them under Wine: 6 pixels a single-byte
// character, 12 a double-byte one.
long DrawnWidth(const std::string& text) {
  long width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool pair = IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
    width += pair ? 12 : 6;
    if (pair) ++i;
  }
  return width;
}

// The box's layout under Wine at 1024 x 768: lines of 264 pixels, 44 lines.
seting::LeftOutLayout BoxLayout(long width = 264, std::size_t lines = 44) {
  return {DrawnWidth, width, lines};
}

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// A path goes on in the next line where the box would break it: after its last separator when
// that keeps half the line, else between two characters, never inside a double-byte one.
TEST(ImportPathTest, PathsAreBrokenIntoLinesOfTheDrawnWidth) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string path;
    long width;
    Lines lines;
  } cases[] = {
      {"a short path", "C:\\a.lnk", 60, {"C:\\a.lnk"}},
      {"exactly the width", "C:\\abcdefg", 60, {"C:\\abcdefg"}},
      {"a separator too early to break at", "C:\\abcdefghij", 60, {"C:\\abcdefg", "hij"}},
      {"a separator at the line's end", "C:\\abcdef\\gh", 60, {"C:\\abcdef\\", "gh"}},
      {"a separator past half the line", "C:\\abcd\\efghij", 60, {"C:\\abcd\\", "efghij"}},
      {"Japanese characters", Repeat("表", 6), 60, {Repeat("表", 5), "表"}},
      // "ソ" ends in the byte 0x5C: no separator, and never split.
      {"trail bytes 0x5C", Repeat("ソ", 6), 60, {Repeat("ソ", 5), "ソ"}},
      {"a double-byte character past the width", "abcdefghiソ", 60, {"abcdefghi", "ソ"}},
      {"a character wider than the line", "表a", 10, {"表", "a"}},
      {"a lead byte cut off at the end", "ab\x83", 60, {"ab\x83"}},
      {"a Start-menu path of 200 letters",
       "C:\\Users\\a\\Start Menu\\Programs\\" + std::string(200, 'a') + ".lnk",
       264,
       {"C:\\Users\\a\\Start Menu\\Programs\\", std::string(44, 'a'), std::string(44, 'a'),
        std::string(44, 'a'), std::string(44, 'a'), std::string(24, 'a') + ".lnk"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines lines = seting::PathLines(c.path, BoxLayout(c.width));
    EXPECT_EQ(c.lines, lines);
    EXPECT_EQ(c.path, Joined(lines));
  }
  EXPECT_TRUE(seting::PathLines("", BoxLayout()).empty());
}

TEST(ImportPathTest, LeftOutTextNamesTheEntries) {
  EXPECT_EQ("", seting::LeftOutText({}, BoxLayout()));
  const std::string head =
      "次の項目はパスが長すぎるため、\n取り込みませんでした。\nパスは259文字までです。\n";
  EXPECT_EQ(head + "\nC:\\表\\a.lnk\nC:\\表\\d\\",
            seting::LeftOutText({"C:\\表\\a.lnk", "C:\\表\\d\\"}, BoxLayout()));
  // At most ten are named, however much room there is; the rest are counted.
  std::vector<std::string> twelve;
  std::string firstTen;
  for (int i = 0; i < 12; ++i) {
    twelve.push_back("C:\\n" + std::to_string(i));
    if (i < 10) firstTen += "\nC:\\n" + std::to_string(i);
  }
  EXPECT_EQ(head + firstTen,
            seting::LeftOutText({twelve.begin(), twelve.begin() + 10}, BoxLayout()));
  EXPECT_EQ(head + firstTen + "\nほか2件", seting::LeftOutText(twelve, BoxLayout()));
  // A long path is named whole, in lines of the box's width.
  const std::string folder = "C:\\" + std::string(70, 'a') + "\\";
  EXPECT_EQ(head + "\nC:\\" + std::string(41, 'a') + "\n" + std::string(29, 'a') + "\\b.lnk",
            seting::LeftOutText({folder + "b.lnk"}, BoxLayout()));
}

// The box names as many paths as its lines hold (the head takes four, the count of the rest
// one), and always the first; no line is wider than the box takes.
TEST(ImportPathTest, LeftOutTextNamesWhatTheScreenHolds) {
  // Paths of six full lines each: 132 Japanese characters of 264 pixels a line.
  const auto paths = [](std::size_t count) {
    std::vector<std::string> made;
    for (std::size_t i = 0; i < count; ++i) made.push_back(Repeat("表", 131) + std::to_string(i));
    return made;
  };
  struct Case {
    std::size_t paths, lines, named;
    const char* rest;
    bool fits;
  } cases[] = {
      {10, 44, 6, "\nほか4件", true},  // 4 + 6 * 6 + 1 = 41 lines; a seventh path needs 47
      {7, 46, 7, "", true},            // 4 + 7 * 6 = 46: the last path needs no count line
      {8, 46, 6, "\nほか2件", true},   // 4 + 7 * 6 + 1 = 47 lines would be one too many
      {2, 5, 1, "\nほか1件", false},   // the first path is named even where it does not fit
      {1, 0, 1, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.paths) + " paths, " + std::to_string(c.lines) + " lines");
    const std::vector<std::string> left = paths(c.paths);
    const std::string text = seting::LeftOutText(left, BoxLayout(264, c.lines));
    // The named paths, whole once the lines are joined; the others not at all.
    std::string joined = text;
    joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
    for (std::size_t i = 0; i < left.size(); ++i)
      EXPECT_EQ(i < c.named, joined.find(left[i]) != std::string::npos) << i << "\n" << text;
    const std::string rest = c.rest;
    EXPECT_EQ(rest, text.substr(text.size() - rest.size())) << text;
    const std::size_t lines = std::count(text.begin(), text.end(), '\n') + 1;
    if (c.fits) {
      EXPECT_LE(lines, c.lines);
    }
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
      end = std::min(text.find('\n', at), text.size());
      EXPECT_LE(DrawnWidth(text.substr(at, end - at)), 264) << text.substr(at, end - at);
    }
  }
}

}  // namespace
