// Two program folders side by side: one whose name the ANSI code page cannot hold, and the
// folder a best-fit conversion of that name leads to.
#include "BestFitFolders.h"

#include <cstdlib>

namespace harness {

namespace {

// The code page's form of `wide` as a best-fit conversion gives it.
std::string BestFit(const std::wstring& wide) {
  // A source length of -1 makes the count include the final null. The flags stay 0 because
  // WC_NO_BEST_FIT_CHARS would put the default character where the look-alike belongs: under code
  // page 932 "ü" has to come out as "u".
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &text[0], length, nullptr, nullptr);
  // Cuts the null that the call wrote: for "Jurgen" the count is 7 and 6 characters stay.
  text.resize(static_cast<std::size_t>(length) - 1);
  return text;
}

// Walks depth first. `folder` stays the root through the whole recursion and only `prefix` grows,
// so the keys are relative to the root: prefix "a\" and name "b.txt" give "a\b.txt". `prefix` is
// empty or ends in a backslash.
void Collect(const std::wstring& folder, const std::wstring& prefix,
             std::map<std::wstring, std::string>* contents) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + prefix + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    // Following these two entries would lead back into the same folder or its parent, and the
    // recursion would not end.
    if (name == L"." || name == L"..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      (*contents)[prefix + name + L"\\"] = std::string();
      Collect(folder, prefix + name + L"\\", contents);
      continue;
    }
    std::string bytes;
    // A file that cannot be opened keeps its entry, so a comparison of two listings still sees its
    // name.
    if (!ReadFileWide(folder + prefix + name, &bytes)) bytes = "<unreadable>";
    (*contents)[prefix + name] = bytes;
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace

// Empties the folder before removing it, since RemoveDirectoryW takes only an empty one. Names are
// appended directly to `folder`, hence the backslash it must end in.
void DeleteTreeWide(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        DeleteTreeWide(path + L"\\");
      } else {
        // DeleteFileW refuses a read-only file, so the attributes are reset first.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &found));
    // An open search holds the folder in use, so it has to end before the folder is removed below.
    FindClose(search);
  }
  // Without its final backslash: a name in the "\\?\" form is taken as it stands.
  RemoveDirectoryW(folder.substr(0, folder.size() - (folder.empty() ? 0 : 1)).c_str());
}

// When the open fails, `bytes` keeps what it held; otherwise its old content is replaced. Write
// sharing lets a file be read while another program still has it open for writing.
bool ReadFileWide(const std::wstring& path, std::string* bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes->clear();
  char chunk[16384];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes->append(chunk, got);
  CloseHandle(file);
  return true;
}

BestFitFolders::BestFitFolders() {
  own_ = Wide(base_.Path()) + L"J\u00FCrgen\\";
  sibling_ = base_.File("Jurgen\\");
  // The comparison covers the full paths, both ending in a backslash. On a code page that has "ü",
  // such as 1252, the conversion keeps the letter, the paths differ and the pair is not ready.
  ready_ = CreateDirectoryW(own_.c_str(), nullptr) && base_.MakeFolder("Jurgen") &&
           BestFit(own_) == sibling_;
}

BestFitFolders::~BestFitFolders() {
  // The base folder's destructor obeys the same variable, so both folders stay on disk together.
  if (std::getenv("TAVRIN_KEEP_TEMP")) return;
  // First, while the base's own clean-up, which goes through the ANSI calls, cannot reach it.
  DeleteTreeWide(own_);
}

std::wstring BestFitFolders::SiblingFolder() const {
  return Wide(sibling_);
}

std::string BestFitFolders::OwnShortName() const {
  wchar_t shortName[MAX_PATH * 2] = L"";
  const DWORD length = GetShortPathNameW(own_.c_str(), shortName, MAX_PATH * 2);
  // With too small a buffer the call returns the size it needs instead of a length, so a large
  // result counts as failure just as 0 does.
  if (length == 0 || length >= MAX_PATH * 2) return std::string();
  const std::wstring wide(shortName, length);
  BOOL lossy = FALSE;
  // Only a test: no text is written, but `lossy` is set if a character has no exact form in the
  // code page. That also catches a system that hands back the long name, "ü" included, for want of
  // a short one.
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, nullptr, 0,
                                       nullptr, &lossy);
  if (size <= 0 || lossy) return std::string();
  std::string text = BestFit(wide);
  if (!text.empty() && text.back() != '\\') text += '\\';
  return text;
}

bool BestFitFolders::CopyIn(const std::string& source, const std::wstring& name) const {
  return CopyFileW(Wide(source).c_str(), Own(name).c_str(), FALSE) != FALSE;
}

bool BestFitFolders::MakeOwnFolder(const std::wstring& name) const {
  return CreateDirectoryW(Own(name).c_str(), nullptr) != FALSE;
}

bool BestFitFolders::WriteOwn(const std::wstring& name, const std::string& bytes) const {
  return WriteFileBytes(Own(name), bytes);
}

// An empty file and one that cannot be opened both give "".
std::string BestFitFolders::ReadOwn(const std::wstring& name) const {
  std::string bytes;
  return ReadFileWide(Own(name), &bytes) ? bytes : std::string();
}

// A folder that is missing or empty gives an empty map.
std::map<std::wstring, std::string> FolderContents(const std::wstring& folder) {
  std::map<std::wstring, std::string> contents;
  Collect(folder, std::wstring(), &contents);
  return contents;
}

std::string Utf8(const std::wstring& text) {
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &bytes[0], length, nullptr, nullptr);
  bytes.resize(static_cast<std::size_t>(length) - 1);
  return bytes;
}

// Fails in the way callers of GetShortPathNameW check for: a length of 0, with the reason in the
// last error. The buffer is left untouched.
DWORD WINAPI NoShortName(LPCWSTR, LPWSTR, DWORD) {
  SetLastError(ERROR_INVALID_FUNCTION);
  return 0;
}

}  // namespace harness
