// Two program folders side by side: one whose name the ANSI code page cannot hold, and the
// folder a best-fit conversion of that name leads to.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "Harness.h"

namespace harness {

// "Jürgen" and "Jurgen" below a fresh ProgramFolder: code page 932 has no "ü", and a best-fit
// conversion makes "u" of it, so a program in the first that names itself in the code page by
// best fit reads and writes the second. The first is reached only through the wide calls (the
// ANSI ones would take the other folder); the whole is removed at destruction.
class BestFitFolders {
 public:
  BestFitFolders();
  ~BestFitFolders();
  BestFitFolders(const BestFitFolders&) = delete;
  BestFitFolders& operator=(const BestFitFolders&) = delete;

  // Whether both folders were made and the code page's best fit of the one is the other.
  bool Ready() const { return ready_; }

  // The folder holding both, ending in a backslash (its name the ANSI calls take).
  const ProgramFolder& Base() const { return base_; }
  // `name` in the folder the code page cannot name ("" for the folder, ending in a backslash).
  std::wstring Own(const std::wstring& name = std::wstring()) const { return own_ + name; }
  // `name` in the best-fit sibling ("Jurgen").
  std::string Sibling(const std::string& name = std::string()) const { return sibling_ + name; }
  // The sibling's full name for the wide calls, ending in a backslash.
  std::wstring SiblingFolder() const;
  // The short (8.3) form the system gives the own folder in the code page, ending in a
  // backslash; "" when it gives none the code page holds.
  std::string OwnShortName() const;

  bool CopyIn(const std::string& source, const std::wstring& name) const;
  bool MakeOwnFolder(const std::wstring& name) const;
  bool WriteOwn(const std::wstring& name, const std::string& bytes) const;
  std::string ReadOwn(const std::wstring& name) const;

 private:
  ProgramFolder base_;
  std::wstring own_;
  std::string sibling_;
  bool ready_ = false;
};

// Every file below `folder` (a full name ending in a backslash), by its name relative to it,
// with its bytes; folders as their name ending in a backslash, with no bytes. Read through the
// wide calls, so names the code page cannot hold are seen as they are.
std::map<std::wstring, std::string> FolderContents(const std::wstring& folder);

// Removes `folder` (a full name ending in a backslash, in any form the wide calls take, the
// "\\?\" one among them) with everything below it.
void DeleteTreeWide(const std::wstring& folder);
// The whole file at `path` (any form the wide calls take); false when it cannot be opened.
bool ReadFileWide(const std::wstring& path, std::string* bytes);

// `text` in the host's UTF-8, for test messages.
std::string Utf8(const std::wstring& text);

// Stands in for GetShortPathNameW where a test points a module's call at it: a volume that gives
// no short names.
DWORD WINAPI NoShortName(LPCWSTR path, LPWSTR shortPath, DWORD size);

}  // namespace harness
