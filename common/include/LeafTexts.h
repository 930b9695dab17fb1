// The three texts a leaf of the command tree keeps (a command and a plug-in button alike): what it
// runs or which plug-in serves it, its options, and its working folder or second setting.
#pragma once

#include <string>

namespace cmdlib {

struct LeafTexts {
  // Null texts are taken as empty; all texts are copied.
  LeafTexts(const char* value, const char* option, const char* work);

  // The text PARM_VALUE, PARM_OPTION or PARM_WORK names; null for any other id.
  const char* Get(int id) const;
  // Replaces that text (null: empty); false, and nothing changed, for any other id.
  bool Set(int id, const char* text);

  std::string value;
  std::string option;
  std::string work;
};

}  // namespace cmdlib
