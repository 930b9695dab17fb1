// End-to-end helpers for tests that run the real deliverables under Wine.
#include "Harness.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace harness {

// Only Wine's kernel32 exports this function, so it is looked up at run time; where it is missing,
// or has no name for the path, the result is "".
std::string UnixPathOf(const std::wstring& path) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName) return "";
  char* name = unixName(path.c_str());
  std::string result = name ? name : "";
  // Wine allocates the name on the process heap and leaves freeing it to the caller.
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

std::string UnixPathOf(const std::string& path) {
  wchar_t wide[MAX_PATH];
  // The buffer must hold the final null too, so a path of MAX_PATH characters or more fails and
  // gives "".
  if (!MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH)) return "";
  return UnixPathOf(std::wstring(wide));
}

// Builds one shell word out of three kinds of piece: ASCII runs in single quotes, a quote mark as
// \' outside them, and bytes from 0x80 up as a printf substitution. "it's" becomes 'it'\''s', and
// byte 0xFC becomes $(printf '\374'). The result is pure ASCII, so no code page conversion on the
// way to the shell can change it.
std::string ShellWord(const std::string& bytes) {
  std::string word;
  bool quoted = false;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = byte < 0x80 && c != '\'';
    // A quote is written only where the text changes between the plain kind and the others, which
    // opens or closes the quoted run.
    if (plain != quoted) word += '\'';
    quoted = plain;
    if (plain) {
      word += c;
    } else if (c == '\'') {
      word += "\\'";
    } else {
      char octal[32];
      std::snprintf(octal, sizeof octal, "$(printf '\\%03o')", byte);
      word += octal;
    }
  }
  if (quoted) word += '\'';
  // Without the pair of quotes an empty argument would vanish from the command line.
  return word.empty() ? "''" : word;
}

// Only measures the conversion. With best fit turned off, a character the code page lacks sets
// `lossy`, even one with a look-alike such as "ü" under code page 932. The length must stay below
// MAX_PATH to leave room for the final null.
bool AnsiCallsCanTake(const std::wstring& path) {
  BOOL lossy = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), -1, nullptr, 0,
                                         nullptr, &lossy);
  return length > 0 && !lossy && path.size() < MAX_PATH;
}

bool SystemGivesFinalName(const std::wstring& path) {
  using FinalPathNameByHandle = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD, DWORD);
  // Looked up at run time, so a system without the function gives false instead of keeping the
  // program from loading.
  const auto finalPathName = reinterpret_cast<FinalPathNameByHandle>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetFinalPathNameByHandleW")));
  if (!finalPathName) return false;
  // The "\\?\" prefix lifts the MAX_PATH limit but switches off path parsing, so `path` must be a
  // full one with backslashes. Access 0 is enough to ask for a name, and full sharing keeps the
  // open from clashing with other users of the file.
  HANDLE file = CreateFileW((L"\\\\?\\" + path).c_str(), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::wstring name(32768, L'\0');
  const DWORD length = finalPathName(file, &name[0], static_cast<DWORD>(name.size()), 0);
  CloseHandle(file);
  // A result as large as the buffer or larger is the size needed, not a name that was written.
  return length > 0 && length < name.size();
}

namespace {

// `folder` must end in a backslash. Results for single entries are not collected: whatever stays
// behind makes the final RemoveDirectoryA fail, and that is what the caller gets.
bool DeleteTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = folder + name;
      // This case has to come before the plain folder one: a link to a folder carries the
      // directory attribute too, and the recursion would empty its target.
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
          (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        // A link: remove the link, never what it points to. Wine shows a Unix symlink to a
        // folder this way and cannot remove it itself, so the host does.
        if (!RemoveDirectoryA(path.c_str())) {
          std::string unixPath = UnixPathOf(path);
          if (!unixPath.empty()) RunHost("rm -f '" + unixPath + "'");
        }
      } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        DeleteTree(path + "\\");
      } else {
        // A read-only file would otherwise refuse deletion.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  return RemoveDirectoryA(folder.c_str()) != FALSE;
}

// The filter and the result list that travel through EnumWindows in its one parameter. A null name
// or title, or a process id of 0, lets every window pass that test. The list belongs to the caller
// and must outlive the enumeration.
struct WindowQuery {
  const char* className;
  const char* title;
  DWORD processId;
  std::vector<HWND>* found;
};

// Returns TRUE on a mismatch as well, because FALSE would end the enumeration before the remaining
// windows were seen. The strings are compared by content, with case.
BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
  auto* query = reinterpret_cast<WindowQuery*>(param);
  if (query->processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != query->processId) return TRUE;
  }
  if (query->className && ClassName(window) != query->className) return TRUE;
  if (query->title && WindowText(window) != query->title) return TRUE;
  query->found->push_back(window);
  return TRUE;
}

}  // namespace

std::string BinDir() {
  return std::string(TAVRIN_BIN_DIR) + "\\";
}
std::string TestBinDir() {
  return std::string(TAVRIN_TEST_BIN_DIR) + "\\";
}

// The folder is made on each call; when it already exists the call fails and nothing changes. Only
// the last level is made, so the folder above it must exist.
std::string ArtifactDir() {
  std::string dir = std::string(TAVRIN_TEST_BIN_DIR) + "\\..\\..\\artifacts\\";
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

// The body runs at least once, so 0 ms still handles the messages that are waiting. The unsigned
// subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x00000010 it gives 32.
void PumpMessages(DWORD ms) {
  DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  } while (GetTickCount() - start < ms);
}

// The condition is tested before the clock, so a timeout of 0 still checks once and a success
// during the last pump is not lost. Messages are handled between tests, which means window
// procedures of the calling thread can run in here.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    PumpMessages(20);
  }
}

// Sends the messages itself because GetWindowText does not fetch the text of a control in another
// process. The timeouts keep a hung program from blocking the test; a failure gives "", the same
// as an empty control.
std::string ControlText(HWND control) {
  DWORD_PTR length = 0;
  if (!control ||
      !SendMessageTimeoutA(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) {
    return std::string();
  }
  // The size passed with WM_GETTEXT counts the final null, hence one character more than the
  // length.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                           SMTO_ABORTIFHUNG, 5000, &got)) {
    return std::string();
  }
  // The text may change between the two messages, and the first length may be larger than the real
  // one, so the smaller count decides.
  text.resize(std::min<std::size_t>(static_cast<std::size_t>(got), length));
  return text;
}

// Converts by the ANSI code page, in two passes: the first finds the length with its null, the
// second fills the string, and the null is then cut off.
std::wstring Wide(const std::string& text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
  wide.resize(static_cast<std::size_t>(length) - 1);
  return wide;
}

// A missing file gives the same empty string as an empty one; FileExists tells them apart.
std::string ReadFileBytes(const std::string& path) {
  std::string bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return bytes;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered bytes may reach the disk only at the close, so its result counts too. The close
  // stands first in the condition so that it happens even after a short write.
  return std::fclose(file) == 0 && ok;
}

// The same for names the ANSI code page cannot hold.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

bool FileExists(const std::string& path) {
  // A folder counts as existing too.
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The calling thread must have initialised COM, or creating the shell link fails and the result is
// false.
bool MakeShortcut(const std::wstring& link, const std::wstring& target) {
  IShellLinkW* shellLink = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&shellLink)))) {
    return false;
  }
  IPersistFile* file = nullptr;
  // The chain stops at the first failure, so `file` is still null if SetPath fails; that is why
  // its release is guarded below.
  const bool saved =
      SUCCEEDED(shellLink->SetPath(target.c_str())) &&
      SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Save(link.c_str(), TRUE));
  if (file) file->Release();
  shellLink->Release();
  return saved;
}

ProgramFolder::ProgramFolder() {
  char temp[MAX_PATH];
  DWORD length = GetTempPathA(MAX_PATH, temp);
  // GetTempPathA returns a path ending in a backslash, so the name can follow directly. A result
  // of MAX_PATH or more means it did not fit.
  std::string base = (length > 0 && length < MAX_PATH) ? temp : "C:\\";
  static int counter = 0;
  for (;;) {
    char name[64];
    // The process id separates test programs running at once, the counter separates folders within
    // one program.
    std::snprintf(name, sizeof name, "tavrin-%lu-%d", GetCurrentProcessId(), ++counter);
    path_ = base + name;
    if (CreateDirectoryA(path_.c_str(), nullptr)) break;
    // A name that is taken, perhaps by a folder an earlier run kept, leads to the next number. Any
    // other error would come back on each try and loop for ever.
    if (GetLastError() != ERROR_ALREADY_EXISTS) std::abort();
  }
  path_ += "\\";
}

ProgramFolder::~ProgramFolder() {
  if (std::getenv("TAVRIN_KEEP_TEMP")) return;
  DeleteTree(path_);
}

bool ProgramFolder::CopyDeliverable(const std::string& name) const {
  std::string::size_type slash = name.rfind('\\');
  // Makes one level only: for "a\b.dll" that is "a", while "a\b\c.dll" needs "a" to exist already.
  // The result can be ignored because the copy fails without the folder.
  if (slash != std::string::npos) MakeFolder(name.substr(0, slash));
  return CopyFileA((BinDir() + name).c_str(), File(name).c_str(), FALSE) != FALSE;
}

bool ProgramFolder::CopyTestProgram(const std::string& name, const std::string& as) const {
  // Without a new name the program keeps its own.
  return CopyFileIn(TestBinDir() + name, as.empty() ? name : as);
}

bool ProgramFolder::CopyFileIn(const std::string& source, const std::string& name) const {
  return CopyFileA(source.c_str(), File(name).c_str(), FALSE) != FALSE;
}

bool ProgramFolder::MakeFolder(const std::string& name) const {
  // A folder that is already there is a success, so callers may ask for the same one repeatedly.
  return CreateDirectoryA(File(name).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool ProgramFolder::Write(const std::string& name, const std::string& bytes) const {
  return WriteFileBytes(File(name), bytes);
}

std::string ProgramFolder::Read(const std::string& name) const {
  return ReadFileBytes(File(name));
}

bool ProgramFolder::Exists(const std::string& name) const {
  return FileExists(File(name));
}

// Ends the process if it still runs, so a test that leaves early leaves no program behind.
Process::~Process() {
  Kill();
}

// The source gives up its handle; otherwise its destructor would kill the process that was just
// handed over.
Process::Process(Process&& other) noexcept : process_(other.process_), id_(other.id_) {
  other.process_ = nullptr;
  other.id_ = 0;
}

Process& Process::operator=(Process&& other) noexcept {
  // Without this test a self-assignment would kill the very process it should keep.
  if (this != &other) {
    Kill();
    process_ = other.process_;
    id_ = other.id_;
    other.process_ = nullptr;
    other.id_ = 0;
  }
  return *this;
}

bool Process::Start(const std::string& exe, const std::string& args, const std::string& workDir) {
  return Start(Wide(exe), Wide(args), Wide(workDir));
}

// An object holds one process at a time, so an earlier one is ended first. `args` goes into the
// command line as it stands; quoting inside it is up to the caller.
bool Process::Start(const std::wstring& exe, const std::wstring& args,
                    const std::wstring& workDir) {
  Kill();
  std::wstring folder = workDir;
  if (folder.empty()) {
    const std::wstring::size_type slash = exe.rfind(L'\\');
    // The backslash is kept so that a program in a drive's root gets "C:\" and not "C:", which
    // would mean the current folder of that drive.
    if (slash != std::wstring::npos) folder = exe.substr(0, slash + 1);
  }
  // The quotes keep a path with spaces together as the program's first argument.
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!args.empty()) commandLine += L" " + args;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant.
  if (!CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
    return false;
  }
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  id_ = info.dwProcessId;
  // Lets the test's own SendMessage/SetForegroundWindow work on the new process's windows.
  WaitForInputIdle(process_, 5000);
  return true;
}

// From here on the process is treated like a started one: Kill and the destructor end it. That is
// why the right to terminate is asked for along with the rights to wait and to query.
bool Process::Attach(DWORD processId) {
  Kill();
  process_ =
      OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, processId);
  id_ = process_ ? processId : 0;
  return process_ != nullptr;
}

bool Process::Running() const {
  return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

// The handle stays open after an exit or a timeout, so the call can be repeated. `exitCode` is
// written only when the process has ended.
bool Process::WaitExit(DWORD timeoutMs, DWORD* exitCode) {
  if (!process_) return false;
  DWORD start = GetTickCount();
  // Pump while waiting: the child may send messages to the test's windows.
  while (WaitForSingleObject(process_, 10) == WAIT_TIMEOUT) {
    if (GetTickCount() - start >= timeoutMs) return false;
    // One round of messages, with its short sleep.
    PumpMessages(0);
  }
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  if (exitCode) *exitCode = code;
  return true;
}

void Process::Kill() {
  if (!process_) return;
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 255);
    // TerminateProcess only starts the ending. Waiting for it lets the files the program held be
    // deleted afterwards.
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
  process_ = nullptr;
  id_ = 0;
}

// Cuts the text at 511 characters. For a control in another process use ControlText, since
// GetWindowTextA does not reach its text.
std::string WindowText(HWND window) {
  char text[512] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string ClassName(HWND window) {
  char name[256] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

// Looks at top-level windows only, hidden ones included, since nothing here tests visibility. A
// null `className` or a `processId` of 0 matches any.
std::vector<HWND> FindWindows(const char* className, DWORD processId) {
  std::vector<HWND> found;
  WindowQuery query = {className, nullptr, processId, &found};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&query));
  return found;
}

HWND WaitForWindow(const char* className, DWORD processId, DWORD timeoutMs, const char* title) {
  HWND window = nullptr;
  WaitUntil(
      [&] {
        // The list is new on each try, so a handle from an earlier look cannot linger. Of several
        // matches the first one enumerated wins.
        std::vector<HWND> found;
        WindowQuery query = {className, title, processId, &found};
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&query));
        if (found.empty()) return false;
        window = found.front();
        return true;
      },
      timeoutMs);
  return window;
}

bool WaitForNoWindow(const char* className, DWORD processId, DWORD timeoutMs) {
  return WaitUntil([&] { return FindWindows(className, processId).empty(); }, timeoutMs);
}

// Copies from the screen, not from the window, so anything lying over the window is in the picture
// too. Without a window the whole primary screen is taken.
bool SaveScreenshot(const std::string& pngName, HWND window) {
  RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (window && !GetWindowRect(window, &area)) return false;
  int width = area.right - area.left;
  int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;

  HDC screen = GetDC(nullptr);
  if (!screen) return false;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(screen);
  bool ok = false;
  if (bitmap && memory) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    ok = BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY) != FALSE;
    // The bits are read directly below, so the copy must have been carried out by then.
    GdiFlush();
    SelectObject(memory, old);
  }
  std::vector<unsigned char> pixels;
  if (ok) {
    // Rows of a 24-bit bitmap are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and
    // takes 16. The encoder gets the rows without the padding.
    size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    pixels.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
      const unsigned char* row = static_cast<const unsigned char*>(bits) + y * stride;
      std::copy(row, row + width * 3, pixels.begin() + static_cast<size_t>(y) * width * 3);
    }
  }
  if (memory) DeleteDC(memory);
  if (bitmap) DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
  if (!ok) return false;

  // A name with a backslash is taken as a path of its own; a bare name goes to the artefact
  // folder.
  std::string path = pngName.find('\\') == std::string::npos ? ArtifactDir() + pngName : pngName;
  return WriteFileBytes(path, EncodePng(width, height, pixels));
}

// Copies the one pixel into a 1 by 1 bitmap and reads it there; CLR_INVALID stays the answer if a
// step fails.
COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  COLORREF colour = CLR_INVALID;
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 1, 1);
  if (memory && bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (BitBlt(memory, 0, 0, 1, 1, screen, x, y, SRCCOPY)) colour = GetPixel(memory, 0, 0);
    // The bitmap must be out of the device context before it can be deleted.
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return colour;
}

bool RunHost(const std::string& commandLine, std::string* output, DWORD timeoutMs) {
  // Wine starts Unix programs but gives no handle to wait on or exit status, so the shell
  // leaves the output and the status in files that the test polls for through drive Z:.
  // Tests on other Wine desktops (other servers) can have the same process id: the name is
  // claimed by making its output file, and taken again with the next number when it exists.
  static int counter = 0;
  // Turns "/tmp/x" into "Z:\tmp\x", the same file as Windows calls see it.
  auto windowsPath = [](std::string path) {
    for (char& c : path)
      if (c == '/') c = '\\';
    return "Z:" + path;
  };
  std::string unixOut, unixDone, outPath, donePath;
  for (;;) {
    char stem[64];
    std::snprintf(stem, sizeof stem, "/tmp/tavrin-host-%lu-%d", GetCurrentProcessId(), ++counter);
    unixOut = std::string(stem) + ".out";
    unixDone = std::string(stem) + ".done";
    outPath = windowsPath(unixOut);
    donePath = windowsPath(unixDone);
    // CREATE_NEW tests for the file and makes it in one step, so two tests cannot both claim a
    // name.
    HANDLE claim = CreateFileA(outPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (claim != INVALID_HANDLE_VALUE) {
      // The handle shares the file with nobody, so it must be closed before the output can be read
      // by name.
      CloseHandle(claim);
      break;
    }
    // Any error other than a taken name would repeat with each number, so it ends the search.
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
      return false;
    }
  }
  // A status file left by an earlier run would be taken for the end of this one.
  DeleteFileA(donePath.c_str());

  // The status is written after the command has ended, so once it is there the output is complete.
  // `commandLine` stands inside double quotes, which it must not break: "ls /x" runs as ls /x with
  // its output redirected, then echo writes its exit status.
  std::string line =
      "/bin/sh -c \"" + commandLine + " >" + unixOut + " 2>&1; echo $? >" + unixDone + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &info)) {
    return false;
  }
  if (info.hThread) CloseHandle(info.hThread);
  if (info.hProcess) CloseHandle(info.hProcess);

  std::string status;
  bool ended = WaitUntil(
      [&] {
        status = ReadFileBytes(donePath);
        // The newline is the last thing echo writes, so a file that is still empty or half written
        // does not count as the end.
        return !status.empty() && status.back() == '\n';
      },
      timeoutMs);
  // Filled after a timeout as well, with whatever the command had written by then.
  if (output) *output = ReadFileBytes(outPath);
  DeleteFileA(outPath.c_str());
  DeleteFileA(donePath.c_str());
  // A timeout gives false whatever the status file holds.
  return ended && std::atoi(status.c_str()) == 0;
}

// True only once Wine itself reports the pointer at (x, y), so a test can go on to click there.
bool MovePointer(int x, int y) {
  char command[96];
  std::snprintf(command, sizeof command, "/usr/bin/xdotool mousemove %d %d", x, y);
  if (!RunHost(command)) return false;
  // The X server moves the pointer at once; Wine learns of it from its event queue, which on a
  // loaded machine can take seconds. On a desktop where no Wine window shows yet nothing tells
  // Wine at all: then it is told, at the place the pointer already is.
  auto seen = [&] {
    POINT at;
    return GetCursorPos(&at) && at.x == x && at.y == y;
  };
  if (WaitUntil(seen, 2000)) return true;
  SetCursorPos(x, y);
  return WaitUntil(seen, 6000);
}

// Waits until the X server and Wine agree on the window under the pointer. Until then a click
// could go to a different window from the one Wine names.
bool WaitForPointerWindow(DWORD timeoutMs) {
  // Wine keeps the X window of each of its top-level windows in this window property.
  auto xWindowAt = [](POINT at) -> unsigned long long {
    HWND window = WindowFromPoint(at);
    HWND top = window ? GetAncestor(window, GA_ROOT) : nullptr;
    return top ? reinterpret_cast<UINT_PTR>(GetPropA(top, "__wine_x11_whole_window")) : 0;
  };
  return WaitUntil(
      [&] {
        POINT at;
        if (!GetCursorPos(&at)) return false;
        const unsigned long long expected = xWindowAt(at);
        // No Wine window lies under the pointer, or it has no X window noted, so there is nothing
        // to compare and the wait is over.
        if (expected == 0) return true;
        std::string output;
        // A failed command counts as not yet, and is tried again until the timeout.
        if (!RunHost("/usr/bin/xdotool getmouselocation", &output)) return false;
        const std::size_t field = output.find("window:");
        // Skips the 7 characters of "window:" and reads the digits after it; the number ends at
        // the first character that is not a digit.
        return field != std::string::npos &&
               std::strtoull(output.c_str() + field + 7, nullptr, 10) == expected;
      },
      timeoutMs);
}

// Clicks wherever the pointer is, so MovePointer comes first, and WaitForPointerWindow if the
// window has only just appeared. Buttons are numbered as in X: 1 is the left one.
bool ClickPointer(int button) {
  char command[64];
  std::snprintf(command, sizeof command, "/usr/bin/xdotool click %d", button);
  return RunHost(command);
}

// `keyName` is a name xdotool knows, such as "Return" or "ctrl+a". The key goes to whichever
// window has the keyboard focus.
bool PressKey(const std::string& keyName) {
  return RunHost("/usr/bin/xdotool key " + keyName);
}

}  // namespace harness
