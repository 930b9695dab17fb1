// Shift_JIS walking: lead bytes, cuts at character boundaries, separators that are trail bytes.
#include "SjisText.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

// 表 and ソ end in the trail byte 0x5C ('\'); the tests depend on it.
static_assert(sizeof("表") == 3 && "表"[1] == '\x5C', "compile with -fexec-charset=CP932");
static_assert(sizeof("ソ") == 3 && "ソ"[1] == '\x5C', "compile with -fexec-charset=CP932");

TEST(SjisText, LeadBytesAreThoseOfCodePage932) {
  struct Case {
    unsigned char byte;
    bool lead;
  } cases[] = {{0x00, false}, {0x40, false}, {0x5C, false}, {0x7F, false},
               {0x80, false}, {0x81, true},  {0x95, true},  {0x9F, true},
               {0xA0, false}, {0xB1, false}, {0xDF, false}, {0xE0, true},
               {0xEF, true},  {0xFC, true},  {0xFD, false}, {0xFF, false}};
  for (const Case& c : cases) EXPECT_EQ(c.lead, IsSjisLeadByte(c.byte)) << int(c.byte);
}

TEST(SjisText, CutsNeverSplitACharacter) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::string kept;
  } cases[] = {
      {"abc", 2, "ab"},  {"abc", 3, "abc"}, {"abc", 10, "abc"}, {"表", 1, ""}, {"表", 2, "表"},
      {"a表", 2, "a"},   {"a表", 3, "a表"}, {"ｱ表", 2, "ｱ"},  // a half-width katakana byte is a
                                                              // character of its own
      {"a\x95", 5, "a"},  // a lead byte whose trail is missing is dropped
      {"表ソ", 3, "表"}, {"", 4, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.kept, SjisCut(c.text, c.limit)) << c.text << " / " << c.limit;
    EXPECT_EQ(c.kept.size(), SjisCutLength(c.text.data(), c.text.size(), c.limit));
  }
  // 150 two-byte characters cut to 259 bytes keep 129 of them, never 129 and a half.
  std::string japanese;
  for (int i = 0; i < 150; ++i) japanese += "表";
  EXPECT_EQ(258u, SjisCut(japanese, 259).size());
}

TEST(SjisText, Utf16LengthCountsEachCharacterOnce) {
  struct Case {
    std::string text;
    std::size_t units;
  } cases[] = {
      {"", 0},
      {"C:\\a.exe", 8},
      {"表ソ", 2},          // two bytes each, one unit each
      {"ｱｲｳ", 3},           // half-width katakana: one byte, one unit
      {"C:\\表\\ソ\\", 7},  // trail bytes 0x5C are no separators of their own
      {"a\x95", 2},         // a lead byte at the end counts as a character
      {"\x81\x20", 1},      // a lead byte takes whatever follows it
      {std::string("\x81\0", 2), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.units, SjisUtf16Length(c.text)) << c.text;
  // 130 Japanese characters are 260 bytes but 130 units: well within a MAX_PATH of 260.
  std::string japanese;
  for (int i = 0; i < 130; ++i) japanese += "表";
  EXPECT_EQ(260u, japanese.size());
  EXPECT_EQ(130u, SjisUtf16Length(japanese));
}

#ifdef _WIN32
// The count is the system's own: every lead byte with every byte after it, and each byte alone.
TEST(SjisText, Utf16LengthIsTheSystemsConversion) {
  const auto systemUnits = [](const std::string& text) {
    return static_cast<std::size_t>(
        MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0));
  };
  for (int first = 1; first < 256; ++first) {
    const std::string alone(1, static_cast<char>(first));
    ASSERT_EQ(systemUnits(alone), SjisUtf16Length(alone)) << first;
    for (int second = 1; second < 256; ++second) {
      const std::string pair = {static_cast<char>(first), static_cast<char>(second), 'a'};
      ASSERT_EQ(systemUnits(pair), SjisUtf16Length(pair)) << first << " " << second;
    }
  }
}
#endif

TEST(SjisText, FindsOnlyAtCharacterBoundaries) {
  EXPECT_EQ(std::string::npos, SjisFind("表", "\\"));
  EXPECT_EQ(3u, SjisFind("表a\\", "\\"));
  EXPECT_EQ(2u, SjisFind("ソ.lnk", ".lnk"));
  EXPECT_EQ(0u, SjisFind("abc", ""));
  EXPECT_EQ(std::string::npos, SjisFind("ab", "abc"));
  // The same bytes as the trail of a character and then on their own: only the second counts.
  EXPECT_EQ(2u, SjisFind(std::string("\x95\x5C\x5C"), "\\"));
}

TEST(SjisText, LastSeparatorIgnoresTrailBytes) {
  EXPECT_EQ(std::string::npos, SjisFindLastSeparator("表ソ"));
  EXPECT_EQ(2u, SjisFindLastSeparator("C:\\表ソ.exe"));
  EXPECT_EQ(5u, SjisFindLastSeparator("C:\\表/ソ"));
  EXPECT_EQ(std::string::npos, SjisFindLastSeparator(""));
}

TEST(SjisText, PathInLinesBreaksOnlyAfterSeparators) {
  struct Case {
    std::string path;
    std::size_t width;
    std::string lines;
  } cases[] = {
      {"C:\\abc\\def\\g.exe", 4, "C:\\abc\\\ndef\\\ng.exe"},
      {"C:\\abc\\def\\g.exe", 100, "C:\\abc\\def\\g.exe"},
      {"C:\\abcdefgh.exe", 3, "C:\\\nabcdefgh.exe"},  // a long name stays whole
      {"C:\\a\\", 1, "C:\\\na\\"},                    // no break at the very end
      {"C:\\表\\ソ\\x", 4, "C:\\表\\\nソ\\x"},        // trail bytes 0x5C break nothing
      {"a/b/c", 2, "a/\nb/\nc"},
      {"", 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lines, SjisPathInLines(c.path, c.width)) << c.path;
}

TEST(SjisText, FolderOfPath) {
  struct Case {
    std::string path;
    std::string folder;
  } cases[] = {
      {"C:\\Tools\\L\\a.exe", "C:\\Tools\\L\\"},
      {"C:\\a.exe", "C:\\"},
      {"C:\\表.exe", "C:\\"},
      {"C:\\表\\ソ.exe", "C:\\表\\"},
      {"C:\\作業 表\\x y.exe", "C:\\作業 表\\"},
      {"\\\\server\\share\\a.exe", "\\\\server\\share\\"},
      {"C:/mixed/a.exe", "C:/mixed\\"},
      {"C:a.exe", "C:\\"},
      {"a.exe", ".\\"},
      {"", ".\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.folder, SjisFolderOfPath(c.path)) << c.path;

  // A path longer than the old 260-byte buffer keeps its whole folder.
  std::string longFolder = "C:\\";
  while (longFolder.size() < 300) longFolder += "表示フォルダ\\";
  EXPECT_EQ(longFolder, SjisFolderOfPath(longFolder + "Tavrin.exe"));
}
