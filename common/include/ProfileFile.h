// A profile (INI) file whose texts are read whole through the system's profile functions,
// however long they are.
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
