// A program folder whose path has exactly a chosen number of characters.
#include "LongProgramFolder.h"

#include <tlhelp32.h>

#include <cstdlib>
#include <set>

#include "BestFitFolders.h"

namespace harness {

namespace {

// Folder names of the chain: well below the file systems' limit of 255 characters, and, in
// Japanese, of a Linux name's 255 bytes (85 characters of three bytes in UTF-8).
constexpr std::size_t kLongestPart = 100;
constexpr std::size_t kLongestJapanesePart = 80;

std::wstring LongFormOf(const std::wstring& path) {
  return L"\\\\?\\" + path;
}

// The ids of the running processes of the program file `name` (no folder).
std::set<DWORD> ProcessesOf(const std::wstring& name) {
  std::set<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (lstrcmpiW(entry.szExeFile, name.c_str()) == 0) ids.insert(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return ids;
}

}  // namespace

LongProgramFolder::LongProgramFolder(std::size_t length, Letters letters) {
  std::wstring path = Wide(base_.Path());
  // Each part adds its name and a backslash; the last one's backslash is not counted.
  const std::size_t wanted = length + 1;
  if (path.size() + 2 > wanted) return;
  const bool japanese = letters == Letters::kJapanese;
  const std::size_t longest = japanese ? kLongestJapanesePart : kLongestPart;
  // "a" to "z", or "あ" to "ん".
  const wchar_t first = japanese ? L'\u3042' : L'a';
  const wchar_t last = japanese ? L'\u3093' : L'z';
  wchar_t letter = first;
  while (path.size() < wanted) {
    std::size_t part = wanted - path.size() - 1;
    // Never leave a remainder too short for a part of its own (a name and its backslash).
    if (part > longest) part = part - longest < 2 ? longest - 2 : longest;
    path += std::wstring(part, letter) + L"\\";
    letter = letter == last ? first : static_cast<wchar_t>(letter + 1);
    if (!CreateDirectoryW(LongFormOf(path).c_str(), nullptr)) return;
    if (first_.empty()) first_ = path;
  }
  path_ = path;
  ready_ = path_.size() == wanted;
}

LongProgramFolder::~LongProgramFolder() {
  if (std::getenv("TAVRIN_KEEP_TEMP") || first_.empty()) return;
  // First, while the base's own clean-up, which goes through the ANSI calls, cannot reach it.
  DeleteTreeWide(LongFormOf(first_));
}

bool LongProgramFolder::MakeFoldersFor(const std::wstring& name) const {
  for (std::wstring::size_type slash = name.find(L'\\'); slash != std::wstring::npos;
       slash = name.find(L'\\', slash + 1)) {
    if (!CreateDirectoryW(LongForm(name.substr(0, slash)).c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
  }
  return true;
}

bool LongProgramFolder::CopyIn(const std::string& source, const std::wstring& name) const {
  return MakeFoldersFor(name) &&
         CopyFileW(Wide(source).c_str(), LongForm(name).c_str(), FALSE) != FALSE;
}

bool LongProgramFolder::CopyDeliverable(const std::wstring& name) const {
  std::string narrow;
  for (wchar_t c : name) narrow += static_cast<char>(c);
  return CopyIn(BinDir() + narrow, name);
}

bool LongProgramFolder::Write(const std::wstring& name, const std::string& bytes) const {
  return MakeFoldersFor(name) && WriteFileBytes(LongForm(name), bytes);
}

std::string LongProgramFolder::Read(const std::wstring& name) const {
  std::string bytes;
  return ReadFileWide(LongForm(name), &bytes) ? bytes : std::string();
}

bool LongProgramFolder::Exists(const std::wstring& name) const {
  return GetFileAttributesW(LongForm(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::map<std::wstring, std::string> LongProgramFolder::Contents() const {
  return FolderContents(LongForm());
}

bool LongProgramFolder::Start(const std::wstring& name, Process* process) const {
  if (process->Start(Path(name), std::wstring(), Wide(base_.Path()))) return true;
  if (Path(name).size() < MAX_PATH) return false;
  const std::wstring::size_type slash = name.rfind(L'\\');
  const std::wstring file = slash == std::wstring::npos ? name : name.substr(slash + 1);
  const std::string folder =
      UnixPathOf(Path(name.substr(0, slash == std::wstring::npos ? 0 : slash)));
  char loader[MAX_PATH] = "";
  const DWORD length = GetEnvironmentVariableA("WINELOADER", loader, MAX_PATH);
  if (folder.empty() || length == 0 || length >= MAX_PATH) return false;
  const std::set<DWORD> before = ProcessesOf(file);
  std::string narrow;
  for (wchar_t c : file) narrow += static_cast<char>(c);
  if (!RunHost("cd " + ShellWord(folder) + " && (" + ShellWord(loader) + " ./" + ShellWord(narrow) +
               " </dev/null >/dev/null 2>&1 &)"))
    return false;
  DWORD started = 0;
  WaitUntil(
      [&] {
        for (DWORD id : ProcessesOf(file)) {
          if (before.count(id) == 0) started = id;
        }
        return started != 0;
      },
      15000);
  return started != 0 && process->Attach(started);
}

}  // namespace harness
