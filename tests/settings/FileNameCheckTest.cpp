// The checks of data-file names: a plain file in the program folder, the data-file extension.
#include "FileNameCheck.h"

#include <gtest/gtest.h>

#include <string>

// Feeds literal names to the string checks and compares only the returned bool; no test here
// creates a file. A name must pass as plain and, separately, carry the wanted extension, so
// "x.data" fails just the second check while "CON" fails the first. In Shift_JIS the second byte
// of 表 and ソ is 0x5C, the backslash, so accepting them requires stepping over whole characters
// instead of searching bytes. COM0, COM10 and CONX pass because a device name must match whole,
// with one digit from 1 to 9.
TEST(FileNameCheck, PlainNamesAreAccepted) {
  for (const char* name :
       {"Pelldeck.dat", "x.dat", "表.dat", "ソフト 一覧.dat", "a b.dat", ".dat", "my.list.dat",
        "CONX.dat", "COM0.dat", "COM10.dat", "LPT.dat", "NULL.dat", "console.dat", "ｱｲｳ.dat"}) {
    EXPECT_TRUE(IsPlainFileName(name)) << name;
  }
}

TEST(FileNameCheck, PathsDrivesParentsAndDevicesAreRefused) {
  // A device counts by the part before the first dot, in any letter case and with trailing blanks
  // dropped: "lpt5.x.dat" gives lpt5 and "NUL .dat" gives NUL. Two dots in a row are refused even
  // inside a name, as in "x..dat".
  for (const char* name : {"",
                           "..",
                           "...",
                           ".",
                           " ",
                           ". .",
                           "..\\x.dat",
                           "../x.dat",
                           "x..dat",
                           "a\\b.dat",
                           "a/b.dat",
                           "\\x.dat",
                           "C:x.dat",
                           "C:\\x.dat",
                           "\\\\server\\share\\x.dat",
                           "x.dat:stream",
                           "CON",
                           "con",
                           "Con.dat",
                           "PRN.dat",
                           "AUX",
                           "NUL",
                           "nul.txt",
                           "NUL .dat",
                           "COM1",
                           "com9.dat",
                           "LPT1",
                           "lpt5.x.dat",
                           "a?.dat",
                           "a*.dat",
                           "a|b.dat",
                           "a\"b.dat",
                           "a<b.dat",
                           "a>b.dat",
                           "tab\t.dat",
                           "line\n.dat",
                           "\x95"}) {
    EXPECT_FALSE(IsPlainFileName(name)) << name;
  }
  // The explicit length of 7 keeps the zero byte and what follows; built from the bare literal,
  // the string would end after "a".
  EXPECT_FALSE(IsPlainFileName(std::string("a\0b.dat", 7)));
  EXPECT_FALSE(IsPlainFileName(std::string("x.dat\x95", 6)));  // a lead byte without its trail
}

TEST(FileNameCheck, DatExtensionInAnyLetterCase) {
  for (const char* name : {"a.dat", "Pelldeck.dat", "y.DAT", "z.Dat", ".dat", "表.dat"}) {
    EXPECT_TRUE(HasDatExtension(name)) << name;
  }
  // The ending must match to the last byte, dot included, so the trailing blank in "a.dat " is
  // enough to fail.
  for (const char* name : {"x.data", "z.dat.txt", "dat", "adat", "a.da", "", "a.dat ", "a_dat"}) {
    EXPECT_FALSE(HasDatExtension(name)) << name;
  }
  const struct {
    const char* name;
    bool plugin;
  } plugins[] = {{"Titlechime.tvx", true},      {"x.TVX", true},
                 {"Titlechime.tvx_old", false}, {"tvx", false},
                 {"Titlechime.tvx.bak", false}, {"a.tv", false}};
  for (const auto& c : plugins) EXPECT_EQ(c.plugin, HasExtension(c.name, ".tvx")) << c.name;
}
