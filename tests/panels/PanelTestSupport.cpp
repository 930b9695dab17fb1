// Helpers of the panel tests: sample tree, settings file, launcher runs, real pointer input.
#include "PanelTestSupport.h"

#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"

namespace paneltest {

namespace {

constexpr UINT kIdmExit = 5145;

// The caller owns the new node until it hands it to PushCNode; in SampleTree each one is pushed at
// once.
cmdlib::CCmdElem* Command(const char* name, const std::string& value, const char* option) {
  return new cmdlib::CCmdElem(name, value.c_str(), option, "", "Normal", "0", "");
}

// The position is passed as text and stays empty unless given; in the sample tree just the
// standalone panel has one.
cmdlib::CCmdDir* Panel(const char* name, const char* direction, const char* posX = "",
                       const char* posY = "", const char* hideLink = "Linkage") {
  return new cmdlib::CCmdDir(name, direction, "0", "", posX, posY, hideLink);
}

}  // namespace

std::string SampleTree(const std::string& recorder, const char* rootDirection,
                       const char* firstOption) {
  // Only the root is held by a smart pointer; the other nodes are raw pointers reached through the
  // parent they are pushed into. The order of the pushes fixes the button indexes the tests use,
  // such as 1 for the first sub-panel, and their number must agree with the k...Children constants
  // in the header.
  std::unique_ptr<cmdlib::CCmdDir> root(Panel("Dir1", rootDirection));
  root->PushCNode(Command("記録", recorder, firstOption));

  cmdlib::CCmdDir* down = Panel("サブ下", "Down");
  down->PushCNode(Command("メモ一", recorder, "sub-1"));
  down->PushCNode(Command("メモ二", recorder, "sub-2"));
  down->PushCNode(Command("表示", recorder, "sub-3"));
  cmdlib::CCmdDir* grand = Panel("孫右", "Right");
  grand->PushCNode(Command("孫一", recorder, "grandchild-1"));
  grand->PushCNode(Command("孫二", recorder, "grandchild-2"));
  down->PushCNode(grand);
  root->PushCNode(down);

  // The same place as kStandaloneX and kStandaloneY, written as text; change both together.
  cmdlib::CCmdDir* standalone = Panel("独立", "Down", "600", "120", "Standalone");
  standalone->PushCNode(Command("独立一", recorder, "standalone-1"));
  standalone->PushCNode(Command("独立二", recorder, "standalone-2"));
  root->PushCNode(standalone);

  cmdlib::CCmdDir* row = Panel("横並び", "Right");
  row->PushCNode(Command("横1", recorder, "row-1"));
  row->PushCNode(Command("横2", recorder, "row-2"));
  row->PushCNode(Command("横3", recorder, "row-3"));
  row->PushCNode(Command("横4", recorder, "row-4"));
  root->PushCNode(row);

  root->PushCNode(Command("予備", "C:\\no such folder\\none.exe", ""));

  CArchive archive;
  return archive.FormatTree(root.get());
}

// The options are copied as given, each closed with CR LF. For (100, 100) and one option
// "IDS_STASKTRY=0" the text is "[WINDOW]", "PosX=100", "PosY=100", "[OPTION]", "IDS_STASKTRY=0",
// one per line; with no options it ends after the section name.
std::string SettingsFile(int x, int y, const std::vector<std::string>& options) {
  std::string text = "[WINDOW]\r\nPosX=" + std::to_string(x) + "\r\nPosY=" + std::to_string(y) +
                     "\r\n[OPTION]\r\n";
  for (const std::string& line : options) text += line + "\r\n";
  return text;
}

// Nothing is merged: a key that is also in `more` stands in the file twice, the caller's line
// last.
std::vector<std::string> QuietOptions(const std::vector<std::string>& more) {
  std::vector<std::string> options = {"IDS_SBUTTONDISP=0", "IDS_SPOINTOPEN=0", "IDS_STASKTRY=0"};
  options.insert(options.end(), more.begin(), more.end());
  return options;
}

std::vector<std::string> PlainOptions(const std::vector<std::string>& more) {
  std::vector<std::string> options = QuietOptions({"IDS_SREVBUTTON=0", "IDS_SPANELANIM=0"});
  options.insert(options.end(), more.begin(), more.end());
  return options;
}

bool WriteInLauncherFolder(const harness::ProgramFolder& folder,
                           const std::vector<std::string>& options, const char* rootDirection,
                           const char* firstOption) {
  // The chain stops at the first step that fails and leaves what was already copied. Tavrin.exe is
  // not copied, unlike in LauncherRun::Start, because here the test program itself plays the
  // launcher. The child tests compare window rectangles with the position (300, 200).
  return folder.CopyDeliverable("PelldeckH.dll") &&
         folder.CopyTestProgram("panels_recorder.exe", "recorder.exe") &&
         folder.Write("Pelldeck.dat",
                      SampleTree(folder.File("recorder.exe"), rootDirection, firstOption)) &&
         folder.Write("Tavrin.INI", SettingsFile(300, 200, options));
}

LauncherRun::LauncherRun() = default;

// Exit is not called here, so a test that wants an orderly end must call it itself. A failed Start
// may also leave the process running, and this ends it before the members are destroyed.
LauncherRun::~LauncherRun() {
  if (m_process.Running()) m_process.Kill();
}

bool LauncherRun::Start(const std::string& dataFile, const std::string& settings, std::string* why,
                        const std::function<bool(DWORD processId)>& atStartUp) {
  // Lets each step below give its message and return false in one statement; `why` may be null.
  auto fail = [why](const char* text) {
    if (why) *why = text;
    return false;
  };
  if (!m_folder.CopyDeliverable("Tavrin.exe")) return fail("Tavrin.exe not copied");
  if (!m_folder.CopyDeliverable("PelldeckH.dll")) return fail("PelldeckH.dll not copied");
  if (!m_folder.CopyTestProgram("panels_recorder.exe", "recorder.exe"))
    return fail("recorder.exe not copied");
  if (!m_folder.Write("Pelldeck.dat", dataFile)) return fail("data file not written");
  if (!m_folder.Write("Tavrin.INI", settings)) return fail("settings file not written");
  if (!m_process.Start(m_folder.File("Tavrin.exe"))) return fail("Tavrin.exe did not start");
  if (atStartUp && !atStartUp(m_process.Id())) return fail("start-up went otherwise");
  m_top = harness::WaitForWindow("Tavrin", m_process.Id(), 20000);
  if (!m_top) return fail("no top window");
  const bool rootShown = harness::WaitUntil(
      [this] {
        // The panel that meets the condition is stored from inside it, so m_root is the very
        // window that ended the wait. The list is taken anew on each try, since panels may appear
        // at any moment.
        for (HWND panel : PanelsOwnedBy(m_top)) {
          if (IsWindowVisible(panel)) {
            m_root = panel;
            return true;
          }
        }
        return false;
      },
      20000);
  if (!rootShown) return fail("no visible root panel");
  return true;
}

bool LauncherRun::StartSample(const std::vector<std::string>& options, std::string* why,
                              const char* rootDirection) {
  // The recorder's path goes into the data file before the recorder is there; Start copies it
  // before it starts the launcher.
  return Start(SampleTree(RecorderPath(), rootDirection), SettingsFile(kRootX, kRootY, options),
               why);
}

bool LauncherRun::Exit() {
  // A launcher that has already ended by itself counts as a failure, whatever its exit code.
  if (!m_top || !m_process.Running()) return false;
  // Posted, not sent, so this call returns at once and the time limit of WaitExit covers the whole
  // shutdown.
  PostMessageA(m_top, WM_COMMAND, kIdmExit, 0);
  DWORD code = 0xDEAD;
  return m_process.WaitExit(15000, &code) && code == 0;
}

std::vector<HWND> LauncherRun::Panels() const {
  return harness::FindWindows("TavrinPanel", m_process.Id());
}

// Only direct owners count: a panel owned by another panel is not listed under the top window.
std::vector<HWND> LauncherRun::PanelsOwnedBy(HWND owner) const {
  std::vector<HWND> owned;
  for (HWND panel : Panels()) {
    if (GetWindow(panel, GW_OWNER) == owner) owned.push_back(panel);
  }
  return owned;
}

// All four edges must match exactly. The answer of WaitUntil is not needed, as `found` stays null
// when the time runs out.
HWND LauncherRun::WaitForPanelAt(HWND owner, const RECT& rect, DWORD timeoutMs) const {
  HWND found = nullptr;
  harness::WaitUntil(
      [&] {
        for (HWND panel : PanelsOwnedBy(owner)) {
          if (IsWindowVisible(panel) && IsWindowEnabled(panel) &&
              SameRect(WindowRect(panel), rect)) {
            found = panel;
            return true;
          }
        }
        return false;
      },
      timeoutMs);
  return found;
}

// Lines that do not begin with "arg=" are skipped, and a last line without its newline still
// counts. "arg=sub-1", newline, "arg=" gives "sub-1" and an empty string.
std::vector<std::string> LauncherRun::RecordedArgs() const {
  std::vector<std::string> args;
  const std::string text = m_folder.Read("record.txt");
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.compare(0, 4, "arg=") == 0) args.push_back(line.substr(4));
    start = end + 1;
  }
  return args;
}

// Reads the whole record again on each try and compares complete arguments. An argument recorded
// before the call satisfies it too, so a repeated click with the same option can't be told apart
// this way.
bool LauncherRun::WaitForRecordedArg(const std::string& arg, DWORD timeoutMs) const {
  return harness::WaitUntil(
      [&] {
        for (const std::string& recorded : RecordedArgs()) {
          if (recorded == arg) return true;
        }
        return false;
      },
      timeoutMs);
}

RECT WindowRect(HWND window) {
  RECT rect = {0, 0, 0, 0};
  GetWindowRect(window, &rect);
  return rect;
}

std::string RectText(const RECT& rect) {
  // Ample room: four 32-bit numbers of at most 11 characters, 8 of punctuation and the end make
  // 53.
  char text[96];
  std::snprintf(text, sizeof text, "(%ld, %ld, %ld, %ld)", static_cast<long>(rect.left),
                static_cast<long>(rect.top), static_cast<long>(rect.right),
                static_cast<long>(rect.bottom));
  return text;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Right and bottom lie just outside, as in GetWindowRect: (300, 200, 38, 200) gives (300, 200,
// 338, 400).
RECT MakeRect(int left, int top, int width, int height) {
  return RECT{left, top, left + width, top + height};
}

bool ClickAt(int x, int y) {
  if (!harness::MovePointer(x, y)) return false;
  // The press goes to the X window under the pointer: a panel shown a moment ago must be there.
  // The pointer's arrival itself reaches the panel before the press (one X event queue, in order).
  if (!harness::WaitForPointerWindow()) return false;
  return harness::ClickPointer(1);
}

bool DragPointer(int fromX, int fromY, int toX, int toY) {
  if (!harness::MovePointer(fromX, fromY)) return false;
  if (!harness::WaitForPointerWindow()) return false;
  char command[256];
  // One xdotool run holds the button from press to release. From (100, 100) to (300, 200) the
  // pointer passes (200, 150) and (301, 201) before it lands on (300, 200); the extra pixel makes
  // the last step a real move even when both points are equal.
  std::snprintf(command, sizeof command,
                "/usr/bin/xdotool mousedown 1 sleep 0.3 mousemove %d %d sleep 0.3 mousemove %d %d "
                "sleep 0.3 mousemove %d %d sleep 0.3 mouseup 1",
                (fromX + toX) / 2, (fromY + toY) / 2, toX + 1, toY + 1, toX, toY);
  return harness::RunHost(command);
}

HDROP MakeDrop(const std::vector<std::string>& paths) {
  std::string list;
  // Adding '\0' as a character keeps it in the string. "C:\a" and "C:\b" give 5 bytes each, and
  // the closing null makes 11.
  for (const std::string& path : paths) list += path + '\0';
  list += '\0';
  // Zeroed memory leaves fWide at 0, which marks the paths as one-byte text, and the drop point at
  // (0, 0).
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size());
  auto* header = static_cast<DROPFILES*>(memory ? GlobalLock(memory) : nullptr);
  if (!header) {
    if (memory) GlobalFree(memory);
    return nullptr;
  }
  // The offset from the start of the block to the first path, so it must match where the list is
  // copied.
  header->pFiles = sizeof(DROPFILES);
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), list.data(), list.size());
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

}  // namespace paneltest
