// A program folder whose path has exactly a chosen number of characters, reached through the wide
// calls in the "\\?\" form, so at any length.
#pragma once

#include <windows.h>

#include <cstddef>
#include <map>
#include <string>

#include "Harness.h"

namespace harness {

// Folders nested below a fresh ProgramFolder until the innermost one's full path, without its
// final backslash, has `length` characters; all of it is removed at destruction (kept when
// TAVRIN_KEEP_TEMP is set).
class LongProgramFolder {
 public:
  // The characters of the nested folders' names.
  enum class Letters {
    kLatin,     // "aaa…\bbb…\": one byte each in the code page
    kJapanese,  // "あああ…\いいい…\": two bytes each in the code page, three in a Linux name
  };

  explicit LongProgramFolder(std::size_t length, Letters letters = Letters::kLatin);
  ~LongProgramFolder();
  LongProgramFolder(const LongProgramFolder&) = delete;
  LongProgramFolder& operator=(const LongProgramFolder&) = delete;

  // Whether the folder was made with that length (the base folder's own path must be shorter).
  bool Ready() const { return ready_; }
  // A short folder beside the chain, for what a test keeps outside the program folder.
  const ProgramFolder& Base() const { return base_; }

  // `name` below the folder in full ("" for the folder itself, ending in a backslash), as a
  // program started there is given it.
  std::wstring Path(const std::wstring& name = std::wstring()) const { return path_ + name; }
  // The same in the "\\?\" form, which the wide calls take at any length.
  std::wstring LongForm(const std::wstring& name = std::wstring()) const {
    return L"\\\\?\\" + path_ + name;
  }

  // Copies `source` to `name`, making the folders on its way ("Plugin\\x.tvx").
  bool CopyIn(const std::string& source, const std::wstring& name) const;
  // Copies a deliverable of BinDir() under its own name ("Plugin\\x.tvx" too).
  bool CopyDeliverable(const std::wstring& name) const;
  bool Write(const std::wstring& name, const std::string& bytes) const;
  // The file's bytes; "" when it cannot be read.
  std::string Read(const std::wstring& name) const;
  bool Exists(const std::wstring& name) const;
  // Everything below the folder (FolderContents).
  std::map<std::wstring, std::string> Contents() const;

  // Starts the program `name` of the folder into `process` as Process::Start does, in the short
  // working folder Base(). Where the system refuses to start a program of so long a name
  // (MAX_PATH characters or more; nor does it take such a working folder), the program is started
  // as from a shell of the host, by Wine's loader, which takes it.
  bool Start(const std::wstring& name, Process* process) const;

 private:
  bool MakeFoldersFor(const std::wstring& name) const;

  ProgramFolder base_;
  std::wstring first_;  // the outermost folder of the chain, ending in a backslash
  std::wstring path_;   // the innermost, ending in a backslash
  bool ready_ = false;
};

}  // namespace harness
