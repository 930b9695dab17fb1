// The settings file read once as text: which files and values it takes as the profile functions
// would, and what it leaves to them.
#include <gtest/gtest.h>

#include <string>

#include "ProfileText.h"

namespace {

using Lookup = CProfileText::Lookup;

TEST(ProfileText, FilesItCannotReadAsTheProfileReaderDoesAreRefused) {
  const struct {
    const char* what;
    std::string bytes;
  } refused[] = {
      {"UTF-16 mark", std::string("\xFF\xFE[", 3)},
      {"UTF-8 mark", "\xEF\xBB\xBF[OPTION]\r\nA=1\r\n"},
      {"NUL byte", std::string("[OPTION]\r\nA=1\0\r\n", 16)},
      {"header without bracket", "[OPTION\r\nA=1\r\n"},
      {"blanks inside the brackets", "[ OPTION ]\r\nA=1\r\n"},
      {"a section twice", "[OPTION]\r\nA=1\r\n[option]\r\nB=2\r\n"},
      {"a lone carriage return", "[OPTION]\r\nA=1\rB=2\r\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    CProfileText text;
    EXPECT_FALSE(text.Parse(c.bytes));
  }
  CProfileText empty;
  EXPECT_TRUE(empty.Parse(""));
  EXPECT_EQ(Lookup::kMissing, empty.Find("OPTION", "A", nullptr));
}

TEST(ProfileText, KeysAreFoundInAnyLetterCaseWithoutTheirBlanks) {
  CProfileText text;
  ASSERT_TRUE(
      text.Parse("Stray=9\r\n"
                 "[window]\r\n"
                 "posx = -20\r\n"
                 "[OPTION]\n"
                 "  IDS_SAJST\t=  48  \r\n"
                 "IDS_SCOMDFILE=a=b.dat\r\n"
                 "NoValue\r\n"
                 "Twice=1\r\n"
                 "twice=2\r\n"
                 "; a comment\r\n"
                 "Last=end"));
  const struct {
    const char* section;
    const char* key;
    Lookup lookup;
    const char* value;
  } cases[] = {
      {"WINDOW", "PosX", Lookup::kFound, "-20"},
      {"WINDOW", "PosY", Lookup::kMissing, ""},
      {"OPTION", "ids_sajst", Lookup::kFound, "48"},
      {"OPTION", "IDS_SCOMDFILE", Lookup::kFound, "a=b.dat"},
      // A key without '=' is left to the profile functions, which give it the default.
      {"OPTION", "NoValue", Lookup::kUnsure, ""},
      {"OPTION", "TWICE", Lookup::kUnsure, ""},
      {"OPTION", "Last", Lookup::kFound, "end"},
      {"OPTION", "Stray", Lookup::kMissing, ""},
      {"NOSECTION", "PosX", Lookup::kMissing, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    std::string value = "untouched";
    EXPECT_EQ(c.lookup, text.Find(c.section, c.key, &value));
    if (c.lookup == Lookup::kFound) {
      EXPECT_EQ(c.value, value);
    }
  }
}

TEST(ProfileText, OnlyPlainNumbersAndTextsAreTakenFromTheCopy) {
  const struct {
    const char* value;
    bool plain;
    int number;
  } numbers[] = {
      {"48", true, 48},
      {"-5", true, -5},
      {"+3", true, 3},
      {"0", true, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"99999999999", false, 0},
      {"0x20", false, 0},
      {"12x", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"1 2", false, 0},
  };
  for (const auto& c : numbers) {
    SCOPED_TRACE(c.value);
    int number = 12345;
    EXPECT_EQ(c.plain, CProfileText::PlainInt(c.value, &number));
    if (c.plain) {
      EXPECT_EQ(c.number, number);
    }
  }
  const struct {
    const char* value;
    bool plain;
  } texts[] = {
      {"Pelldeck.dat", true}, {"", true},    {"a\tb", true},      {"\"quoted\"", false},
      {"it's'", false},       {"'x", false}, {"\x95\x5C", false}, {"a\x01", false},
  };
  for (const auto& c : texts) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.plain, CProfileText::PlainText(c.value));
  }
}

}  // namespace
