// Tests of the texts made from dropped files (the option a command runs with, the dialog's list
// and label, where it opens), of Shift_JIS path splitting for button names and folders, and of the
// box that names dropped files whose names cannot be stored.
#include "DroppedFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PathSplit.h"
#include "RefusedNames.h"

namespace {

using launcherlogic::Point;
using launcherlogic::Rect;
using launcherlogic::Size;

// The sources are compiled to code page 932: these are the bytes the tests rely on.
TEST(DroppedFiles, LiteralsAreShiftJis) {
  EXPECT_EQ(std::string("表"), "\x95\x5C");
  EXPECT_EQ(std::string("ソ"), "\x83\x5C");
  EXPECT_EQ(std::string("　"), "\x81\x40");
}

TEST(DroppedFiles, OptionWithDroppedPaths) {
  const struct {
    std::string option;
    std::vector<std::string> paths;
    std::string expected;
  } cases[] = {
      {"/x", {"D:\\My Files\\a.txt", "D:\\b.txt"}, "/x \"D:\\My Files\\a.txt\" D:\\b.txt"},
      {"", {"C:\\a.txt"}, " C:\\a.txt"},
      {"-open", {}, "-open"},
      {"", {"C:\\表 計算\\b.xls"}, " \"C:\\表 計算\\b.xls\""},
      // A trail byte 0x5C and a full-width blank are no blanks: no quotes.
      {"/p", {"C:\\表\\ソ.txt", "C:\\全角　空白.txt"}, "/p C:\\表\\ソ.txt C:\\全角　空白.txt"},
      {"%InputBox%", {"C:\\x y", "C:\\z"}, "%InputBox% \"C:\\x y\" C:\\z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(launcherlogic::OptionWithDroppedPaths(c.option, c.paths), c.expected);
  }
}

TEST(DroppedFiles, DialogTexts) {
  EXPECT_EQ(launcherlogic::DroppedPathsText({"D:\\My Files\\a.txt", "D:\\b.txt"}),
            "D:\\My Files\\a.txt\r\nD:\\b.txt\r\n");
  EXPECT_EQ(launcherlogic::DroppedPathsText({}), "");
  EXPECT_EQ(launcherlogic::DropOpenLabel("メモ帳"), "メモ帳から開く");
  EXPECT_EQ(launcherlogic::DropOpenLabel("x"), "x\x82\xA9\x82\xE7\x8A\x4A\x82\xAD");
  // A name is shown as it is: the button reads "&&" as one "&".
  EXPECT_EQ(launcherlogic::DropOpenLabel("R&D 100%"), "R&&D 100%から開く");
  EXPECT_EQ(launcherlogic::DropOpenLabel("&&記録&"), "&&&&記録&&から開く");
}

TEST(DroppedFiles, DialogStaysOnTheDesktop) {
  const Rect desktop{0, 0, 1024, 768};
  const Size dialog{360, 180};
  const struct {
    Point cursor, placed;
  } cases[] = {
      {{100, 100}, {100, 100}}, {{664, 588}, {664, 588}}, {{1000, 700}, {664, 588}},
      {{700, 100}, {664, 100}}, {{100, 600}, {100, 588}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(launcherlogic::PlaceDropDialog(c.cursor, dialog, desktop), c.placed)
        << c.cursor.x << "," << c.cursor.y;
  }
}

TEST(PathSplit, ButtonNameOfADroppedFile) {
  const struct {
    std::string path;
    std::string name;
  } cases[] = {
      {"D:\\My Files\\a.txt", "a"},
      {"D:\\b.txt", "b"},
      // The Value is the plain path, so a file without an extension keeps its plain name.
      {"D:\\My Files\\readme", "readme"},
      {"D:\\表\\メモ.txt", "メモ"},
      // A trail byte 0x5C is not a separator: the name is the whole character.
      {"C:\\dir\\ソ", "ソ"},
      {"C:\\表", "表"},
      {"C:\\能力\\表.doc", "表"},
      {"C:\\a.b\\c", "c"},
      {"C:\\archive.tar.gz", "archive.tar"},
      {"noext", "noext"},
      {"C:\\.profile", ""},
      {"\\\\server\\share\\f.txt", "f"},
      {"C:/unix/style.txt", "style"},
      {"C:name.txt", "name"},
      {"", ""},
      // A lead byte cut off at the end does not run past the text.
      {"C:\\x\x95", "x\x95"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(launcherlogic::DroppedFileButtonName(c.path), c.name);
  }
}

TEST(PathSplit, PartsConcatenateBackToThePath) {
  const struct {
    std::string path, drive, folder, name, extension;
  } cases[] = {
      {"C:\\Tools\\app.exe", "C:", "\\Tools\\", "app", ".exe"},
      {"C:\\表\\ソ", "C:", "\\表\\", "ソ", ""},
      {"\\\\srv\\share\\x.y.z", "", "\\\\srv\\share\\", "x.y", ".z"},
      {"rel\\path.", "", "rel\\", "path", "."},
      {"表:x", "", "", "表:x", ""},  // the trail byte 0x5C of 表 separates nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const launcherlogic::PathParts parts = launcherlogic::SplitPath(c.path);
    EXPECT_EQ(parts.drive, c.drive);
    EXPECT_EQ(parts.folder, c.folder);
    EXPECT_EQ(parts.name, c.name);
    EXPECT_EQ(parts.extension, c.extension);
    EXPECT_EQ(parts.drive + parts.folder + parts.name + parts.extension, c.path);
  }
}

TEST(PathSplit, FolderToOpen) {
  const struct {
    std::string target, folder;
  } cases[] = {
      {"D:\\Tools\\app.exe", "D:\\Tools\\"},
      {"D:\\表\\a.exe", "D:\\表\\"},
      {"D:\\ソ", "D:\\"},  // ソ is the file, not a folder that ends in a backslash
      {"D:\\ソ\\x.exe", "D:\\ソ\\"},
      {"C:app.exe", "C:\\"},
      {"\\\\srv\\share\\x.exe", "\\\\srv\\share\\"},
      // Neither drive nor folder: nothing to open.
      {"app.exe", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(launcherlogic::FolderToOpen(c.target), c.folder);
  }
}

TEST(DroppedFiles, RefusedNamesText) {
  const std::wstring format = L"保存できません。\n\n%s\n\nやり直して下さい。";
  const std::wstring more = L"ほか %d 件";
  std::vector<std::wstring> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back(L"C:\\n" + std::to_wstring(i));
  std::wstring firstTen;
  for (int i = 0; i < 10; ++i) firstTen += (i ? L"\n" : L"") + twelve[i];
  const struct {
    const char* what;
    std::wstring format, more;
    std::vector<std::wstring> names;
    std::wstring expected;
  } cases[] = {
      {"one name, as it is",
       format,
       more,
       {L"C:\\Zo\u00EB.txt"},
       L"保存できません。\n\nC:\\Zo\u00EB.txt\n\nやり直して下さい。"},
      {"one a line", format, more, {L"a", L"b"}, L"保存できません。\n\na\nb\n\nやり直して下さい。"},
      {"markers inside a name are names",
       format,
       more,
       {L"%s%d"},
       L"保存できません。\n\n%s%d\n\nやり直して下さい。"},
      {"ten listed whole", format, more,
       std::vector<std::wstring>(twelve.begin(), twelve.begin() + 10),
       L"保存できません。\n\n" + firstTen + L"\n\nやり直して下さい。"},
      {"beyond ten counted", format, more, twelve,
       L"保存できません。\n\n" + firstTen + L"\nほか 2 件\n\nやり直して下さい。"},
      {"a format without its marker gets the list after it", L"保存できません。", L"more", twelve,
       L"保存できません。\n\n" + firstTen + L"\nmore 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(launcherlogic::RefusedNamesText(c.format, c.more, c.names) == c.expected);
  }
}

}  // namespace
