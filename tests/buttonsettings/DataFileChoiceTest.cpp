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

TEST(DataFileChoice, LongNamesUpToTheFileSystemLimit) {
  const std::vector<std::string> listed;
  EXPECT_EQ(DataFileChoice::kNew, ChooseDataFile(std::string(251, 'a'), listed).kind);
  EXPECT_EQ(DataFileChoice::kInvalid, ChooseDataFile(std::string(252, 'a'), listed).kind);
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
