// A settings file read once as text: the value of a key as the system's profile reader finds it,
// for the plain files the launcher and the set-up program write. Whatever this reader would have
// to guess about is left to the profile functions instead (see CProfileText::Parse and Plain*),
// and read from them whole however long it is (ReadWholeProfileValue).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// True for a byte the profile functions take as a blank around a line, a key or a value: the tab,
// line feed, vertical tab, form feed, carriage return, the blank, and 0x1A (the old end-of-file
// mark). The write drops those before a value, the read those on either side of it.
bool IsProfileBlank(char c);

// The text the profile reader gives for a value as it stands in the file, the blanks around it
// already gone: a pair of the same quotes (" or ') around a text of two characters or more is
// taken off, once. Bytes are compared as they are: in text the code page reads, a quote or a blank
// is never the second byte of a two-byte character.
std::string UnquotedProfileValue(const std::string& stored);

// Lifetime: a plain value object; used on one thread.
class CProfileText {
 public:
  // Reads the lines of `bytes`: "[section]" headers and "key=value" lines (blanks around keys and
  // values, IsProfileBlank, are not part of them). A line without '=' is kept as a key the profile
  // functions must read (see Find). False when the text is not one this reader takes as the
  // profile functions would (a byte-order mark, a NUL byte, a header without its closing bracket
  // or with blanks inside its brackets, a section named twice): then nothing may be looked up
  // here.
  bool Parse(const std::string& bytes);

  // How a key stands in its section (names compared without regard to ASCII letter case).
  enum class Lookup {
    kMissing,  // no such key (or section): the default applies
    kFound,    // *value is the key's text as it stands, quotes and all
    kUnsure,   // the key is there more than once, or without '=': ask the profile functions
  };
  Lookup Find(const std::string& section, const std::string& key, std::string* value) const;

  // The value as an integer when it is a plain decimal number (an optional sign and digits that
  // fit in an int); false for anything the profile reader parses by rules of its own (hex
  // prefixes, trailing text, overflow, nothing at all).
  static bool PlainInt(const std::string& value, int* out);
  // True when the profile reader gives the text as UnquotedProfileValue does: no control character
  // but the tab, and only 7-bit bytes (the reader passes other text through a code-page
  // conversion).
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

// One value as GetPrivateProfileString gives it: fills `buffer` of `size` bytes and answers the
// length it reports.
using ProfileValueReader = std::function<std::size_t(char* buffer, std::size_t size)>;

// The size of the first buffer a value is read into; a longer value is read again.
constexpr std::size_t kFirstProfileReadSize = 1024;

// Reads one value whole through `read`. A value that does not fit is reported as size - 1 (or
// more), and its buffer may then hold, before the terminator, bytes that are not the value's: a
// character cut in two, or whatever the buffer held before (Wine leaves it untouched). Wine also
// answers a value in quotes cut by one more character, reported as size - 2, when the buffer has
// room for the value and its closing quote but not for the terminator. So every read goes into a
// fresh buffer, a value is taken only from an answer shorter than size - 2, up to the reported
// length or the first terminator before it, and a buffer that answered more is doubled and read
// again. A value that did not fit one buffer has at least size - 2 bytes: a shorter answer after it
// is another value (the file changed between the reads, or the read failed) and is not taken.
// True with the whole value in *value. False, with *value empty (never a cut value), for such an
// answer and for a value that does not fit at `limit` bytes (at least 3), where the buffer grows
// no more.
bool ReadWholeProfileValue(const ProfileValueReader& read, std::size_t limit, std::string* value);

// How far the read of one value of a profile file of `fileSize` bytes may grow. No value is longer
// than its file (in the file's form every character takes at least one byte, and two at most in
// the code page): twice the file's size keeps every value whole, with a floor for a file the
// profile functions find elsewhere (or one that cannot be measured, `fileSize` 0).
std::size_t ProfileReadLimit(unsigned long long fileSize);

// A text value as the profile reader gives it, whole however long: from `parsed` where that copy
// gives the key's text as the reader would (a missing key: `fallback`), else from the profile
// functions through `read` (which passes `fallback` on as their default). Null `parsed` asks
// `read` for every key. True with the text in *value. Only a value that ReadWholeProfileValue
// cannot take whole (one still too long at `limit` bytes, or one that changed while it was read)
// is not taken: never cut, it gives way to `fallback`, and the answer is false.
bool ProfileTextValue(const CProfileText* parsed, const std::string& section,
                      const std::string& key, const std::string& fallback,
                      const ProfileValueReader& read, std::size_t limit, std::string* value);
