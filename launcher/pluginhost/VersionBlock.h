// A file's version block and its values, looked up without reading past its end. A library's block
// is read straight from its file where that is plain; the system's version functions read the rest.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pluginlib {
class VersionResourceView;
}

// Lifetime: a plain value; the block is freed with the object.
class CVersionBlock {
 public:
  CVersionBlock();
  ~CVersionBlock();
  CVersionBlock(const CVersionBlock&) = delete;
  CVersionBlock& operator=(const CVersionBlock&) = delete;

  enum LoadResult { kLoaded, kNoBlock, kNoMemory, kReadFailed };

  // Reads the version block of the file at `path`: for a plain PE file the resource alone, with a
  // few small reads (mapping a whole library to find it costs far more under Wine); otherwise
  // through the system. A size past any real version block counts as no memory; the system's
  // error of a failure is kept (LastError).
  LoadResult Load(const char* path);
  // The same through the system's version functions only.
  LoadResult LoadThroughSystem(const char* path);
  // Whether the loaded block was read straight from the file.
  bool ReadDirectly() const { return m_view != nullptr; }
  // The read calls and bytes the last direct attempt took from the file (for the benchmark).
  int FileReads() const { return m_fileReads; }
  std::uint64_t FileBytes() const { return m_fileBytes; }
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

  // Reads the block from the file; false when the file is not plain enough for that.
  bool LoadDirectly(const char* path);

  std::unique_ptr<pluginlib::VersionResourceView> m_view;  // set when read straight from the file
  std::string m_path;                                      // for a value only the system reads
  std::vector<char> m_data;                                // the system's copy of the block
  DWORD m_lastError = 0;
  int m_fileReads = 0;
  std::uint64_t m_fileBytes = 0;
};
