// Helpers of the panel tests: the data file of several levels they all use, settings files, and
// the launcher started in a throw-away program folder with its panels found by place.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

#include "Harness.h"

namespace paneltest {

// The tree every panel test uses, written as the data-file writer writes it. Commands run the
// recording program `recorder` (a full path) with an option naming the button.
//
//   root (direction `rootDirection`)
//     0 "記録"       command: recorder "root-click"
//     1 "サブ下"     linked panel, Down
//         0 "メモ一"  command: recorder "sub-1"
//         1 "メモ二"  command: recorder "sub-2"
//         2 "表示"    command: recorder "sub-3"
//         3 "孫右"    linked panel, Right
//             0 "孫一" command: recorder "grandchild-1"
//             1 "孫二" command: recorder "grandchild-2"
//     2 "独立"       standalone panel, Down, stored at (600, 120)
//         0 "独立一"  command: recorder "standalone-1"
//         1 "独立二"  command: recorder "standalone-2"
//     3 "横並び"     linked panel, Right
//         0..3 "横N"  commands: recorder "row-N"
//     4 "予備"       command whose file does not exist (the program's own command icon)
// `firstOption` replaces the first command's option ("%InputBox%" asks for the text first).
std::string SampleTree(const std::string& recorder, const char* rootDirection = "Auto",
                       const char* firstOption = "root-click");
constexpr int kRootChildren = 5;
constexpr int kSubDownChildren = 4;
constexpr int kGrandChildren = 2;
constexpr int kStandaloneChildren = 2;
constexpr int kRowChildren = 4;
constexpr int kStandaloneX = 600;
constexpr int kStandaloneY = 120;

// A settings file: the root panel at (x, y) and the given "IDS_...=value" lines of section OPTION.
std::string SettingsFile(int x, int y, const std::vector<std::string>& options);

// Settings that keep the tool tip and pointing-to-open out of the way of clicks, and the tray out
// of the way of the test; `more` follows them.
std::vector<std::string> QuietOptions(const std::vector<std::string>& more = {});
// QuietOptions with no highlight and no opening animation either: clicks and pixels stay plain.
std::vector<std::string> PlainOptions(const std::vector<std::string>& more = {});

// The default layout, where the end-to-end tests put the root panel: button and sub-panel size 34
// (squares of 38), no margins, a caption strip of 10, the root panel's window at (100, 100).
constexpr int kCell = 38;
constexpr int kCaption = 10;
constexpr int kRootX = 100;
constexpr int kRootY = 100;

// Fills the program folder of a launcher started inside a test program: the hook library, the
// recorder, the sample tree (see SampleTree) and a settings file with the root panel at (300, 200).
bool WriteInLauncherFolder(const harness::ProgramFolder& folder,
                           const std::vector<std::string>& options,
                           const char* rootDirection = "Auto",
                           const char* firstOption = "root-click");

// The launcher in a program folder of its own, with the hook library, the recorder and a data
// file; ended through its exit command (or killed) at the end.
class LauncherRun {
 public:
  LauncherRun();
  ~LauncherRun();

  harness::ProgramFolder& Folder() { return m_folder; }
  std::string RecorderPath() const { return m_folder.File("recorder.exe"); }

  // Writes the data file and the settings file, starts Tavrin.exe and waits for the top window
  // and the visible root panel. False (with a message in *why) when any step failed. When given,
  // `atStartUp` is called with the process id once the program runs and before the top window is
  // waited for (to answer a box start-up shows); it answers whether that went well.
  bool Start(const std::string& dataFile, const std::string& settings, std::string* why,
             const std::function<bool(DWORD processId)>& atStartUp = nullptr);
  // Start with the sample tree (see SampleTree) and the root panel at (kRootX, kRootY).
  bool StartSample(const std::vector<std::string>& options, std::string* why,
                   const char* rootDirection = "Auto");
  // The exit command through the top window; true when the process ended with code 0.
  bool Exit();

  HWND Top() const { return m_top; }
  HWND Root() const { return m_root; }
  DWORD ProcessId() const { return m_process.Id(); }
  harness::Process& ProcessHandle() { return m_process; }

  // Every panel window of the launcher, visible or not.
  std::vector<HWND> Panels() const;
  // The panel windows owned by `owner`.
  std::vector<HWND> PanelsOwnedBy(HWND owner) const;
  // Waits until a visible, enabled panel owned by `owner` is at `rect`; null after the time.
  HWND WaitForPanelAt(HWND owner, const RECT& rect, DWORD timeoutMs = 5000) const;
  // The lines "arg=..." the recorder wrote so far, in order.
  std::vector<std::string> RecordedArgs() const;
  // Waits until the recorder has recorded `arg`.
  bool WaitForRecordedArg(const std::string& arg, DWORD timeoutMs = 10000) const;

 private:
  harness::ProgramFolder m_folder;
  harness::Process m_process;
  HWND m_top = nullptr;
  HWND m_root = nullptr;
};

RECT WindowRect(HWND window);
std::string RectText(const RECT& rect);
bool SameRect(const RECT& a, const RECT& b);
RECT MakeRect(int left, int top, int width, int height);

// A real click of the left button at screen point (x, y): the pointer is moved there first.
bool ClickAt(int x, int y);
// A real drag with the left button from one screen point to another, in steps.
bool DragPointer(int fromX, int fromY, int toX, int toY);

// A drop handle of this process as the shell makes it: the header, then the one-byte paths, each
// with its end, then an empty one. Whoever receives it in WM_DROPFILES frees it (DragFinish).
HDROP MakeDrop(const std::vector<std::string>& paths);

}  // namespace paneltest
