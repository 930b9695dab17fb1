// A profile (INI) file whose texts are read whole through the system's profile functions,
// however long they are, and written only where they read back as they are.
#pragma once

#include <cstddef>
#include <string>

#include "ProfileText.h"

// Lifetime: made on the stack around the reads of one file; used on one thread.
//
// GetPrivateProfileString cuts a text at the buffer it is given, and a cut name or path names
// another file, page or server without a word, and is saved back cut. A text is never longer
// than its file, so the reads grow up to a bound taken from the file's size (ProfileReadLimit).
class CProfileFile {
 public:
  // `file`: the profile file's full name; it is measured once, here.
  explicit CProfileFile(std::string file);

  // How far the read of one text may grow.
  std::size_t Limit() const { return m_limit; }

  // The profile functions' read of `key` in `section`, with `fallback` as their default, for
  // ReadWholeProfileValue and ProfileTextValue. The strings must outlive the reader.
  ProfileValueReader Reader(const char* section, const char* key, const char* fallback) const;

  // The text of `key` in `section` whole, or `fallback` when the file has none (or when the file
  // changed while it was read so that the text could not be taken whole: never a cut text).
  std::string Read(const char* section, const char* key, const char* fallback) const;

 private:
  std::string m_file;
  std::size_t m_limit;
};

// Whether the profile functions carry `value` whole: written in its form (ProfileWriteForm), it
// reads back as it is. Not a value with a line break, one of more than kMaxProfileValueUnits
// UTF-16 units, or one with bytes the code page does not read back as they are (a lead byte
// without its second byte, a pair or a byte the code page does not hold), which the write would
// turn into other characters or drop.
bool ProfileCarries(const std::string& value);

// Writes `value` as the text of `key` in `section` of `file`, in its form, when the profile
// functions carry it whole. Otherwise nothing is written, so the key's line stays as it stands in
// the file (or the key stays missing), and the answer is false, as it is when the write fails.
bool WriteProfileValue(const char* section, const char* key, const std::string& value,
                       const std::string& file);
