// Helpers shared by the launcher's tests (see the header).
#include "LauncherTestSupport.h"

#include <shellapi.h>

#include <cstring>
#include <vector>

#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "Harness.h"

namespace launchertest {

HWND WaitForBox(DWORD processId, const char* title, DWORD timeoutMs) {
  return harness::WaitForWindow("#32770", processId, timeoutMs, title);
}

namespace {

// Runs inside BoxText's EnumChildWindows call; lParam carries the address of the string it appends
// to.
BOOL CALLBACK CollectStatic(HWND child, LPARAM lParam) {
  if (harness::ClassName(child) == "Static") {
    char text[1024] = "";
    DWORD_PTR length = 0;
    // The box belongs to another process, where GetWindowText would not fetch a control's text, so
    // WM_GETTEXT is sent. The two-second limit keeps a hung launcher from blocking the test.
    SendMessageTimeoutA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, &length);
    std::string* out = reinterpret_cast<std::string*>(lParam);
    // A control without text, or one that did not answer in time, adds no line.
    if (text[0]) *out += std::string(text) + "\n";
  }
  return TRUE;
}

}  // namespace

std::string BoxText(HWND box) {
  std::string text;
  // The enumeration ends before this call returns, so the local string outlives its use. The box
  // must not be null: EnumChildWindows would then walk the top-level windows.
  EnumChildWindows(box, CollectStatic, reinterpret_cast<LPARAM>(&text));
  return text;
}

void PressOk(HWND box) {
  // Posted, so this returns before the box has closed; callers wait for what follows.
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

bool TrayIconPresent(HWND owner, UINT id) {
  NOTIFYICONDATAA data = {};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = owner;
  data.uID = id;
  data.uFlags = NIF_TIP;
  std::strcpy(data.szTip, "Tavrin");
  // Unlike NIM_ADD, NIM_MODIFY never creates an icon, so probing cannot make one appear.
  return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

std::string IniValue(const std::string& path, const char* section, const char* key) {
  char value[512] = "";
  // The default tells an absent key from an empty value, which comes back as "".
  GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, path.c_str());
  return value;
}

namespace {

std::string Format(cmdlib::CCmdDir& root) {
  CArchive archive;
  return archive.FormatTree(&root);
}

}  // namespace

std::string SampleDataFile() {
  cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
  root.PushCNode(
      new cmdlib::CCmdElem("メモ帳", "C:\\windows\\notepad.exe", "", "", "Normal", "0", ""));
  root.PushCNode(new cmdlib::CCmdElem("calc", "C:\\windows\\system32\\calc.exe", "/x", "C:\\",
                                      "Max", "1", ""));
  // The sub-panel goes between the second and third commands, so the text continues at root level
  // after a nested part.
  auto* sub = new cmdlib::CCmdDir("表示ソフト", "Down", "0", "", "", "", "Linkage");
  sub->PushCNode(new cmdlib::CCmdElem("web", "https://example.org/", "", "", "Min", "0", ""));
  root.PushCNode(sub);
  root.PushCNode(
      new cmdlib::CCmdElem("cmd", "C:\\windows\\system32\\cmd.exe", "", "", "", "0", ""));
  return Format(root);
}

std::string WithoutCr(const std::string& text) {
  std::string lf;
  // Drops every CR, also one without an LF after it: "a\r\nb" becomes "a\nb".
  for (char c : text)
    if (c != '\r') lf += c;
  return lf;
}

std::string SampleDataFileWithLf() { return WithoutCr(SampleDataFile()); }

std::string LargeDataFile(int count) {
  cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
  // A count of 3 gives "command 0" to "command 2"; 0 gives the same text as EmptyTreeDataFile.
  for (int i = 0; i < count; ++i) {
    const std::string name = "command " + std::to_string(i);
    root.PushCNode(
        new cmdlib::CCmdElem(name.c_str(), "C:\\windows\\notepad.exe", "", "", "Normal", "0", ""));
  }
  return Format(root);
}

std::string EmptyTreeDataFile() {
  cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
  return Format(root);
}

}  // namespace launchertest
