// A plug-in's own settings file, whose texts are read whole however long they are.
#pragma once

#include <string>
#include <vector>

// Lifetime: made on the stack around the reads of one file; used on one thread.
//
// GetPrivateProfileString cuts a text at the buffer it is given, and a cut name or path names
// another station, page or server without a word. A text is never longer than its file (there
// every character takes a byte at least, and two at most in the code page), so one buffer of
// twice the file's size holds every text of it whole.
class CProfileFile {
 public:
  // `file`: the settings file's full name.
  explicit CProfileFile(std::string file);

  // The text of `key` in `section`, or `fallback` when the file has none.
  std::string Read(const char* section, const char* key, const char* fallback);

 private:
  std::string m_file;
  std::vector<char> m_buffer;
};
