// The launcher in program folders of chosen path lengths. Up to the longest path that leaves room
// for every name it needs below it, it works in full: the hook, a plug-in reading its own file
// beside the launcher and one reading its file in the plug-in folder, the settings and the data
// file, saved whole with nothing left beside them at the end of a session and at the menu's exit,
// also a data file with a name of 200 characters. One character more, and it says at once that
// the path is too long and ends with 1, its folder unchanged. Also where the system's calls
// themselves stop taking a name, which that longest path is derived from. And data files named
// with up to 255 characters, the most one name holds: saved whole, and switched away from.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <cwctype>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "App.h"
#include "Archive.h"
#include "BestFitFolders.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "Harness.h"
#include "LauncherTestSupport.h"
#include "LongProgramFolder.h"
#include "MainWndIds.h"
#include "Parm.h"
#include "PathLimit.h"
#include "ProgramFolderLength.h"
#include "ScheduleSetting.h"
#include "resource.h"

using namespace harness;
using namespace launchertest;

namespace {

constexpr DWORD kStartTimeout = 15000;
constexpr DWORD kExitTimeout = 15000;
constexpr int kAboutTextId = 1007;  // the version dialog's text box

// The longest program folder path that works, without its final backslash.
constexpr std::size_t kLastLength = programfolder::kLongestFolder - 1;

std::string Narrow(const std::wstring& ascii) {
  std::string text;
  for (wchar_t c : ascii) text += static_cast<char>(c);
  return text;
}

// The names of a folder's contents, for messages.
std::string Names(const std::map<std::wstring, std::string>& contents) {
  std::string names;
  for (const auto& entry : contents) names += Utf8(entry.first) + " ";
  return names;
}

// Takes SNTP requests on 127.0.0.1 and never answers them, so the NTP clock asks, gets nothing
// and sets no time.
class SilentTimeServer {
 public:
  SilentTimeServer() {
    WSADATA data;
    m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    m_socket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in local = {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
    int length = sizeof local;
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length);
    m_port = ntohs(local.sin_port);
  }
  ~SilentTimeServer() {
    closesocket(m_socket);
    if (m_started) WSACleanup();
  }
  SilentTimeServer(const SilentTimeServer&) = delete;
  SilentTimeServer& operator=(const SilentTimeServer&) = delete;

  int Port() const { return m_port; }
  // Whether a client's request (48 bytes, first byte 0x0B) comes within the time.
  bool RequestCame(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
      const DWORD spent = GetTickCount() - start;
      const DWORD left = spent >= timeoutMs ? 0 : timeoutMs - spent;
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(m_socket, &readable);
      timeval wait = {static_cast<long>(left / 1000), static_cast<long>(left % 1000) * 1000};
      if (select(0, &readable, nullptr, nullptr, &wait) <= 0) return false;
      char packet[64];
      if (recv(m_socket, packet, sizeof packet, 0) == 48 && packet[0] == 0x0B) return true;
    }
  }

 private:
  bool m_started = false;
  SOCKET m_socket = INVALID_SOCKET;
  int m_port = 0;
};

// ---- The names the longest path is derived from -------------------------------------------------

bool IsNeededName(const std::wstring& name) {
  for (std::string_view needed : programfolder::kNeededNames) {
    if (Narrow(name) == needed) return true;
  }
  return false;
}

// Every file the build ships in the program folder (the programs, the hook library, the
// plug-ins, the set-up program's picture) is among the needed names, and so are the files that
// the launcher and the scheduled commands keep there. A longer one added without its name would
// make the longest path wrong.
TEST(LongProgramFolder, TheNeededNamesHoldEveryShippedAndKeptFile) {
  const auto shipped = FolderContents(Wide(BinDir()));
  ASSERT_NE(shipped.end(), shipped.find(L"Tavrin.exe"));
  ASSERT_NE(shipped.end(), shipped.find(L"Plugin\\Horaly.tvx"));
  for (const auto& entry : shipped) {
    if (entry.first.back() == L'\\') continue;
    EXPECT_TRUE(IsNeededName(entry.first)) << Utf8(entry.first);
  }
  for (const std::string& kept :
       {std::string(CParm::kFileName), std::string(App::kDefaultDataFile) + ".tmp",
        std::string(CScheduleSetting::kFileName)}) {
    EXPECT_TRUE(IsNeededName(Wide(kept))) << kept;
  }
  EXPECT_EQ(std::string_view(CScheduleSetting::kFileName).size(),
            programfolder::LongestNeededName());
}

// ---- Where the system's calls stop taking a name ------------------------------------------------

// Each of these calls is given a name of kMaxPathLength characters and one of a character
// more: the hook library's (SetWindowsHookEx, through the library's own SetHook), a settings
// file's (WritePrivateProfileString) and a program's (ShellExecute). All three names are 13
// characters long, in one folder. Every call takes the first and refuses the second: that is
// the limit the longest program folder is derived from.
TEST(LongProgramFolder, TheSystemTakesFullNamesOfTheLongestLengthAndNoLonger) {
  const std::wstring hookName = L"PelldeckH.dll", iniName = L"Settings.INI1",
                     programName = L"recorder1.exe";
  ASSERT_EQ(hookName.size(), iniName.size());
  ASSERT_EQ(hookName.size(), programName.size());
  for (const std::size_t fullLength : {kMaxPathLength, kMaxPathLength + 1}) {
    const bool fits = fullLength <= kMaxPathLength;
    SCOPED_TRACE(fullLength);
    LongProgramFolder folder(fullLength - hookName.size() - 1);
    ASSERT_TRUE(folder.Ready());
    ASSERT_EQ(fullLength, folder.Path(hookName).size());
    ASSERT_TRUE(folder.CopyDeliverable(hookName));
    ASSERT_TRUE(folder.CopyIn(TestBinDir() + "recorder.exe", programName));

    HMODULE hook = LoadLibraryW(folder.LongForm(hookName).c_str());
    ASSERT_NE(nullptr, hook);
    using HookCall = bool(WINAPI*)();
    const auto setHook =
        reinterpret_cast<HookCall>(reinterpret_cast<void*>(GetProcAddress(hook, "SetHook")));
    const auto endHook =
        reinterpret_cast<HookCall>(reinterpret_cast<void*>(GetProcAddress(hook, "EndHook")));
    ASSERT_TRUE(setHook && endHook);
    SetLastError(ERROR_SUCCESS);
    const bool hooked = setHook();
    const DWORD hookError = GetLastError();
    EXPECT_EQ(fits, hooked);
    if (!hooked) {
      EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), hookError);
    }
    endHook();
    FreeLibrary(hook);

    const std::string ini = Narrow(folder.Path(iniName));
    // Beyond, the call still answers that it wrote the value.
    WritePrivateProfileStringA("S", "K", "v", ini.c_str());
    EXPECT_EQ(fits, folder.Read(iniName).find("K=v") != std::string::npos);

    const std::string record = folder.Base().File("record.txt");
    SetEnvironmentVariableA("TAVRIN_RECORD_FILE", record.c_str());
    const INT_PTR started = reinterpret_cast<INT_PTR>(ShellExecuteA(
        nullptr, nullptr, Narrow(folder.Path(programName)).c_str(), "run", "C:\\", SW_SHOW));
    SetEnvironmentVariableA("TAVRIN_RECORD_FILE", nullptr);
    EXPECT_EQ(fits, started > 32) << started;
    if (fits) {
      EXPECT_TRUE(WaitUntil(
          [&] { return ReadFileBytes(record).find("arg=run\nend\n") != std::string::npos; },
          kStartTimeout));
    }
  }
}

// ---- The launcher in folders of a chosen length -------------------------------------------------

// The plug-ins the build ships. Titlechime draws the root panel's caption; every other one has a
// button.
const char* const kPlugins[] = {"Chimewell", "Digichime",  "Dusklever", "Flowgauge",
                                "Gaugelet",  "Horaly",     "Pathnook",  "Skylogue",
                                "Stackpick", "Titlechime", "Traydoor"};
const char kCaptionPlugin[] = "Titlechime";

// root: 0 "記録" runs the recorder (kept outside the program folder) with "horaly"; then a button
// of each plug-in but the caption's, among them the scheduled commands (UNo 5) and the NTP clock
// (UNo 6). None of them is set up to do anything on its own but those two.
std::unique_ptr<cmdlib::CCmdDir> PluginTree(const std::string& recorder) {
  std::unique_ptr<cmdlib::CCmdDir> root(
      new cmdlib::CCmdDir("Dir1", "Auto", "0", "", "", "", "Linkage"));
  root->PushCNode(new cmdlib::CCmdElem("記録", recorder.c_str(), "horaly", "", "Normal", "0", ""));
  int number = 10;
  for (const std::string plugin : kPlugins) {
    if (plugin == kCaptionPlugin) continue;
    const std::string uno = plugin == "Horaly"      ? "5"
                            : plugin == "Chimewell" ? "6"
                                                    : std::to_string(number++);
    root->PushCNode(
        new cmdlib::CCmdPlugin(plugin.c_str(), plugin.c_str(), "", "", "0", uno.c_str()));
  }
  return root;
}

const char kSettings[] =
    "[WINDOW]\r\nPosX=60\r\nPosY=70\r\n[OPTION]\r\nIDS_STASKTRY=0\r\nIDS_SPANELANIM=0\r\n"
    "IDS_SPOINTOPEN=0\r\nIDS_SAUTOALPHA=0\r\n";

// The full names of the plug-in libraries the process has loaded, in lower case.
std::set<std::wstring> LoadedPlugins(DWORD processId) {
  std::set<std::wstring> loaded;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
  if (snapshot == INVALID_HANDLE_VALUE) return loaded;
  MODULEENTRY32W module = {};
  module.dwSize = sizeof module;
  for (BOOL more = Module32FirstW(snapshot, &module); more;
       more = Module32NextW(snapshot, &module)) {
    std::wstring path = module.szExePath;
    for (wchar_t& c : path) c = static_cast<wchar_t>(towlower(c));
    if (path.size() > 4 && path.compare(path.size() - 4, 4, L".tvx") == 0) loaded.insert(path);
  }
  CloseHandle(snapshot);
  return loaded;
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
  return text;
}

// A row of the scheduled commands that is due in every minute of this month: its first tick runs
// the button "記録".
std::string ScheduleDueNow() {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  return "[0000005]\r\nIDC_SSCH1=" + std::to_string(now.wMonth - 1) +
         " * * * *\r\nIDC_SCMD1=記録\r\n";
}

enum class Ending { kSession, kMenu };

// The launcher with the hook, the scheduled commands and the NTP clock in a program folder whose
// path has `length` characters. Where it fits, the launcher must show its panel without a box,
// run the scheduled button, the clock must ask its server, and `ending` must end it with 0 after
// writing the data file as the writer writes it and the settings with the panel's last place,
// nothing else changed or added. Otherwise the box must say that the path is too long, and the
// launcher end with 1, having done nothing.
void RunLauncherIn(std::size_t length, Ending ending) {
  const bool fits = length <= kLastLength;
  LongProgramFolder folder(length);
  ASSERT_TRUE(folder.Ready());
  ASSERT_TRUE(folder.Base().CopyTestProgram("recorder.exe"));
  ASSERT_TRUE(folder.CopyDeliverable(L"Tavrin.exe"));
  ASSERT_TRUE(folder.CopyDeliverable(L"PelldeckH.dll"));
  for (const char* plugin : kPlugins) {
    ASSERT_TRUE(folder.CopyDeliverable(L"Plugin\\" + Wide(plugin) + L".tvx")) << plugin;
  }
  SilentTimeServer server;
  const auto tree = PluginTree(folder.Base().File("recorder.exe"));
  const std::string written = CArchive().FormatTree(tree.get());
  ASSERT_TRUE(folder.Write(L"Pelldeck.dat", WithoutCr(written)));
  ASSERT_TRUE(folder.Write(
      L"Tavrin.INI", std::string(kSettings) + "IDS_SCAPTIONPLUGIN=" + kCaptionPlugin + "\r\n"));
  ASSERT_TRUE(folder.Write(L"Tavrin_Horaly_Plugin.INI", ScheduleDueNow()));
  ASSERT_TRUE(folder.Write(L"Plugin\\Chimewell.INI", "[Server]\r\nHost=127.0.0.1\r\nPort=" +
                                                         std::to_string(server.Port()) + "\r\n"));
  const auto before = folder.Contents();
  const std::string record = folder.Base().File("record.txt");

  Process launcher;
  ASSERT_TRUE(folder.Start(L"Tavrin.exe", &launcher));
  if (!fits) {
    HWND box = WaitForBox(launcher.Id(), "App", kStartTimeout);
    ASSERT_NE(nullptr, box) << "no box";
    const std::string text = BoxText(box);
    EXPECT_NE(std::string::npos, text.find("パスが長すぎます")) << text;
    EXPECT_NE(std::string::npos, text.find(std::to_string(kLastLength) + "文字まで")) << text;
    EXPECT_NE(std::string::npos, text.find("このフォルダは" + std::to_string(length) + "文字"))
        << text;
    EXPECT_NE(std::string::npos, text.find("短いフォルダに移して")) << text;
    if (length == kLastLength + 1) {
      Sleep(300);
      EXPECT_TRUE(SaveScreenshot("launcher-folder-too-long.png", box));
    }
    EXPECT_TRUE(FindWindows("Tavrin", launcher.Id()).empty());
    PressOk(box);
    DWORD code = 0xDEAD;
    ASSERT_TRUE(launcher.WaitExit(kExitTimeout, &code));
    EXPECT_EQ(1u, code);
    const auto after = folder.Contents();
    EXPECT_TRUE(before == after) << Names(after);
    EXPECT_FALSE(FileExists(record)) << "the scheduled button ran";
    EXPECT_FALSE(server.RequestCame(100)) << "the clock asked its server";
    return;
  }

  HWND top = WaitForWindow("Tavrin", launcher.Id(), kStartTimeout);
  if (top == nullptr) {
    HWND box = WaitForBox(launcher.Id(), nullptr, 1000);
    FAIL() << "no top window; box: " << (box ? BoxText(box) : "none");
  }
  HWND panel = WaitForWindow("TavrinPanel", launcher.Id(), kStartTimeout);
  ASSERT_NE(nullptr, panel);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(panel) != FALSE; }, kStartTimeout));
  // The scheduled commands read their file beside the launcher, the clock its own in the plug-in
  // folder.
  EXPECT_TRUE(
      WaitUntil([&] { return ReadFileBytes(record).find("arg=horaly\n") != std::string::npos; },
                kStartTimeout))
      << "the scheduled button did not run";
  EXPECT_TRUE(server.RequestCame(kStartTimeout)) << "the clock did not ask its server";
  HWND box = WaitForBox(launcher.Id(), nullptr, 300);
  EXPECT_EQ(nullptr, box) << BoxText(box);
  if (length == kLastLength && ending == Ending::kMenu) {
    PumpMessages(1000);
    EXPECT_TRUE(SaveScreenshot("launcher-longest-folder-panel.png", panel));
  }
  // Every plug-in was registered from its file, and each one's library is loaded from there.
  const std::set<std::wstring> loaded = LoadedPlugins(launcher.Id());
  for (const char* plugin : kPlugins) {
    EXPECT_EQ(1u, loaded.count(Lower(folder.Path(L"Plugin\\" + Wide(plugin) + L".tvx"))))
        << plugin << " is not loaded";
  }
  PostMessageA(top, WM_COMMAND, IDM_VERSION, 0);
  HWND dialog = WaitForWindow("#32770", launcher.Id(), kStartTimeout, "Tavrin バージョン情報 ");
  ASSERT_NE(nullptr, dialog) << "no version dialog";
  std::string about;
  WaitUntil(
      [&] {
        about = ControlText(GetDlgItem(dialog, kAboutTextId));
        return about.find("Traydoor") != std::string::npos;
      },
      kStartTimeout);
  for (const char* plugin : kPlugins) {
    EXPECT_NE(std::string::npos, about.find(std::string(plugin) + " : ")) << about;
  }
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(WaitForNoWindow("#32770", launcher.Id(), kExitTimeout));

  ASSERT_TRUE(SetWindowPos(panel, nullptr, 90, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  if (ending == Ending::kSession) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(top, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
  } else {
    PostMessageA(top, WM_COMMAND, IDM_EXIT, 0);
  }
  DWORD code = 0xDEAD;
  ASSERT_TRUE(launcher.WaitExit(kExitTimeout, &code));
  EXPECT_EQ(0u, code);

  auto after = folder.Contents();
  EXPECT_EQ(written, after[L"Pelldeck.dat"]) << "the data file was not saved";
  const std::string ini = after[L"Tavrin.INI"];
  EXPECT_NE(std::string::npos, ini.find("[WINDOW]\r\nPosX=90\r\nPosY=80\r\n")) << ini;
  EXPECT_NE(std::string::npos, ini.find("IDS_SCOMDFILE=Pelldeck.dat\r\n")) << ini;
  // Nothing else changed, and nothing was left beside the files.
  after[L"Pelldeck.dat"] = before.at(L"Pelldeck.dat");
  after[L"Tavrin.INI"] = before.at(L"Tavrin.INI");
  EXPECT_TRUE(before == after) << Names(after);
}

// A short folder, and folders up to the longest path that leaves room for every name.
TEST(LongProgramFolder, UpToTheLongestPathTheLauncherWorksInFullAndSavesWhole) {
  for (const std::size_t length : {std::size_t{60}, std::size_t{200}, kLastLength}) {
    for (const Ending ending : {Ending::kSession, Ending::kMenu}) {
      SCOPED_TRACE(std::to_string(length) +
                   (ending == Ending::kSession ? " characters, session end" : " characters, exit"));
      RunLauncherIn(length, ending);
    }
  }
}

// One character beyond, and the paths of the issue: 245 (the save was lost), 250 (the hook
// failed), 258 and 300 (the data file was not found, and the set-up program could not start).
TEST(LongProgramFolder, BeyondTheLongestPathTheLauncherSaysSoAndChangesNothing) {
  for (const std::size_t length :
       {kLastLength + 1, std::size_t{245}, std::size_t{250}, std::size_t{258}, std::size_t{300}}) {
    SCOPED_TRACE(std::to_string(length) + " characters");
    RunLauncherIn(length, Ending::kMenu);
  }
}

// A data file named in 200 characters, in the longest folder that works: its full name and its
// new file's lie far beyond what the ANSI calls take. It is read and saved whole with nothing
// left beside it; read in part, its copy is kept beside it under a name longer still.
TEST(LongProgramFolder, ADataFileWithALongNameIsReadAndSavedWhole) {
  const std::string name = std::string(196, 'd') + ".dat";
  const std::wstring wideName = Wide(name);
  cmdlib::CCmdDir root("Dir1", "Auto", "0", "", "", "", "Linkage");
  root.PushCNode(new cmdlib::CCmdElem("一", "C:\\a.exe", "", "", "Normal", "0", ""));
  root.PushCNode(new cmdlib::CCmdElem("二", "C:\\b.exe", "", "", "Normal", "0", ""));
  const std::string written = CArchive().FormatTree(&root);
  // The same tree with a line the reader does not know before its last line.
  const std::string damaged =
      written.substr(0, written.rfind("</RootNode>")) + "  <Unknown name='x' />\r\n</RootNode>";
  for (const bool inPart : {false, true}) {
    SCOPED_TRACE(inPart ? "read in part" : "read whole");
    LongProgramFolder folder(kLastLength);
    ASSERT_TRUE(folder.Ready());
    ASSERT_TRUE(folder.CopyDeliverable(L"Tavrin.exe"));
    ASSERT_TRUE(folder.CopyDeliverable(L"PelldeckH.dll"));
    const std::string original = inPart ? damaged : WithoutCr(written);
    ASSERT_TRUE(folder.Write(wideName, original));
    ASSERT_TRUE(
        folder.Write(L"Tavrin.INI", std::string(kSettings) + "IDS_SCOMDFILE=" + name + "\r\n"));
    ASSERT_GT(folder.Path(wideName).size(), std::size_t{MAX_PATH});
    const auto before = folder.Contents();

    Process launcher;
    ASSERT_TRUE(folder.Start(L"Tavrin.exe", &launcher));
    if (inPart) {
      HWND box = WaitForBox(launcher.Id(), "App", kStartTimeout);
      ASSERT_NE(nullptr, box) << "no box about the part read";
      EXPECT_NE(std::string::npos, BoxText(box).find(name + ".bak")) << BoxText(box);
      PressOk(box);
    }
    HWND top = WaitForWindow("Tavrin", launcher.Id(), kStartTimeout);
    ASSERT_NE(nullptr, top);
    HWND panel = WaitForWindow("TavrinPanel", launcher.Id(), kStartTimeout);
    ASSERT_NE(nullptr, panel);
    RECT rect = {};
    ASSERT_TRUE(GetWindowRect(panel, &rect));
    EXPECT_GT(rect.bottom - rect.top, 2 * (rect.right - rect.left)) << "not its two buttons";
    HWND box = WaitForBox(launcher.Id(), nullptr, 300);
    EXPECT_EQ(nullptr, box) << BoxText(box);
    PostMessageA(top, WM_COMMAND, IDM_EXIT, 0);
    DWORD code = 0xDEAD;
    ASSERT_TRUE(launcher.WaitExit(kExitTimeout, &code));
    EXPECT_EQ(0u, code);

    auto after = folder.Contents();
    EXPECT_EQ(written, after[wideName]) << "the data file was not saved";
    EXPECT_NE(std::string::npos, after[L"Tavrin.INI"].find("IDS_SCOMDFILE=" + name + "\r\n"));
    if (inPart) {
      EXPECT_EQ(original, after[wideName + L".bak"]) << "no copy of the original";
      after.erase(wideName + L".bak");
    }
    after[wideName] = before.at(wideName);
    after[L"Tavrin.INI"] = before.at(L"Tavrin.INI");
    EXPECT_TRUE(before == after) << Names(after);
  }
}

// ---- Data files named up to the longest name -------------------------------------------------

// A tree of `count` commands named after `label`, as the writer writes it.
std::string TreeBytes(const std::string& label, int count) {
  cmdlib::CCmdDir root("Dir1", "Auto", "0", "", "", "", "Linkage");
  for (int i = 0; i < count; ++i) {
    const std::string name = label + std::to_string(i);
    root.PushCNode(new cmdlib::CCmdElem(name.c_str(), "C:\\a.exe", "", "", "Normal", "0", ""));
  }
  return CArchive().FormatTree(&root);
}

// The program folder for the tests below: the launcher, its hook library, and the settings
// naming `current` as the data file.
struct DataFileFolder {
  explicit DataFileFolder(const std::string& current) : folder(60) {
    ready =
        folder.Ready() && folder.CopyDeliverable(L"Tavrin.exe") &&
        folder.CopyDeliverable(L"PelldeckH.dll") &&
        folder.Write(L"Tavrin.INI", std::string(kSettings) + "IDS_SCOMDFILE=" + current + "\r\n");
  }
  LongProgramFolder folder;
  bool ready = false;
};

// Starts the launcher and waits for its root panel; a box it shows at start-up must hold
// `startBox` (then it is answered), else none may come. Null when the launcher did not start.
HWND StartLauncher(const LongProgramFolder& folder, Process* launcher,
                   const std::string& startBox = std::string()) {
  if (!folder.Start(L"Tavrin.exe", launcher)) return nullptr;
  if (!startBox.empty()) {
    HWND box = WaitForBox(launcher->Id(), "App", kStartTimeout);
    EXPECT_NE(nullptr, box) << "no box at start-up";
    if (box) {
      EXPECT_NE(std::string::npos, BoxText(box).find(startBox)) << BoxText(box);
      PressOk(box);
    }
  }
  HWND top = WaitForWindow("Tavrin", launcher->Id(), kStartTimeout);
  if (!top || !WaitForWindow("TavrinPanel", launcher->Id(), kStartTimeout)) return nullptr;
  HWND box = WaitForBox(launcher->Id(), nullptr, 300);
  EXPECT_EQ(nullptr, box) << BoxText(box);
  if (box) PressOk(box);
  return top;
}

// Ends the launcher as `ending` says; no box may come, and it must end with 0.
void EndLauncher(HWND top, Process* launcher, Ending ending) {
  if (ending == Ending::kSession) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(top, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
  } else {
    PostMessageA(top, WM_COMMAND, IDM_EXIT, 0);
    if (HWND box = WaitForBox(launcher->Id(), "App", 1000)) {
      ADD_FAILURE() << "a box at exit: " << BoxText(box);
      PressOk(box);
    }
  }
  DWORD code = 0xDEAD;
  ASSERT_TRUE(launcher->WaitExit(kExitTimeout, &code));
  EXPECT_EQ(0u, code);
}

// Data files named with 251, 252 and 255 characters, the most one name holds: the last two are
// too long for their name with ".tmp" added. Made current by the settings, each is saved at a
// session end and at the menu's exit with the bytes "Pelldeck.dat" gets, nothing is left beside
// it, and the settings still name it. Read in part, its original is copied beside it first, also
// where its name with ".bak" added would be too long.
TEST(LongProgramFolder, DataFilesNamedUpToTheLongestNameAreSavedWhole) {
  const std::string written = TreeBytes("ボタン", 2);
  // The same tree with a line the reader does not know before its last line.
  const std::string damaged =
      written.substr(0, written.rfind("</RootNode>")) + "  <Unknown name='x' />\r\n</RootNode>";
  const std::string names[] = {"Pelldeck.dat", std::string(247, 'd') + ".dat",
                               std::string(248, 'd') + ".dat", std::string(251, 'd') + ".dat"};
  for (const std::string& name : names) {
    for (const Ending ending : {Ending::kSession, Ending::kMenu}) {
      for (const bool inPart : {false, true}) {
        if (inPart && ending == Ending::kSession) continue;
        SCOPED_TRACE(std::to_string(name.size()) + " characters" +
                     (ending == Ending::kSession ? ", session end" : ", exit") +
                     (inPart ? ", read in part" : ""));
        const std::wstring wideName = Wide(name);
        DataFileFolder program(name);
        ASSERT_TRUE(program.ready);
        LongProgramFolder& folder = program.folder;
        // LF line ends are read as well, but never written: CR LF afterwards shows a save.
        const std::string original = inPart ? damaged : WithoutCr(written);
        ASSERT_TRUE(folder.Write(wideName, original));
        const auto before = folder.Contents();
        // The copy's name: the data file's with ".bak", or its start and "~.bak".
        const std::string copy =
            name.size() + 4 <= 255 ? name + ".bak" : std::string(254 - 2 * 4, 'd') + "~.bak";

        Process launcher;
        HWND top = StartLauncher(folder, &launcher,
                                 inPart ? "元のファイルは " + copy + " に複製して残しました" : "");
        ASSERT_NE(nullptr, top);
        EndLauncher(top, &launcher, ending);

        auto after = folder.Contents();
        EXPECT_EQ(written, after[wideName]) << "the data file was not saved";
        EXPECT_NE(std::string::npos, after[L"Tavrin.INI"].find("IDS_SCOMDFILE=" + name + "\r\n"))
            << after[L"Tavrin.INI"];
        if (inPart) {
          EXPECT_EQ(original, after[Wide(copy)]) << "no copy of the original: " << Names(after);
          after.erase(Wide(copy));
        }
        after[wideName] = before.at(wideName);
        after[L"Tavrin.INI"] = before.at(L"Tavrin.INI");
        EXPECT_TRUE(before == after) << Names(after);
      }
    }
  }
}

// With a data file named with 252 or 255 characters current, the button-settings window switches
// to another: the file that stops being current is saved first, whole and with nothing beside it,
// and the exit then saves the other one.
TEST(LongProgramFolder, SwitchingAwayFromADataFileWithTheLongestNameSavesIt) {
  const std::string longTree = TreeBytes("長い", 2);
  const std::string otherTree = TreeBytes("他", 1);
  for (const std::size_t length : {std::size_t{252}, std::size_t{255}}) {
    const std::string name = std::string(length - 4, 'e') + ".dat";
    const std::wstring wideName = Wide(name);
    SCOPED_TRACE(std::to_string(length) + " characters");
    DataFileFolder program(name);
    ASSERT_TRUE(program.ready);
    LongProgramFolder& folder = program.folder;
    ASSERT_TRUE(folder.Write(wideName, WithoutCr(longTree)));
    ASSERT_TRUE(folder.Write(L"Pelldeck.dat", WithoutCr(otherTree)));
    const auto before = folder.Contents();

    Process launcher;
    HWND top = StartLauncher(folder, &launcher);
    ASSERT_NE(nullptr, top);
    PostMessageA(top, WM_COMMAND, IDM_BUTTONSETTING, 0);
    HWND settings = WaitForBox(launcher.Id(), "Tavrinボタン設定", kStartTimeout);
    ASSERT_NE(nullptr, settings);
    // The window is found as soon as it exists, before its tree is made and filled: the root
    // item and the current file's two buttons.
    HWND tree = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
          tree = GetDlgItem(settings, IDC_BS_TREE);
          return tree && SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 3;
        },
        kStartTimeout));
    EXPECT_EQ(name, ControlText(GetDlgItem(settings, IDC_BS_DATAFILE)));
    SendMessageA(GetDlgItem(settings, IDC_BS_DATAFILE), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>("Pelldeck.dat"));
    PostMessageA(settings, WM_COMMAND, IDC_BS_LOADFILE, 0);
    EXPECT_TRUE(
        WaitUntil([&] { return SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 2; }, kStartTimeout))
        << "the other file's tree is not shown";
    PostMessageA(settings, WM_COMMAND, IDC_BS_UPDATE, 0);
    if (!WaitUntil([&] { return !IsWindow(settings); }, kStartTimeout)) {
      HWND box = WaitForBox(launcher.Id(), nullptr, 300);
      ADD_FAILURE() << "the window stayed open; box: " << (box ? BoxText(box) : "none");
      if (box) PressOk(box);
      PostMessageA(settings, WM_COMMAND, IDC_BS_CANCEL, 0);
    }
    auto switched = folder.Contents();
    EXPECT_EQ(longTree, switched[wideName]) << "not saved at the switch";
    EXPECT_EQ(WithoutCr(otherTree), switched[L"Pelldeck.dat"]);
    EndLauncher(top, &launcher, Ending::kMenu);

    auto after = folder.Contents();
    EXPECT_EQ(longTree, after[wideName]);
    EXPECT_EQ(otherTree, after[L"Pelldeck.dat"]) << "not saved at exit";
    EXPECT_NE(std::string::npos, after[L"Tavrin.INI"].find("IDS_SCOMDFILE=Pelldeck.dat\r\n"))
        << after[L"Tavrin.INI"];
    after[wideName] = before.at(wideName);
    after[L"Pelldeck.dat"] = before.at(L"Pelldeck.dat");
    after[L"Tavrin.INI"] = before.at(L"Tavrin.INI");
    EXPECT_TRUE(before == after) << Names(after);
  }
}

}  // namespace
