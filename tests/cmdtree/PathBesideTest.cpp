// The names of the files kept beside a data file (a save's new file, the copies of a damaged
// file): the whole name with a suffix where that fits one name of the file system, else the name
// cut short at a character, "~" and the suffix. Windows counts a name in UTF-16 units, so a name
// of 255 Japanese characters (510 bytes) is a name it takes.
#include "PathBeside.h"
#include "SjisText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// 表 ends in the trail byte 0x5C ('\'); the tests depend on it.
static_assert(sizeof("表") == 3 && "表"[1] == '\x5C', "compile with -fexec-charset=CP932");

namespace {

std::string Repeat(const std::string& piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

std::u16string Repeat(const std::u16string& piece, std::size_t count) {
  std::u16string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A folder whose names end in the trail byte 0x5C, which is no separator.
const std::string kFolder = "C:\\表\\ソフト表\\";
const char* const kSuffixes[] = {".tmp", ".bak", ".1.bak", ".99.bak"};

TEST(PathBeside, TheWholeNameWithTheSuffixWhereItFits) {
  struct Case {
    std::string path;
    const char* suffix;
    std::string beside;
  };
  const Case cases[] = {
      {"C:\\Tavrin\\Pelldeck.dat", ".tmp", "C:\\Tavrin\\Pelldeck.dat.tmp"},
      {"C:\\Tavrin\\Pelldeck.dat", ".99.bak", "C:\\Tavrin\\Pelldeck.dat.99.bak"},
      {"Pelldeck.dat", ".tmp", "Pelldeck.dat.tmp"},
      // 251 characters and ".tmp": 255, the most one name holds.
      {kFolder + Repeat("D", 247) + ".dat", ".tmp", kFolder + Repeat("D", 247) + ".dat.tmp"},
      // 128 Japanese characters: 260 bytes, 132 characters with ".tmp".
      {kFolder + Repeat("表", 128) + ".dat", ".tmp", kFolder + Repeat("表", 128) + ".dat.tmp"},
      // 251 Japanese characters with ".dat": 506 bytes with ".tmp", and 255 characters.
      {kFolder + Repeat("表", 247) + ".dat", ".tmp", kFolder + Repeat("表", 247) + ".dat.tmp"},
      {kFolder + Repeat("表", 244) + ".dat", ".1.bak", kFolder + Repeat("表", 244) + ".dat.1.bak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.path.size()) + " bytes, " + c.suffix);
    EXPECT_EQ(c.beside, PathBeside(c.path, c.suffix, NameRules::kWindows));
  }
}

TEST(PathBeside, ANameThatWouldPassTheLimitIsCutShort) {
  struct Case {
    std::string path;
    const char* suffix;
    std::string beside;
  };
  const Case cases[] = {
      // 252 and 255 characters: 246 of them kept, then "~.tmp", 251 in all.
      {kFolder + Repeat("D", 248) + ".dat", ".tmp", kFolder + Repeat("D", 246) + "~.tmp"},
      {kFolder + Repeat("D", 251) + ".dat", ".tmp", kFolder + Repeat("D", 246) + "~.tmp"},
      {kFolder + Repeat("表", 248) + ".dat", ".tmp", kFolder + Repeat("表", 246) + "~.tmp"},
      {kFolder + Repeat("表", 251) + ".dat", ".tmp", kFolder + Repeat("表", 246) + "~.tmp"},
      {kFolder + "a" + Repeat("表", 250) + ".dat", ".tmp",
       kFolder + "a" + Repeat("表", 245) + "~.tmp"},
      // The copies of a file read in part: 254 less twice the suffix kept.
      {kFolder + Repeat("D", 251) + ".dat", ".bak", kFolder + Repeat("D", 246) + "~.bak"},
      {kFolder + Repeat("表", 245) + ".dat", ".99.bak", kFolder + Repeat("表", 240) + "~.99.bak"},
      // Without a folder.
      {Repeat("D", 251) + ".dat", ".tmp", Repeat("D", 246) + "~.tmp"},
      // A name that ends in what its cut form would: the cut form is still another name.
      {kFolder + Repeat("a", 250) + "~.tmp", ".tmp", kFolder + Repeat("a", 246) + "~.tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.path.size()) + " bytes, " + c.suffix);
    EXPECT_EQ(c.beside, PathBeside(c.path, c.suffix, NameRules::kWindows));
  }
}

// Names of every length up to the limit, of ASCII, of Japanese characters and of both, with
// each suffix: the folder stays as it is, the name fits, ends in the suffix, is never the file's
// own, and is cut exactly when the whole name would not fit.
TEST(PathBeside, EveryLengthGivesANameTheFileSystemTakes) {
  // The characters a name is made of, in turn.
  const std::vector<std::string> alphabets[] = {{"D"}, {"表"}, {"ｱ", "表", "x"}};
  for (const std::vector<std::string>& alphabet : alphabets) {
    for (const char* suffix : kSuffixes) {
      const std::size_t suffixLength = std::string(suffix).size();
      for (std::size_t length = 1; length <= kLongestFileName; ++length) {
        std::string name;
        for (std::size_t i = 0; i < length; ++i) name += alphabet[i % alphabet.size()];
        ASSERT_EQ(length, SjisUtf16Length(name));
        SCOPED_TRACE(alphabet.back() + " x " + std::to_string(length) + suffix);

        const std::string beside = PathBeside(kFolder + name, suffix, NameRules::kWindows);
        ASSERT_EQ(0u, beside.compare(0, kFolder.size(), kFolder));
        const std::string besideName = beside.substr(kFolder.size());
        EXPECT_EQ(std::string::npos, SjisFindLastSeparator(besideName));
        EXPECT_LE(SjisUtf16Length(besideName), kLongestFileName);
        EXPECT_TRUE(EndsWith(besideName, suffix));
        EXPECT_NE(name, besideName);
        if (length + suffixLength <= kLongestFileName) {
          EXPECT_EQ(name + suffix, besideName);
        } else {
          const std::string kept = besideName.substr(0, besideName.size() - suffixLength - 1);
          EXPECT_EQ(kept, name.substr(0, kept.size())) << "not the start of the name";
          EXPECT_EQ(kCutNameMark, besideName[kept.size()]);
          EXPECT_EQ(kLongestFileName - 1 - 2 * suffixLength, SjisUtf16Length(kept));
          EXPECT_FALSE(EndsWith(besideName, std::string(".dat") + suffix));
        }
      }
    }
  }
}

// The same rule in UTF-16, the form of a name the code page cannot hold and of a "\\?\" path: a
// character beyond the 16-bit plane (two units) is never split.
TEST(PathBeside, Utf16NamesAreCountedInUnitsAndNeverSplitAPair) {
  const std::u16string folder = u"\\\\?\\C:\\表\\";
  const std::u16string face = u"\U0001F600";  // two units
  ASSERT_EQ(2u, face.size());
  struct Case {
    std::u16string name;
    std::u16string beside;
  };
  const Case cases[] = {
      {u"Pelldeck.dat", u"Pelldeck.dat.tmp"},
      {Repeat(u"표", 247) + u".dat", Repeat(u"표", 247) + u".dat.tmp"},
      {Repeat(u"표", 248) + u".dat", Repeat(u"표", 246) + u"~.tmp"},
      {Repeat(u"表", 251) + u".dat", Repeat(u"表", 246) + u"~.tmp"},
      // 246 units hold 123 faces whole; after one unit more, the 123rd would be split.
      {Repeat(face, 125) + u".dat", Repeat(face, 123) + u"~.tmp"},
      {u"a" + Repeat(face, 125) + u".dat", u"a" + Repeat(face, 122) + u"~.tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    EXPECT_EQ(folder + c.beside, PathBeside(folder + c.name, u".tmp"));
  }
  EXPECT_EQ(u"\\\\server\\share\\" + Repeat(u"D", 246) + u"~.bak",
            PathBeside(u"\\\\server\\share\\" + Repeat(u"D", 252), u".bak"));
  EXPECT_EQ(u"C:/a/" + Repeat(u"D", 246) + u"~.tmp",
            PathBeside(u"C:/a/" + Repeat(u"D", 255), u".tmp"));

  for (std::size_t length = 1; length <= kLongestFileName; ++length) {
    for (const std::u16string& name :
         {Repeat(u"表", length), Repeat(face, length / 2) + Repeat(u"x", length % 2)}) {
      SCOPED_TRACE(length);
      ASSERT_EQ(length, name.size());
      const std::u16string beside = PathBeside(folder + name, u".tmp");
      const std::u16string besideName = beside.substr(folder.size());
      EXPECT_LE(besideName.size(), kLongestFileName);
      EXPECT_NE(name, besideName);
      EXPECT_EQ(u".tmp", besideName.substr(besideName.size() - 4));
      for (std::size_t i = 0; i < besideName.size(); ++i) {
        const bool high = besideName[i] >= 0xD800 && besideName[i] <= 0xDBFF;
        const bool low =
            i + 1 < besideName.size() && besideName[i + 1] >= 0xDC00 && besideName[i + 1] <= 0xDFFF;
        EXPECT_TRUE(!high || low) << "a pair split at " << i;
      }
    }
  }
}

// The POSIX form counts bytes and separates only at '/', and its cut keeps a Shift_JIS character
// whole.
TEST(PathBeside, PosixNamesAreCountedInBytes) {
  struct Case {
    std::string path;
    std::string beside;
  };
  const Case cases[] = {
      {"/tmp/x/Pelldeck.dat", "/tmp/x/Pelldeck.dat.tmp"},
      {"/tmp/x/" + Repeat("D", 247) + ".dat", "/tmp/x/" + Repeat("D", 247) + ".dat.tmp"},
      {"/tmp/x/" + Repeat("D", 248) + ".dat", "/tmp/x/" + Repeat("D", 246) + "~.tmp"},
      {"/tmp/x/" + Repeat("D", 251) + ".dat", "/tmp/x/" + Repeat("D", 246) + "~.tmp"},
      // 124 Japanese characters are 248 bytes: too many with ".dat.tmp".
      {"/tmp/x/" + Repeat("表", 124) + ".dat", "/tmp/x/" + Repeat("表", 123) + "~.tmp"},
      {"/tmp/x/a" + Repeat("表", 124) + ".dat", "/tmp/x/a" + Repeat("表", 122) + "~.tmp"},
      // A backslash is part of a name here.
      {"/tmp/a\\" + Repeat("b", 250), "/tmp/a\\" + Repeat("b", 244) + "~.tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.size());
    EXPECT_EQ(c.beside, PathBeside(c.path, ".tmp", NameRules::kPosix));
  }
}

}  // namespace
