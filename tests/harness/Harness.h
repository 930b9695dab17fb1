// End-to-end helpers for tests that run the real deliverables under Wine: a throw-away
// program folder, child processes, windows found by class, screenshots and real X input.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "PngWriter.h"

namespace harness {

// Z:\...\bin: where the build puts the deliverables (Tavrin.exe, PelldeckH.dll, Plugin\...).
std::string BinDir();
// Where the test programs and their helper programs (recorder.exe, ...) are built.
std::string TestBinDir();
// Where screenshots and other artefacts a person may want to look at are kept.
std::string ArtifactDir();

// Polls `done` (pumping this thread's messages) until it answers true or the time is up.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs);
// Serves this thread's messages for a while (for windows the test itself owns).
void PumpMessages(DWORD ms);

// The text of a control, also of another process's (GetWindowText reads only a caption there);
// "" when it does not answer within five seconds.
std::string ControlText(HWND control);

// The UTF-16 form of an ANSI (code page) text.
std::wstring Wide(const std::string& text);

std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// The same for a name the ANSI calls may not reach.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
bool FileExists(const std::string& path);
// Writes a shortcut at `link` to `target` (full names, which the code page need not hold). The
// system need not find the target. COM must be initialised on the calling thread.
bool MakeShortcut(const std::wstring& link, const std::wstring& target);

// A fresh, empty program folder under %TEMP%, deleted with its contents at destruction
// (kept when the environment variable TAVRIN_KEEP_TEMP is set, to look at after a failure).
class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  // The folder, ending in a backslash.
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }

  // Copies a deliverable from BinDir() (a program, the hook library, "Plugin\\x.tvx").
  bool CopyDeliverable(const std::string& name) const;
  // Copies a helper program from TestBinDir() into the folder, possibly under another name
  // (recorder.exe standing in for Seting.exe, say).
  bool CopyTestProgram(const std::string& name, const std::string& as = std::string()) const;
  bool CopyFileIn(const std::string& source, const std::string& name) const;
  bool MakeFolder(const std::string& name) const;
  bool Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
};

// A child process. The destructor ends it if it is still running, so a failed test leaves
// nothing behind to disturb the next one.
class Process {
 public:
  Process() = default;
  ~Process();
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Starts `exe` with `args` in `workDir` (the program's folder when empty).
  bool Start(const std::string& exe, const std::string& args = std::string(),
             const std::string& workDir = std::string());
  // The same for a program whose full name the ANSI calls cannot take.
  bool Start(const std::wstring& exe, const std::wstring& args = std::wstring(),
             const std::wstring& workDir = std::wstring());
  // Takes over a process started some other way, by its id.
  bool Attach(DWORD processId);
  bool Running() const;
  // True when the process ended within the time; its exit code goes to *exitCode.
  bool WaitExit(DWORD timeoutMs, DWORD* exitCode = nullptr);
  void Kill();
  DWORD Id() const { return id_; }
  HANDLE Handle() const { return process_; }

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// Top-level windows of a class (and process, when processId is not 0), in Z order.
std::vector<HWND> FindWindows(const char* className, DWORD processId = 0);
// Waits for a top-level window of the class (and title, when not null) of that process.
HWND WaitForWindow(const char* className, DWORD processId, DWORD timeoutMs,
                   const char* title = nullptr);
// Waits until no top-level window of the class of that process is left.
bool WaitForNoWindow(const char* className, DWORD processId, DWORD timeoutMs);
std::string WindowText(HWND window);
std::string ClassName(HWND window);

// The whole screen (window null) or a window's rectangle, as a 24-bit PNG. A name without a
// folder goes to ArtifactDir().
bool SaveScreenshot(const std::string& pngName, HWND window = nullptr);
// A screen pixel, read back from the display.
COLORREF ScreenPixel(int x, int y);

// Runs a command line of the host system through /bin/sh (no double quotes in it), waits for
// it and answers whether it succeeded, with its output. Used for xdotool, which gives real
// input on the X display.
bool RunHost(const std::string& commandLine, std::string* output = nullptr,
             DWORD timeoutMs = 10000);
// The Unix name (UTF-8) of a Windows path (Wine's wine_get_unix_file_name), or "" outside Wine.
std::string UnixPathOf(const std::string& path);
std::string UnixPathOf(const std::wstring& path);
// `bytes` (a Unix name, say) as one word of a RunHost command line. The line reaches the shell
// through the ANSI code page, which cannot carry every byte of a UTF-8 name, so bytes beyond
// ASCII are spelled out for printf.
std::string ShellWord(const std::string& bytes);
// Whether the ANSI file calls can take the full name `path`: every character in the code page
// (with no best fit, which would name another file) and shorter than MAX_PATH.
bool AnsiCallsCanTake(const std::wstring& path);
// Whether the system gives the final name (GetFinalPathNameByHandleW) of the file with the full
// name `path`. Wine's answer has room for little more than MAX_PATH characters.
bool SystemGivesFinalName(const std::wstring& path);
// Real pointer input through xdotool on the X display.
bool MovePointer(int x, int y);
bool ClickPointer(int button = 1);
// Waits until the X server has, under the pointer, the window Wine shows there. A window Wine has
// just shown or raised reaches the X display a moment later, and until then a press goes to the
// X window below it (whose Wine window then gets the press). True when they agree, or when there
// is no Wine window with an X window of its own at the pointer's place; false after the time.
bool WaitForPointerWindow(DWORD timeoutMs = 5000);
bool PressKey(const std::string& keyName);

}  // namespace harness
