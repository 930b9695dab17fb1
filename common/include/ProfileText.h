// A settings file read once as text: the value of a key as the system's profile reader finds it,
// for the plain files the launcher and the set-up program write. Whatever this reader would have
// to guess about is left to the profile functions instead (see CProfileText::Parse and Plain*).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Lifetime: a plain value object; used on one thread.
class CProfileText {
 public:
  // Reads the lines of `bytes`: "[section]" headers and "key=value" lines (blanks around keys and
  // values are not part of them). A line without '=' is kept as a key the profile functions must
  // read (see Find). False when the text
  // is not one this reader takes as the profile functions would (a byte-order mark, a NUL byte, a
  // header without its closing bracket or with blanks inside its brackets, a section named twice):
  // then nothing may be looked up here.
  bool Parse(const std::string& bytes);

  // How a key stands in its section (names compared without regard to ASCII letter case).
  enum class Lookup {
    kMissing,  // no such key (or section): the default applies
    kFound,    // *value is the key's text
    kUnsure,   // the key is there more than once, or without '=': ask the profile functions
  };
  Lookup Find(const std::string& section, const std::string& key, std::string* value) const;

  // The value as an integer when it is a plain decimal number (an optional sign and digits that
  // fit in an int); false for anything the profile reader parses by rules of its own (hex
  // prefixes, trailing text, overflow, nothing at all).
  static bool PlainInt(const std::string& value, int* out);
  // True when the text is read as it stands: no quote at either end (the profile reader strips a
  // pair of them), no control character but the tab, and only 7-bit bytes (the reader passes
  // other text through a code-page conversion).
  static bool PlainText(const std::string& value);

 private:
  struct Entry {
    std::string key;
    std::string value;
    // False for a line without '=': the profile functions give such a key the default, not "".
    bool hasEquals = false;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  std::vector<Section> m_sections;
};
