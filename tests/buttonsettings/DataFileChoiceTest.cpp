// Table tests of the rules for a data-file name typed into the button-settings window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFileChoice.h"

using launcherlogic::ChooseDataFile;
using launcherlogic::DataFileChoice;

namespace {

TEST(DataFileChoice, TypedNamesAgainstTheList) {
  const std::vector<std::string> listed = {"Pelldeck.dat", "仕事.DAT", "Other.dat"};
  struct Case {
    const char* typed;
    DataFileChoice::Kind kind;
    const char* name;
  };
  const Case cases[] = {
      {"Pelldeck.dat", DataFileChoice::kListed, "Pelldeck.dat"},
      // A case variant is the listed file, in its listed spelling.
      {"pelldeck.DAT", DataFileChoice::kListed, "Pelldeck.dat"},
      {"仕事.dat", DataFileChoice::kListed, "仕事.DAT"},
      // Without the extension, the listed file that has it.
      {"other", DataFileChoice::kListed, "Other.dat"},
      {"新しい", DataFileChoice::kNew, "新しい.dat"},
      {"New.DAT", DataFileChoice::kNew, "New.DAT"},
      // ".dat" in the middle is not the extension: the folder search would never list the file.
      {"a.dat.txt", DataFileChoice::kNew, "a.dat.txt.dat"},
      {"表", DataFileChoice::kNew, "表.dat"},  // trail byte 0x5C is no separator
      {"", DataFileChoice::kInvalid, ""},
      {"..\\up.dat", DataFileChoice::kInvalid, "..\\up.dat"},
      {"C:\\x.dat", DataFileChoice::kInvalid, "C:\\x.dat"},
      {"sub/x", DataFileChoice::kInvalid, "sub/x.dat"},
      {"con", DataFileChoice::kInvalid, "con.dat"},
      {"a?b", DataFileChoice::kInvalid, "a?b.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const DataFileChoice choice = ChooseDataFile(c.typed, listed);
    EXPECT_EQ(c.kind, choice.kind);
    EXPECT_EQ(c.name, choice.name);
  }
}

std::string Repeat(const std::string& piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// The file system takes names of 255 characters, counted as Windows counts them: a Japanese
// character of two bytes counts one, like a half-width one of one byte. ".dat" counts too.
TEST(DataFileChoice, LongNamesUpToTheFileSystemLimit) {
  const std::vector<std::string> listed = {"Pelldeck.dat"};
  struct Case {
    std::string typed;
    DataFileChoice::Kind kind;
    std::string name;
  };
  const Case cases[] = {
      {std::string(251, 'a'), DataFileChoice::kNew, std::string(251, 'a') + ".dat"},
      {std::string(252, 'a'), DataFileChoice::kTooLong, std::string(252, 'a') + ".dat"},
      {std::string(251, 'a') + ".DAT", DataFileChoice::kNew, std::string(251, 'a') + ".DAT"},
      {std::string(252, 'a') + ".dat", DataFileChoice::kTooLong, std::string(252, 'a') + ".dat"},
      // 128 Japanese characters: 256 bytes, and 132 characters with ".dat".
      {Repeat("表", 128), DataFileChoice::kNew, Repeat("表", 128) + ".dat"},
      // 255 characters with ".dat": 506 bytes.
      {Repeat("表", 251), DataFileChoice::kNew, Repeat("表", 251) + ".dat"},
      {Repeat("表", 251) + ".dat", DataFileChoice::kNew, Repeat("表", 251) + ".dat"},
      {Repeat("ｱ表", 125) + "x.dat", DataFileChoice::kNew, Repeat("ｱ表", 125) + "x.dat"},
      // 256.
      {Repeat("表", 252), DataFileChoice::kTooLong, Repeat("表", 252) + ".dat"},
      {Repeat("表", 255), DataFileChoice::kTooLong, Repeat("表", 255) + ".dat"},
      {Repeat("ｱ表", 126) + ".dat", DataFileChoice::kTooLong, Repeat("ｱ表", 126) + ".dat"},
      // Not a file name at all, whatever its length.
      {Repeat("表", 300) + "?", DataFileChoice::kInvalid, Repeat("表", 300) + "?.dat"},
      // A listed name is the listed file, however it is typed.
      {"PELLDECK", DataFileChoice::kListed, "Pelldeck.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.typed.size()) + " bytes typed");
    const DataFileChoice choice = ChooseDataFile(c.typed, listed);
    EXPECT_EQ(c.kind, choice.kind);
    EXPECT_EQ(c.name, choice.name);
  }
}

// Letters are folded only where they stand as characters: a trail byte that is a letter
// ("ア" is 0x83 0x41, "ャ" is 0x83 0x61) must match exactly.
TEST(DataFileChoice, FoldingWalksByCharacters) {
  EXPECT_TRUE(launcherlogic::SameFileName("ab.DAT", "AB.dat"));
  EXPECT_FALSE(launcherlogic::SameFileName("\x83\x41.dat", "\x83\x61.dat"));
  EXPECT_TRUE(launcherlogic::SameFileName("\x83\x41x.dat", "\x83\x41X.DAT"));
  EXPECT_FALSE(launcherlogic::SameFileName("a.dat", "a.dat "));
}

}  // namespace
