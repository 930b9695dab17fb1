// How the profile reader takes a value as its line holds it, one table for the copy of the file
// (natively) and for GetPrivateProfileStringA (under Wine), which the table was measured from.
#pragma once

#include <vector>

struct ProfileReaderCase {
  const char* line;   // the line of key "K" after its '='
  const char* value;  // what the reader gives for it
};

// Blanks around a value are dropped (the tab, the vertical tab, the form feed and 0x1A among
// them, the ideographic blank not); one pair of the same quotes around a value of two characters
// or more is taken off, blanks inside them kept; anything else is the value as it stands.
const std::vector<ProfileReaderCase>& ProfileReaderCases();

// A key line whose name has such blanks around it, and the name the reader finds it by.
constexpr char kBlankEdgedKeyLine[] = "\x0BL\x1A=1";
constexpr char kBlankEdgedKey[] = "L";
