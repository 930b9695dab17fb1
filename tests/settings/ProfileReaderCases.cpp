// How the profile reader takes a value as its line holds it (see ProfileReaderCases.h).
#include "ProfileReaderCases.h"

// Builds the table on the first call and hands every caller the same constant vector, so
// references to its rows stay valid between calls.
const std::vector<ProfileReaderCase>& ProfileReaderCases() {
  // Literals such as "\x0B" "a" are split because a hex escape would take the following a as
  // another digit.
  static const std::vector<ProfileReaderCase> cases = {
      {" a", "a"},
      {"a  ", "a"},
      {"\ta\t", "a"},
      {"\x0B"
       "a\x0C",
       "a"},
      {"\x1A"
       "a\x1A",
       "a"},
      {"\"a\"", "a"},
      {"'a'", "a"},
      {"\"a", "\"a"},
      {"a\"", "a\""},
      {"\"", "\""},
      {"\"\"", ""},
      {"''", ""},
      {"\"\"\"", "\""},
      {"\"a'", "\"a'"},
      {"\" a \"", " a "},
      {"\" sp.dat\"", " sp.dat"},
      {"\"\"Quoted Plug\"\"", "\"Quoted Plug\""},
      {"\"\" a\"\"", "\" a\""},
      {"  \"a\"\t", "a"},
      {"\x1A\"a\"\x1A", "a"},
      {"\"a\"b", "\"a\"b"},
      {"x \"y\"", "x \"y\""},
      {"a;b", "a;b"},
      {"=a", "=a"},
      {"　a　", "　a　"},
  };
  return cases;
}
