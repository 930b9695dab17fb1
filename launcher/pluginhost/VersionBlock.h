// A file's version block, read whole, and its values looked up without reading past its end.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Lifetime: a plain value; the block is freed with the object.
class CVersionBlock {
 public:
  enum LoadResult { kLoaded, kNoBlock, kNoMemory, kReadFailed };

  // Reads the version block of the file at `path`. A size past any real version block counts as
  // no memory; the system's error of a failure is kept (LastError).
  LoadResult Load(const char* path);
  DWORD LastError() const { return m_lastError; }

  // Language and code page of the first translation listed.
  bool FirstTranslation(unsigned int* language, unsigned int* codePage) const;
  // The text of a string key of that translation; false when the key is missing.
  bool String(unsigned int language, unsigned int codePage, const char* key,
              std::string* text) const;
  // The text of `key` under the first translation, or "" when there is no translation or no key.
  std::string Value(const char* key) const;

 private:
  const char* Query(const char* subBlock, UINT* length) const;
  // Whether `count` bytes from `at` lie inside the block.
  bool Holds(const char* at, std::size_t count) const;

  std::vector<char> m_data;
  DWORD m_lastError = 0;
};
