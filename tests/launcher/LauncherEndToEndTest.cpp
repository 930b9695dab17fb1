// End-to-end tests of the launcher's start-up and shutdown: Tavrin.exe in a throw-away program
// folder, watched through its windows, its boxes, the tray and the files it leaves.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Archive.h"
#include "Canvas.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "DamagedShapes.h"
#include "Harness.h"
#include "IconFileBytes.h"
#include "LauncherTestSupport.h"
#include "MainWndIds.h"
#include "ProgramFileBytes.h"
#include "resource.h"

using namespace harness;
using namespace launchertest;

namespace {

constexpr DWORD kStartTimeout = 15000;
constexpr DWORD kExitTimeout = 15000;
// The longest a start with a few buttons may take here before its root panel shows, on a busy
// machine: one icon reading that takes seconds (a PNG chunk claiming 2 GiB: 11.5 s on a quiet
// one) passes it.
constexpr DWORD kPanelInNormalTime = 8000;

// The host's (UTF-8) form of a relative Windows name.
std::string HostName(const std::wstring& name) {
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, name.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, name.c_str(), -1, &text[0], length, nullptr, nullptr);
  text.resize(static_cast<std::size_t>(length) - 1);
  for (char& c : text)
    if (c == '\\') c = '/';
  return text;
}

// Removes a file or folder through the host at the end of the scope: names the ANSI calls cannot
// take are out of reach of ProgramFolder's own clean-up, and so is a link whose target is gone.
class HostRemoval {
 public:
  explicit HostRemoval(std::string unixPath) : path_(std::move(unixPath)) {}
  ~HostRemoval() {
    if (!path_.empty()) RunHost("rm -rf " + ShellWord(path_));
  }
  HostRemoval(const HostRemoval&) = delete;
  HostRemoval& operator=(const HostRemoval&) = delete;

 private:
  std::string path_;
};

// A program folder holding the launcher, a hook library and (unless told otherwise) the sample
// data file.
class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    SetEnvironmentVariableA("TAVRIN_FAKE_SETHOOK", nullptr);
    ASSERT_TRUE(folder_.CopyDeliverable("Tavrin.exe"));
  }

  void UseRealHook() { ASSERT_TRUE(folder_.CopyDeliverable("PelldeckH.dll")); }
  void UseFakeHook() {
    ASSERT_TRUE(folder_.CopyFileIn(TestBinDir() + "fakehook\\PelldeckH.dll", "PelldeckH.dll"));
  }

  // Starts the launcher and waits for its top window.
  HWND Start() {
    if (!launcher_.Start(folder_.File("Tavrin.exe"))) return nullptr;
    return WaitForWindow("Tavrin", launcher_.Id(), kStartTimeout);
  }

  HWND WaitForRootPanel() { return WaitForWindow("TavrinPanel", launcher_.Id(), kStartTimeout); }

  // Chooses the exit command of the top window's menu and answers the exit code.
  DWORD ExitThroughMenu(HWND top) {
    PostMessageA(top, WM_COMMAND, IDM_EXIT, 0);
    return WaitExitCode();
  }

  DWORD WaitExitCode() {
    DWORD code = 0xDEAD;
    EXPECT_TRUE(launcher_.WaitExit(kExitTimeout, &code)) << "the launcher did not end";
    return code;
  }

  // Starts the launcher on `bytes` as its data file, with no copy of an earlier one, and ends it
  // by the end of the session. A file read in part must give the box naming the copy (answered);
  // any other, no box.
  void RunOneSession(const std::string& bytes, bool readInPart) {
    ASSERT_TRUE(folder_.Write("Pelldeck.dat", bytes));
    DeleteFileA(folder_.File("Pelldeck.dat.bak").c_str());
    ASSERT_TRUE(launcher_.Start(folder_.File("Tavrin.exe")));
    if (readInPart) {
      HWND box = WaitForBox(launcher_.Id(), "App", kStartTimeout);
      EXPECT_NE(nullptr, box) << "no box about the part read";
      if (box != nullptr) {
        EXPECT_NE(std::string::npos, BoxText(box).find("Pelldeck.dat.bak")) << BoxText(box);
        PressOk(box);
      }
    }
    HWND top = WaitForWindow("Tavrin", launcher_.Id(), kStartTimeout);
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, WaitForRootPanel());
    if (!readInPart) {
      EXPECT_EQ(nullptr, WaitForBox(launcher_.Id(), nullptr, 300)) << "the file read whole";
    }
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(top, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    EXPECT_EQ(0u, WaitExitCode());
  }

  // Waits for the root panel to show, a box of any process to come (closed), or the launcher to
  // end, whichever is first. Null, and the launcher ended, unless the panel showed and no box
  // came. The panel is expected within kPanelInNormalTime of `started` (GetTickCount before the
  // launcher was started).
  HWND WaitForRootPanelOrBox(DWORD started);
  // What the root panel's column of `buttons` buttons shows, into `shown` (kCell wide, one
  // square of kCell a button), in the default layout; no box may have come meanwhile.
  void CaptureButtons(HWND panel, int buttons, Canvas* shown);
  // Opens the button-settings window and chooses the root's items in turn, which reads each
  // button's file for its tree item and its preview; `names` are the items' names, in order. No
  // box may come. The window is cancelled.
  void ChooseInButtonSettings(HWND top, const std::vector<std::string>& names);
  // Ends the launcher by the end of the session: it ends with 0 and leaves `dataFile` as it was,
  // with no copy beside it.
  void EndSessionKeeping(HWND top, const std::string& dataFile);

  std::string Ini(const char* section, const char* key) const {
    return IniValue(folder_.File("Tavrin.INI"), section, key);
  }

  ProgramFolder folder_;
  Process launcher_;
};

TEST_F(Launcher, StartsHiddenTopWindowAndRootPanelAndExitsThroughTheMenu) {
  UseRealHook();
  ASSERT_TRUE(folder_.Write("Pelldeck.dat", SampleDataFile()));
  ASSERT_TRUE(folder_.Write("Tavrin.INI", "[WINDOW]\r\nPosX=200\r\nPosY=150\r\n"));

  HWND top = Start();
  ASSERT_NE(nullptr, top);
  EXPECT_EQ("Tavrin", WindowText(top));
  EXPECT_FALSE(IsWindowVisible(top));
  EXPECT_EQ(0, GetWindowLongPtrA(top, GWL_STYLE) & WS_CAPTION);
  EXPECT_NE(0, GetWindowLongPtrA(top, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

  HWND panel = WaitForRootPanel();
  ASSERT_NE(nullptr, panel);
  // The panel is made before it is shown, and the icon is added as start-up goes on: on a
  // loaded machine the window can be found before either has happened.
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(panel) != FALSE; }, kStartTimeout));
  EXPECT_EQ(top, GetWindow(panel, GW_OWNER));
  RECT rect;
  ASSERT_TRUE(GetWindowRect(panel, &rect));
  EXPECT_EQ(200, rect.left);
  EXPECT_EQ(150, rect.top);

  // The shell holds the launcher's icon (the tray is on by default), and no error box came.
  EXPECT_TRUE(WaitUntil([&] { return TrayIconPresent(top); }, kStartTimeout));
  EXPECT_EQ(nullptr, WaitForBox(launcher_.Id(), nullptr, 300));

  // The position stored at exit is where the panel is then.
  ASSERT_TRUE(SetWindowPos(panel, nullptr, 320, 240, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  EXPECT_EQ(0u, ExitThroughMenu(top));

  EXPECT_EQ("320", Ini("WINDOW", "PosX"));
  EXPECT_EQ("240", Ini("WINDOW", "PosY"));
  EXPECT_EQ("Pelldeck.dat", Ini("OPTION", "IDS_SCOMDFILE"));
  EXPECT_EQ("1", Ini("OPTION", "IDS_STASKTRY"));  // every key is written
  EXPECT_EQ(SampleDataFile(), folder_.Read("Pelldeck.dat"));
  EXPECT_FALSE(TrayIconPresent(top));
}

TEST_F(Launcher, WithoutTrayIconItRunsAndEndsNormally) {
  UseRealHook();
  ASSERT_TRUE(folder_.Write("Pelldeck.dat", SampleDataFile()));
  ASSERT_TRUE(folder_.Write("Tavrin.INI", "[OPTION]\r\nIDS_STASKTRY=0\r\n"));
  HWND top = Start();
  ASSERT_NE(nullptr, top);
  ASSERT_NE(nullptr, WaitForRootPanel());
  EXPECT_FALSE(TrayIconPresent(top));
  EXPECT_EQ(0u, ExitThroughMenu(top));
  EXPECT_EQ("0", Ini("OPTION", "IDS_STASKTRY"));
}

// WM_ENDSESSION ends the launcher after saving, also when the log-off was cancelled (FALSE).
TEST_F(Launcher, EndSessionSavesAndEnds) {
  UseRealHook();
  for (WPARAM ending : {WPARAM{TRUE}, WPARAM{FALSE}}) {
    SCOPED_TRACE(ending ? "session ends" : "log-off cancelled");
    ASSERT_TRUE(folder_.Write("Pelldeck.dat", SampleDataFileWithLf()));
    DeleteFileA(folder_.File("Tavrin.INI").c_str());
    HWND top = Start();
    ASSERT_NE(nullptr, top);
    HWND panel = WaitForRootPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(SetWindowPos(panel, nullptr, 77, 66, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(top, WM_ENDSESSION, ending, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    EXPECT_EQ(0u, WaitExitCode());
    EXPECT_EQ("77", Ini("WINDOW", "PosX"));
    EXPECT_EQ("66", Ini("WINDOW", "PosY"));
    // Read with LF line ends, written anew as the writer writes.
    EXPECT_EQ(SampleDataFile(), folder_.Read("Pelldeck.dat"));
    EXPECT_FALSE(TrayIconPresent(top));
  }
}

TEST_F(Launcher, SecondStartShowsTheAlreadyRunningBoxAndEndsWithOne) {
  UseRealHook();
  ASSERT_TRUE(folder_.Write("Pelldeck.dat", SampleDataFile()));
  HWND top = Start();
  ASSERT_NE(nullptr, top);

  Process second;
  ASSERT_TRUE(second.Start(folder_.File("Tavrin.exe")));
  HWND box = WaitForBox(second.Id(), "ss", kStartTimeout);
  ASSERT_NE(nullptr, box);
  EXPECT_NE(std::string::npos, BoxText(box).find("Tavrinは既に起動されています。")) << BoxText(box);
  EXPECT_TRUE(FindWindows("Tavrin", second.Id()).empty());
  PressOk(box);
  DWORD code = 0xDEAD;
  ASSERT_TRUE(second.WaitExit(kExitTimeout, &code));
  EXPECT_EQ(1u, code);

  // The first instance goes on unchanged.
  EXPECT_TRUE(launcher_.Running());
  EXPECT_TRUE(IsWindow(top));
  EXPECT_EQ(0u, ExitThroughMenu(top));
}

// Watches the launcher until it ends: answers whether a window of its own ever appeared.
bool ShowedAnyWindow(Process& launcher, DWORD* exitCode) {
  bool seen = false;
  WaitUntil(
      [&] {
        for (const char* windowClass : {"Tavrin", "TavrinPanel", "#32770"}) {
          if (!FindWindows(windowClass, launcher.Id()).empty()) seen = true;
        }
        return !launcher.Running();
      },
      kExitTimeout);
  EXPECT_TRUE(launcher.WaitExit(1000, exitCode));
  return seen;
}

// The first-run hand-over: without the named data file the set-up program is started from the
// program folder with the working folder C:\, and the launcher ends with 1 without a window.
TEST_F(Launcher, MissingDataFileStartsTheSetupProgramAndEndsWithOne) {
  UseRealHook();
  ASSERT_TRUE(folder_.CopyTestProgram("recorder.exe", "Seting.exe"));
  struct Case {
    const char* name;
    const char* ini;
  };
  const Case cases[] = {
      {"no settings file, no data file", nullptr},
      // Letter case counts: "pelldeck.dat" is not the name of "Pelldeck.dat"... which is
      // absent here anyway; the setting names a file that is not there.
      {"the setting names a missing file", "[OPTION]\r\nIDS_SCOMDFILE=Other.dat\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteFileA(folder_.File("record.txt").c_str());
    DeleteFileA(folder_.File("Tavrin.INI").c_str());
    if (c.ini) {
      ASSERT_TRUE(folder_.Write("Tavrin.INI", c.ini));
    }
    ASSERT_TRUE(launcher_.Start(folder_.File("Tavrin.exe")));
    DWORD code = 0xDEAD;
    EXPECT_FALSE(ShowedAnyWindow(launcher_, &code));
    EXPECT_EQ(1u, code);
    ASSERT_TRUE(
        WaitUntil([&] { return folder_.Read("record.txt").find("end\n") != std::string::npos; },
                  kStartTimeout));
    const std::string record = folder_.Read("record.txt");
    EXPECT_NE(std::string::npos, record.find("exe=" + folder_.File("Seting.exe") + "\n")) << record;
    EXPECT_NE(std::string::npos, record.find("cwd=C:\\\n")) << record;
    // Nothing was written: the set-up program makes the files.
    EXPECT_FALSE(folder_.Exists("Pelldeck.dat"));
  }
}

TEST_F(Launcher, MissingSetupProgramShowsTheShellErrorAndEndsWithOne) {
  UseRealHook();
  ASSERT_TRUE(launcher_.Start(folder_.File("Tavrin.exe")));
  HWND box = WaitForBox(launcher_.Id(), nullptr, kStartTimeout);
  ASSERT_NE(nullptr, box);
  EXPECT_NE(std::string::npos, BoxText(box).find("Error ShellExecute")) << BoxText(box);
  PressOk(box);
  EXPECT_EQ(1u, WaitExitCode());
  EXPECT_TRUE(FindWindows("Tavrin", 0).empty());
}

// The set-up program writes "Pelldeck.dat" and leaves the setting alone: when the setting names
// a missing file but "Pelldeck.dat" is there, the launcher uses it instead of handing over again,
// and stores its name at exit.
TEST_F(Launcher, MissingNamedFileFallsBackToTheSetupProgramsFile) {
  UseRealHook();
  ASSERT_TRUE(folder_.CopyTestProgram("recorder.exe", "Seting.exe"));
  ASSERT_TRUE(folder_.Write("Pelldeck.dat", SampleDataFileWithLf()));
  ASSERT_TRUE(folder_.Write("Tavrin.INI", "[OPTION]\r\nIDS_SCOMDFILE=Other.dat\r\n"));
  HWND top = Start();
  ASSERT_NE(nullptr, top);
  ASSERT_NE(nullptr, WaitForRootPanel());
  EXPECT_EQ(0u, ExitThroughMenu(top));
  EXPECT_FALSE(folder_.Exists("record.txt"));
  EXPECT_EQ("Pelldeck.dat", Ini("OPTION", "IDS_SCOMDFILE"));
  EXPECT_EQ(SampleDataFile(), folder_.Read("Pelldeck.dat"));
  EXPECT_FALSE(folder_.Exists("Other.dat"));
}

// A data file that cannot be opened at all: another program holds it open without sharing, or
// a folder has its name. The launcher reads nothing of it and cannot copy it aside either: it
// says the file could not be read (not that part of it could not), goes on with an empty tree
// and leaves the file alone at exit, also when the file could be written by then.
TEST_F(Launcher, UnreadableDataFileIsNotOverwritten) {
  UseRealHook();
  const std::string original = SampleDataFile();
  const std::string path = folder_.File("Pelldeck.dat");
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder of that name" : "a file held locked");
    HANDLE file = INVALID_HANDLE_VALUE;
    if (folder) {
      ASSERT_TRUE(DeleteFileA(path.c_str()));
      ASSERT_TRUE(folder_.MakeFolder("Pelldeck.dat"));
      ASSERT_TRUE(folder_.Write("Pelldeck.dat\\inside.txt", original));
    } else {
      ASSERT_TRUE(folder_.Write("Pelldeck.dat", original));
      file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(INVALID_HANDLE_VALUE, file);
    }

    ASSERT_TRUE(launcher_.Start(folder_.File("Tavrin.exe")));
    HWND box = WaitForBox(launcher_.Id(), "App", kStartTimeout);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    ASSERT_NE(nullptr, box);
    const std::string text = BoxText(box);
    EXPECT_NE(std::string::npos, text.find("データファイル Pelldeck.dat を読み込めませんでした。"))
        << text;
    EXPECT_EQ(std::string::npos, text.find("一部")) << text;
    EXPECT_NE(std::string::npos, text.find("保存しません")) << text;
    if (folder) {
      PumpMessages(300);
      SaveScreenshot("launcher-datafile-unreadable.png", box);
    }
    PressOk(box);
    HWND top = WaitForWindow("Tavrin", launcher_.Id(), kStartTimeout);
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, WaitForRootPanel());
    EXPECT_EQ(0u, ExitThroughMenu(top));

    if (folder) {
      EXPECT_TRUE(folder_.Read("Pelldeck.dat\\inside.txt") == original) << "the folder changed";
    } else {
      EXPECT_TRUE(folder_.Read("Pelldeck.dat") == original) << "the data file was replaced";
    }
    EXPECT_EQ("Pelldeck.dat", Ini("OPTION", "IDS_SCOMDFILE"));
    EXPECT_FALSE(folder_.Exists("Pelldeck.dat.bak"));
    EXPECT_FALSE(folder_.Exists("Pelldeck.dat.tmp"));
  }
}

// A data file that is a symbolic link to a file elsewhere (in a synced folder, say) stays a
// link: the save at exit goes to the file it leads to, also where the ANSI file calls cannot
// take the target's name. Where the system cannot give the target's name at all (Wine, for a
// name far beyond MAX_PATH), the save is refused as a failed save is: the user is told and
// nothing changes. Wine shows a Unix link to a file to the program only in the final name of a
// handle opened through it, and makes none itself, so the host makes the link and the target's
// folders (whose names the test's own ANSI calls cannot take either) and says afterwards what
// is there.
TEST_F(Launcher, DataFileThatIsASymbolicLinkStaysOne) {
  UseRealHook();
  const std::wstring longName(100, L'L');
  const struct {
    const char* what;
    std::wstring folder;         // the target's folder below another program folder
    std::size_t fullNameLength;  // else, the target's full name is made this long
    bool ansiName;               // the ANSI file calls can take the target's full name
    bool refusedWhereUnnamed;    // refused where the system cannot give the target's name
  } cases[] = {
      {"a target in another folder", L"", 0, true, false},
      // "é" has no form in Shift_JIS.
      {"a target in a folder the code page cannot name", L"caf\u00e9", 0, false, false},
      {"a target whose full name is MAX_PATH long", L"", MAX_PATH, false, false},
      {"a target whose full name is far beyond MAX_PATH",
       longName + L"\\" + longName + L"\\" + longName, 0, false, true},
  };
  const std::string link = UnixPathOf(folder_.File("Pelldeck.dat"));
  ASSERT_FALSE(link.empty());
  const HostRemoval linkRemoval(link);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(RunHost("rm -f " + ShellWord(link)));
    ProgramFolder synced;
    ASSERT_TRUE(synced.Write("Pelldeck.dat", SampleDataFileWithLf()));
    std::wstring folder = c.folder;
    if (c.fullNameLength != 0) {
      // The padding folder's name and the separator after it fill up the length.
      const std::size_t rest = Wide(synced.File("Pelldeck.dat")).size() + 1;
      ASSERT_LT(rest, c.fullNameLength);
      folder.assign(c.fullNameLength - rest, L'M');
    }
    const std::wstring targetName =
        Wide(synced.Path()) + folder + (folder.empty() ? L"" : L"\\") + L"Pelldeck.dat";
    if (c.fullNameLength != 0) {
      ASSERT_EQ(c.fullNameLength, targetName.size());
    }
    ASSERT_EQ(c.ansiName, AnsiCallsCanTake(targetName));
    std::string targetFolder = UnixPathOf(synced.File("Pelldeck.dat"));
    ASSERT_FALSE(targetFolder.empty());
    targetFolder.resize(targetFolder.rfind('/'));
    const HostRemoval removal(folder.empty() ? std::string()
                                             : targetFolder + "/" +
                                                   HostName(folder.substr(0, folder.find(L'\\'))));
    if (!folder.empty()) {
      const std::string moved = targetFolder + "/" + HostName(folder);
      ASSERT_TRUE(RunHost("mkdir -p " + ShellWord(moved) + " && mv " +
                          ShellWord(targetFolder + "/Pelldeck.dat") + " " + ShellWord(moved)));
      targetFolder = moved;
    }
    const bool named = SystemGivesFinalName(targetName);
    ASSERT_TRUE(named || c.refusedWhereUnnamed);
    const std::string target = targetFolder + "/Pelldeck.dat";
    ASSERT_TRUE(RunHost("ln -s " + ShellWord(target) + " " + ShellWord(link)));
    ASSERT_TRUE(RunHost("test -L " + ShellWord(link)));

    HWND top = Start();
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, WaitForRootPanel());
    EXPECT_EQ(nullptr, WaitForBox(launcher_.Id(), nullptr, 300)) << "the file read whole";
    PostMessageA(top, WM_COMMAND, IDM_EXIT, 0);
    if (!named) {
      HWND box = WaitForBox(launcher_.Id(), "App", kExitTimeout);
      ASSERT_NE(nullptr, box);
      EXPECT_NE(std::string::npos, BoxText(box).find("保存できませんでした")) << BoxText(box);
      PressOk(box);
    }
    EXPECT_EQ(0u, WaitExitCode());

    EXPECT_TRUE(RunHost("test -L " + ShellWord(link))) << "the link was replaced by a file";
    std::string leadsTo;
    EXPECT_TRUE(RunHost("readlink " + ShellWord(link), &leadsTo));
    EXPECT_EQ(target + "\n", leadsTo);
    // Read with LF line ends; written anew as the writer writes into the file the link names,
    // or, refused, as it was.
    std::string saved;
    EXPECT_TRUE(RunHost("cat " + ShellWord(target), &saved));
    EXPECT_TRUE(saved == (named ? SampleDataFile() : SampleDataFileWithLf())) << saved;
    std::string besideTarget;
    EXPECT_TRUE(RunHost("ls -A " + ShellWord(targetFolder), &besideTarget));
    EXPECT_EQ("Pelldeck.dat\n", besideTarget) << "a temporary file was left";
    EXPECT_FALSE(folder_.Exists("Pelldeck.dat.tmp"));
  }
}

// A data file that reads as incomplete but can be copied (an empty one) is copied aside before
// anything could write it, under a name no earlier copy has; the user is told the name.
TEST_F(Launcher, IncompleteDataFileIsCopiedAsideFirst) {
  UseRealHook();
  ASSERT_TRUE(folder_.Write("Pelldeck.dat", ""));
  ASSERT_TRUE(folder_.Write("Pelldeck.dat.bak", "an earlier copy"));

  ASSERT_TRUE(launcher_.Start(folder_.File("Tavrin.exe")));
  HWND box = WaitForBox(launcher_.Id(), "App", kStartTimeout);
  ASSERT_NE(nullptr, box);
  EXPECT_NE(std::string::npos, BoxText(box).find("Pelldeck.dat.1.bak")) << BoxText(box);
  PressOk(box);
  HWND top = WaitForWindow("Tavrin", launcher_.Id(), kStartTimeout);
  ASSERT_NE(nullptr, top);
  ASSERT_NE(nullptr, WaitForRootPanel());
  EXPECT_EQ(0u, ExitThroughMenu(top));

  EXPECT_EQ("an earlier copy", folder_.Read("Pelldeck.dat.bak"));
  EXPECT_TRUE(folder_.Exists("Pelldeck.dat.1.bak"));
  EXPECT_EQ("", folder_.Read("Pelldeck.dat.1.bak"));
  EXPECT_EQ(EmptyTreeDataFile(), folder_.Read("Pelldeck.dat"));
}

// Files the reader takes in only in part although it reads them to their end: hand-indented by
// four blanks per level, saved as UTF-16, nested deeper than the launcher keeps. The tree read
// is not the file's tree, so the original is copied aside and the user told so before the
// launcher goes on; at a clean exit the copy still holds the original bytes.
TEST_F(Launcher, FileReadOnlyInPartIsCopiedAsideAndReported) {
  UseRealHook();
  std::string fourBlanks;
  for (char c : SampleDataFile()) {
    fourBlanks += c;
    if (c == '\n') fourBlanks += "  ";  // every line below the declaration gets two more
  }
  std::string utf16 = "\xFF\xFE";
  for (char c : SampleDataFile()) {
    // The sample's Japanese names are Shift_JIS; the ASCII around them is what makes UTF-16.
    utf16 += c;
    utf16 += '\0';
  }
  std::string deep = "<RootNode Direction='0' >\r\n";
  for (int i = 0; i < 70; ++i)
    deep += "  <DirNode Name='level " + std::to_string(i + 1) + "' >\r\n";
  deep += "  <CmdNode name='deepest' Value='C:\\windows\\notepad.exe' />\r\n";
  for (int i = 0; i < 70; ++i) deep += "  </DirNode>\r\n";
  deep += "</RootNode>";

  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {{"four blanks per level", fourBlanks},
               {"a UTF-16 copy of a good file", utf16},
               {"70 levels", deep}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(folder_.Write("Pelldeck.dat", c.bytes));
    DeleteFileA(folder_.File("Pelldeck.dat.bak").c_str());
    ASSERT_TRUE(launcher_.Start(folder_.File("Tavrin.exe")));
    HWND box = WaitForBox(launcher_.Id(), "App", kStartTimeout);
    ASSERT_NE(nullptr, box);
    EXPECT_NE(std::string::npos, BoxText(box).find("Pelldeck.dat.bak")) << BoxText(box);
    PressOk(box);
    HWND top = WaitForWindow("Tavrin", launcher_.Id(), kStartTimeout);
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, WaitForRootPanel());
    EXPECT_EQ(0u, ExitThroughMenu(top));
    EXPECT_TRUE(folder_.Read("Pelldeck.dat.bak") == c.bytes) << "the original is not in the copy";
  }
}

// Data files that once read as whole although the tree lost part of them, each started and
// ended by the end of the session: a name whose closing apostrophe is missing (the command's
// path went with it), a NUL inside a name (the rest of the name went). Each now gives the box
// and keeps its original bytes in the copy. A file whose lines end in CR alone is read as those
// lines and written back with CR LF, the same tree; so is the launcher's own file, with neither
// a box nor a copy.
TEST_F(Launcher, DamagedDataFilesAreKeptAndReportedAtAnEndedSession) {
  UseRealHook();
  const std::string sample = SampleDataFile();
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string bytes = sample;
    const std::size_t at = bytes.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
  };
  std::string crAlone;
  for (char c : sample) {
    if (c != '\n') crAlone += c;
  }

  const struct {
    const char* what;
    std::string bytes;
    bool readInPart;
  } cases[] = {
      {"an apostrophe missing after a name", replaced("name='calc' ", "name='calc "), true},
      {"a NUL inside a name", replaced("name='web'", std::string("name='w\0eb'", 11)), true},
      {"lines ended by CR alone", crAlone, false},
      {"the launcher's own file", sample, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(RunOneSession(c.bytes, c.readInPart));

    if (c.readInPart) {
      EXPECT_TRUE(folder_.Read("Pelldeck.dat.bak") == c.bytes) << "the original is not in the copy";
    } else {
      EXPECT_FALSE(folder_.Exists("Pelldeck.dat.bak"));
      EXPECT_EQ(sample, folder_.Read("Pelldeck.dat")) << "not the same tree, written with CR LF";
    }
  }
}

// Data files whose directories end in the wrong place, each started and ended by the end of
// the session. Each of them once read as whole although buttons moved between folders, and the
// launcher wrote the moved tree over the file; now each gives the box and keeps its original
// bytes in the copy, and the tree saved is the one read. A file with LF CR line ends reads as
// its lines and is written back with CR LF, with neither a box nor a copy.
TEST_F(Launcher, DataFilesWhoseDirectoriesEndAstrayAreKeptAndReported) {
  UseRealHook();
  for (const damagedshapes::Case& c : damagedshapes::Cases()) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty()) << "the sample has no such line to damage";
    const bool readInPart = c.dropped > 0;
    ASSERT_NO_FATAL_FAILURE(RunOneSession(c.bytes, readInPart));

    if (readInPart) {
      EXPECT_TRUE(folder_.Read("Pelldeck.dat.bak") == c.bytes) << "the original is not in the copy";
    } else {
      EXPECT_FALSE(folder_.Exists("Pelldeck.dat.bak"));
    }
    EXPECT_TRUE(folder_.Read("Pelldeck.dat") == c.written) << "not the tree read, as written";
  }
}

// A tree of two commands as the writer writes it: the first takes its icon from `iconFile`, the
// second names a program that does not exist, so it shows the program's own command icon.
std::string IconRowDataFile(const std::string& iconFile, const std::string& missingProgram) {
  cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
  root.PushCNode(new cmdlib::CCmdElem("icon", "C:\\windows\\notepad.exe", "", "", "Normal", "0",
                                      iconFile.c_str()));
  root.PushCNode(
      new cmdlib::CCmdElem("missing", missingProgram.c_str(), "", "", "Normal", "0", ""));
  CArchive archive;
  return archive.FormatTree(&root);
}

// Message boxes of any process but this one (the system's crash box is another program's), but
// for the dialog `besides`, described for a failure message and closed, so that none outlives
// the test.
std::string CloseForeignBoxes(HWND besides = nullptr) {
  std::string seen;
  for (HWND box : FindWindows("#32770", 0)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(box, &owner);
    if (owner == GetCurrentProcessId() || box == besides || !IsWindowVisible(box)) continue;
    seen += "[" + WindowText(box) + "] " + BoxText(box);
    PostMessageA(box, WM_CLOSE, 0, 0);
  }
  return seen;
}

// The settings of the icon tests: the default layout at a known place, with nothing that moves or
// covers the buttons (no tray icon, no animation, no opening under the pointer).
constexpr char kIconTestSettings[] =
    "[WINDOW]\r\nPosX=100\r\nPosY=100\r\n[OPTION]\r\nIDS_STASKTRY=0\r\nIDS_SBUTTONDISP=0\r\n"
    "IDS_SPOINTOPEN=0\r\nIDS_SREVBUTTON=0\r\nIDS_SPANELANIM=0\r\n";
// The default layout: a column of 38-pixel squares below a 10-pixel caption strip, each icon
// drawn 34 pixels wide two pixels inside its square.
constexpr int kCell = 38;
constexpr int kCaption = 10;

// How many pixels of the icons in squares `a` and `b` of a captured column differ.
int DifferingPixels(const Canvas& shown, int a, int b) {
  int differing = 0;
  for (int y = 2; y < kCell - 2; ++y) {
    for (int x = 2; x < kCell - 2; ++x) {
      if (shown.Pixel(x, a * kCell + y) != shown.Pixel(x, b * kCell + y)) ++differing;
    }
  }
  return differing;
}

// Whether square `a` of a captured column is one colour: no icon drawn in it.
bool FlatSquare(const Canvas& shown, int a) {
  for (int y = 2; y < kCell - 2; ++y) {
    for (int x = 2; x < kCell - 2; ++x) {
      if (shown.Pixel(x, a * kCell + y) != shown.Pixel(2, a * kCell + 2)) return false;
    }
  }
  return true;
}

HWND Launcher::WaitForRootPanelOrBox(DWORD started) {
  HWND panel = nullptr;
  std::string boxes;
  WaitUntil(
      [&] {
        for (HWND window : FindWindows("TavrinPanel", launcher_.Id())) {
          if (IsWindowVisible(window)) panel = window;
        }
        boxes = CloseForeignBoxes();
        return panel != nullptr || !boxes.empty() || !launcher_.Running();
      },
      kStartTimeout);
  EXPECT_EQ("", boxes) << "a box came at start-up";
  EXPECT_NE(nullptr, panel) << "no root panel";
  const DWORD took = GetTickCount() - started;
  std::printf("the root panel showed after %lu ms\n", static_cast<unsigned long>(took));
  EXPECT_LT(took, kPanelInNormalTime) << "the root panel came late";
  if (!boxes.empty() || panel == nullptr) {
    launcher_.Kill();
    return nullptr;
  }
  return panel;
}

void Launcher::CaptureButtons(HWND panel, int buttons, Canvas* shown) {
  RECT rect;
  ASSERT_TRUE(GetWindowRect(panel, &rect));
  ASSERT_EQ(kCell, rect.right - rect.left);
  ASSERT_EQ(kCaption + buttons * kCell, rect.bottom - rect.top);
  // Wine copies a repaint to the display a little later: two captures a moment apart must agree.
  Canvas again(kCell, buttons * kCell);
  const auto same = [&] {
    for (int y = 0; y < buttons * kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        if (shown->Pixel(x, y) != again.Pixel(x, y)) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(WaitUntil(
      [&] {
        shown->CaptureScreen(rect.left, rect.top + kCaption);
        PumpMessages(150);
        again.CaptureScreen(rect.left, rect.top + kCaption);
        return same();
      },
      5000));
  EXPECT_EQ("", CloseForeignBoxes()) << "a box came";
}

void Launcher::ChooseInButtonSettings(HWND top, const std::vector<std::string>& names) {
  PostMessageA(top, WM_COMMAND, IDM_BUTTONSETTING, 0);
  HWND settings = WaitForBox(launcher_.Id(), "Tavrinボタン設定", kStartTimeout);
  ASSERT_NE(nullptr, settings);
  HWND treeView = nullptr;
  const auto next = [&](HTREEITEM item, WPARAM code) {
    DWORD_PTR found = 0;
    SendMessageTimeoutA(treeView, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item),
                        SMTO_ABORTIFHUNG, 5000, &found);
    return reinterpret_cast<HTREEITEM>(found);
  };
  // The window is found as soon as it exists, before its tree is made and filled.
  HTREEITEM item = nullptr;
  EXPECT_TRUE(WaitUntil(
      [&] {
        treeView = GetDlgItem(settings, IDC_BS_TREE);
        item = next(next(nullptr, TVGN_ROOT), TVGN_CHILD);
        return item != nullptr && IsWindowVisible(settings);
      },
      kStartTimeout));
  for (const std::string& name : names) {
    ASSERT_NE(nullptr, item) << "no item for " << name;
    DWORD_PTR selected = 0;
    SendMessageTimeoutA(treeView, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item),
                        SMTO_ABORTIFHUNG, 5000, &selected);
    EXPECT_NE(0u, selected);
    EXPECT_EQ(name, ControlText(GetDlgItem(settings, IDC_BS_NAME)));
    item = next(item, TVGN_NEXT);
  }
  PumpMessages(300);
  EXPECT_EQ("", CloseForeignBoxes(settings)) << "a box came in the button-settings window";
  PostMessageA(settings, WM_COMMAND, IDC_BS_CANCEL, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(settings); }, kExitTimeout));
}

void Launcher::EndSessionKeeping(HWND top, const std::string& dataFile) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(top, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
  EXPECT_EQ(0u, WaitExitCode());
  EXPECT_EQ(dataFile, folder_.Read("Pelldeck.dat")) << "not the tree that was read";
  EXPECT_FALSE(folder_.Exists("Pelldeck.dat.bak"));
}

// Icon files named by a button whose directory points outside the file once ended the launcher
// inside the system's icon reader at every start, before the root panel showed; so did a PNG
// image claiming 32768 x 32768 pixels, a one-byte image ending the file on a page, a 32-bit
// bitmap claiming 0x10000000 x 2 pixels and a bitmap with a core header whose colour table reads
// as 32 bits, which the sweep against Wine's readers found (tests/sweep). A PNG image whose tEXt
// chunk claims 2 GiB before the image data held the panel back for seconds. Now such a button
// shows the program's command icon, like a button whose program is missing; the panel shows in
// normal time, no box comes, and a clean end writes the same tree back. A whole icon file, of a
// bitmap (of 32 or 256 pixels) or of a PNG image, still gives its own picture.
TEST_F(Launcher, DamagedIconFilesGiveTheCommandIconAndTheDataFileIsKept) {
  UseRealHook();
  using namespace iconfiles;
  constexpr std::uint32_t kIconRgb = 0xE628A0;
  constexpr COLORREF kIconColour = RGB(0xE6, 0x28, 0xA0);
  const std::string image = Image(32, 32, kIconRgb);
  const std::uint32_t imageSize = static_cast<std::uint32_t>(image.size());
  // An image that, cut short, ends several pages before its entry says it does.
  const std::string large = Image(64, 64, kIconRgb);
  const std::uint32_t largeSize = static_cast<std::uint32_t>(large.size());
  ProgramFolder elsewhere;

  const struct {
    const char* what;
    const char* shot;
    std::string bytes;
    bool bareName;  // named without a folder, the launcher started from another folder
    bool whole;
  } cases[] = {
      {"65,535 images claimed in 22 bytes", "launcher-icon-too-many-images.png",
       TooManyImagesFile(), false, false},
      {"an image offset past the end", "launcher-icon-offset-past-end.png",
       Directory(kIcon, 1, {{imageSize, 0x100000}}) + image, false, false},
      {"an image cut short", "launcher-icon-image-cut-short.png",
       Directory(kIcon, 1, {{largeSize, 22}}) + large.substr(0, 1000), false, false},
      {"the 22 bytes by a bare name", "launcher-icon-bare-name.png", TooManyImagesFile(), true,
       false},
      {"a PNG image claiming 32768 x 32768", "launcher-icon-png-claiming-32768.png",
       PngClaimingTooMuchFile(kIconRgb), false, false},
      {"a one-byte image ending the file on a page", "launcher-icon-one-byte-on-page-end.png",
       OneByteImageOnPageEndFile(), false, false},
      {"a 32-bit image claiming 0x10000000 x 2", "launcher-icon-bitmap-claiming-0x10000000.png",
       BitmapClaimingTooWideFile(kIconRgb), false, false},
      {"a core header whose colour table reads as 32 bits", "launcher-icon-core-header.png",
       CoreHeaderIconFile(), false, false},
      {"a PNG image whose tEXt claims 0x7FFF0000 bytes before the image data",
       "launcher-icon-png-text-claim.png", PngChunkClaimingTooMuchFile(kIconRgb), false, false},
      {"a whole icon", "launcher-icon-whole.png", WholeFile(kIcon, {image}), false, true},
      {"a whole 256-pixel bitmap icon", "launcher-icon-bitmap256-whole.png",
       WholeFile(kIcon, {Image(256, 256, kIconRgb)}), false, true},
      {"a whole PNG icon", "launcher-icon-png-whole.png",
       WholeFile(kIcon, {PngImage(256, 256, kIconRgb)}), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(folder_.Write("button.ico", c.bytes));
    const std::string dataFile = IconRowDataFile(
        c.bareName ? "button.ico" : folder_.File("button.ico"), folder_.File("missing.exe"));
    ASSERT_TRUE(folder_.Write("Pelldeck.dat", dataFile));
    ASSERT_TRUE(folder_.Write("Tavrin.INI", kIconTestSettings));
    const DWORD started = GetTickCount();
    ASSERT_TRUE(
        launcher_.Start(folder_.File("Tavrin.exe"), "", c.bareName ? elsewhere.Path() : ""));

    // Every row is tried, also after one has failed.
    HWND panel = WaitForRootPanelOrBox(started);
    if (panel == nullptr) continue;
    HWND top = WaitForWindow("Tavrin", launcher_.Id(), kStartTimeout);
    ASSERT_NE(nullptr, top);

    Canvas shown(kCell, 2 * kCell);
    ASSERT_NO_FATAL_FAILURE(CaptureButtons(panel, 2, &shown));
    EXPECT_TRUE(SaveScreenshot(c.shot, panel));
    // The icons' squares: the first button's against the second's, the command icon.
    EXPECT_FALSE(FlatSquare(shown, 1)) << "no command icon on the second button";
    if (c.whole) {
      EXPECT_EQ(kIconColour, shown.Pixel(kCell / 2, kCell / 2)) << "not the file's own picture";
    } else {
      EXPECT_EQ(0, DifferingPixels(shown, 0, 1))
          << "the first button does not show the command icon";
    }

    // The button-settings window reads the same file for the button's tree item and, once the
    // item is chosen, for its preview.
    ASSERT_NO_FATAL_FAILURE(ChooseInButtonSettings(top, {"icon"}));
    EndSessionKeeping(top, dataFile);
  }
}

// Where a program's resource directory lies in its file, as its headers say; size 0 when they
// name none inside a section.
struct FileSpan {
  std::size_t offset = 0;
  std::size_t size = 0;
};

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    const std::size_t place = at + static_cast<std::size_t>(i);
    value = value << 8 | (place < bytes.size() ? static_cast<unsigned char>(bytes[place]) : 0u);
  }
  return value;
}

FileSpan ResourceDirectoryOf(const std::string& program) {
  const std::size_t header = LittleEndian(program, 0x3C, 4);
  if (LittleEndian(program, header, 4) != 0x4550) return {};  // "PE\0\0"
  const std::size_t sections = LittleEndian(program, header + 6, 2);
  const std::size_t optional = header + 24;
  const std::size_t sectionTable = optional + LittleEndian(program, header + 20, 2);
  // The data directories follow 96 bytes of fixed fields (112 in a 64-bit program); the
  // resources' is the third.
  const std::size_t directories =
      optional + (LittleEndian(program, optional, 2) == 0x20B ? 112 : 96);
  const std::uint32_t address = LittleEndian(program, directories + 2 * 8, 4);
  const std::uint32_t size = LittleEndian(program, directories + 2 * 8 + 4, 4);
  for (std::size_t i = 0; i < sections; ++i) {
    const std::size_t section = sectionTable + i * 40;
    const std::uint32_t start = LittleEndian(program, section + 12, 4);
    const std::uint32_t rawSize = LittleEndian(program, section + 16, 4);
    const std::uint32_t rawOffset = LittleEndian(program, section + 20, 4);
    if (address >= start && address - start < rawSize) {
      return {rawOffset + (address - start), size};
    }
  }
  return {};
}

// `program` with every entry of its top-level resource directory pointing 2 GiB past the
// directory, each still marked as the kind it was (a directory or a data entry).
std::string WithFarResourceEntries(std::string program, const FileSpan& resources) {
  const std::size_t entries = LittleEndian(program, resources.offset + 12, 2) +
                              LittleEndian(program, resources.offset + 14, 2);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t field = resources.offset + 16 + i * 8 + 4;
    const std::uint32_t pointing = (LittleEndian(program, field, 4) & 0x80000000u) | 0x7FFFFFF0u;
    for (int b = 0; b < 4; ++b) program[field + b] = static_cast<char>(pointing >> (8 * b));
  }
  return program;
}

// A root panel of five buttons: a command running `program`, a command taking its icon from
// `iconFile`, a sub-panel taking its icon from `panelIconFile`; then the two defaults, a command
// whose program `missing` is not there and a sub-panel without an icon file.
std::string ProgramRowDataFile(const std::string& program, const std::string& iconFile,
                               const std::string& panelIconFile, const std::string& missing) {
  cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
  root.PushCNode(new cmdlib::CCmdElem("value", program.c_str(), "", "", "Normal", "0", ""));
  root.PushCNode(new cmdlib::CCmdElem("iconfile", "C:\\windows\\notepad.exe", "", "", "Normal", "0",
                                      iconFile.c_str()));
  root.PushCNode(new cmdlib::CCmdDir("panel", "0", "0", panelIconFile.c_str(), "", "", ""));
  root.PushCNode(new cmdlib::CCmdElem("missing", missing.c_str(), "", "", "Normal", "0", ""));
  root.PushCNode(new cmdlib::CCmdDir("plain", "0", "0", "", "", "", ""));
  CArchive archive;
  return archive.FormatTree(&root);
}

// Damaged programs behind a button once ended the launcher inside the system's icon reader at
// every start: cut short as a half-written download is, cut inside the resources, or with the
// resource tree pointing far outside the file; and the forms the sweep against Wine's readers
// found (tests/sweep), built on a small program: an empty language directory, the icon group
// named 0x0001000E, a one-byte icon ending the file on a page, a PNG icon claiming 32768 x 32768
// pixels, a 32-bit icon claiming 0x10000000 x 2 pixels (on a small program, and on the launcher's
// own 32-bit icons); and 16-bit programs whose resource table lies above their resident names,
// past the file or in the icon's bytes. A small program whose PNG icon's tEXt chunk claims 2 GiB
// held the panel back for tens of seconds. Each, as a command's program, as a command's icon file
// and as a sub-panel's icon file, now gives the default icon with no box, the panel shows in
// normal time, and a clean end writes the same tree back. A whole program, the launcher or a
// small one of a PNG icon, keeps its own icon in all three places.
TEST_F(Launcher, DamagedProgramsGiveTheDefaultIconsAndTheDataFileIsKept) {
  UseRealHook();
  const std::string program = folder_.Read("Tavrin.exe");
  const FileSpan resources = ResourceDirectoryOf(program);
  ASSERT_GT(resources.size, 16u) << "no resource directory in the launcher";
  ASSERT_LE(resources.offset + resources.size, program.size());
  ASSERT_GT(program.size(), 400000u);

  struct Case {
    std::string what;
    std::string shot;
    std::string bytes;
    bool whole;
  };
  std::vector<Case> cases = {
      {"cut to 400,000 bytes", "launcher-program-cut-short.png", program.substr(0, 400000), false},
      {"cut at nine tenths of its resources", "launcher-program-cut-in-resources.png",
       program.substr(0, resources.offset + resources.size * 9 / 10), false},
      {"top-level resource entries far outside", "launcher-program-far-resource-entries.png",
       WithFarResourceEntries(program, resources), false},
      {"whole", "launcher-program-whole.png", program, true},
      {"a small program of a PNG icon, whole", "launcher-program-png-whole.png",
       programfiles::ProgramWithPngIcon(0xE628A0), true},
      {"a small program of a PNG icon whose tEXt claims 0x7FFF0000 bytes before the image data",
       "launcher-program-png-text-claim.png",
       programfiles::MakePeProgramOf(
           false, {iconfiles::WithChunkClaiming(iconfiles::PngImage(256, 256, 0xE628A0), "tEXt",
                                                0x7FFF0000u, false)})
           .bytes,
       false},
  };
  for (const programfiles::ReaderCrashForm& form : programfiles::ReaderCrashPrograms()) {
    cases.push_back(
        {form.what, std::string("launcher-program-") + form.name + ".png", form.bytes, false});
  }
  int claimed = 0;
  cases.push_back({"its 32-bit icons claiming 0x10000000 x 2",
                   "launcher-program-own-icons-claiming-0x10000000.png",
                   programfiles::WithBitmapIconsClaiming(program, 32, 0x10000000u, 2, &claimed),
                   false});
  ASSERT_GT(claimed, 0) << "the launcher has no 32-bit icon";
  constexpr int kButtons = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A file each, as the icon cache would give the second button the first one's picture.
    for (const char* name : {"value.exe", "iconfile.exe", "panel.exe"}) {
      ASSERT_TRUE(folder_.Write(name, c.bytes));
    }
    const std::string dataFile =
        ProgramRowDataFile(folder_.File("value.exe"), folder_.File("iconfile.exe"),
                           folder_.File("panel.exe"), folder_.File("missing.exe"));
    ASSERT_TRUE(folder_.Write("Pelldeck.dat", dataFile));
    ASSERT_TRUE(folder_.Write("Tavrin.INI", kIconTestSettings));
    const DWORD started = GetTickCount();
    ASSERT_TRUE(launcher_.Start(folder_.File("Tavrin.exe")));

    HWND panel = WaitForRootPanelOrBox(started);
    if (panel == nullptr) continue;
    HWND top = WaitForWindow("Tavrin", launcher_.Id(), kStartTimeout);
    ASSERT_NE(nullptr, top);
    Canvas shown(kCell, kButtons * kCell);
    ASSERT_NO_FATAL_FAILURE(CaptureButtons(panel, kButtons, &shown));
    EXPECT_TRUE(SaveScreenshot(c.shot, panel));

    // Squares 3 and 4 hold the command icon and the panel icon.
    EXPECT_FALSE(FlatSquare(shown, 3)) << "no command icon";
    EXPECT_FALSE(FlatSquare(shown, 4)) << "no panel icon";
    EXPECT_NE(0, DifferingPixels(shown, 3, 4));
    if (c.whole) {
      EXPECT_NE(0, DifferingPixels(shown, 0, 3)) << "the program's own icon is not shown";
      EXPECT_EQ(0, DifferingPixels(shown, 0, 1)) << "the icon file's icon is not the program's";
      EXPECT_EQ(0, DifferingPixels(shown, 0, 2)) << "the panel's icon is not the program's";
    } else {
      EXPECT_EQ(0, DifferingPixels(shown, 0, 3)) << "the command does not show the command icon";
      EXPECT_EQ(0, DifferingPixels(shown, 1, 3)) << "the icon file gave a picture";
      EXPECT_EQ(0, DifferingPixels(shown, 2, 4)) << "the panel does not show the panel icon";
    }

    ASSERT_NO_FATAL_FAILURE(
        ChooseInButtonSettings(top, {"value", "iconfile", "panel", "missing", "plain"}));
    EndSessionKeeping(top, dataFile);
  }
}

// A data file marked read-only stays as it is: the save at exit says it failed, and the file
// keeps its bytes (LF line ends, which the writer would have made CR LF).
TEST_F(Launcher, ReadOnlyDataFileIsNotReplacedAtExit) {
  UseRealHook();
  const std::string path = folder_.File("Pelldeck.dat");
  ASSERT_TRUE(folder_.Write("Pelldeck.dat", SampleDataFileWithLf()));
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  HWND top = Start();
  ASSERT_NE(nullptr, top);
  ASSERT_NE(nullptr, WaitForRootPanel());
  EXPECT_EQ(nullptr, WaitForBox(launcher_.Id(), nullptr, 300)) << "the file read whole";
  PostMessageA(top, WM_COMMAND, IDM_EXIT, 0);
  HWND box = WaitForBox(launcher_.Id(), "App", kExitTimeout);
  ASSERT_NE(nullptr, box);
  EXPECT_NE(std::string::npos, BoxText(box).find("保存できませんでした")) << BoxText(box);
  PressOk(box);
  EXPECT_EQ(0u, WaitExitCode());
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(folder_.Read("Pelldeck.dat") == SampleDataFileWithLf()) << "the file was replaced";
  EXPECT_FALSE(folder_.Exists("Pelldeck.dat.tmp"));
}

// The tray callback opens the popup menu for a button press, and only for one; the exit command
// chosen while the menu is open waits until the menu has closed.
TEST_F(Launcher, TrayCallbackOpensThePopupMenu) {
  UseRealHook();
  ASSERT_TRUE(folder_.Write("Pelldeck.dat", SampleDataFile()));
  HWND top = Start();
  ASSERT_NE(nullptr, top);
  ASSERT_NE(nullptr, WaitForRootPanel());
  const UINT trayMessage = RegisterWindowMessageA("TvBarDlgMessage");
  ASSERT_NE(0u, trayMessage);

  for (LPARAM event : {LPARAM{WM_MOUSEMOVE}, LPARAM{WM_RBUTTONUP}, LPARAM{WM_LBUTTONDBLCLK}}) {
    PostMessageA(top, trayMessage, 0, event);
    EXPECT_EQ(nullptr, WaitForWindow("#32768", launcher_.Id(), 700)) << "event " << event;
  }

  for (LPARAM event : {LPARAM{WM_RBUTTONDOWN}, LPARAM{WM_LBUTTONDOWN}}) {
    PostMessageA(top, trayMessage, 0, event);
    HWND menu = WaitForWindow("#32768", launcher_.Id(), 5000);
    ASSERT_NE(nullptr, menu) << "event " << event;
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(menu) != FALSE; }, 2000));
    PumpMessages(300);
    if (event == WM_RBUTTONDOWN) {
      EXPECT_TRUE(SaveScreenshot("launcher-tray-menu.png"));
    }
    RECT rect;
    ASSERT_TRUE(GetWindowRect(menu, &rect));
    EXPECT_GT(rect.bottom - rect.top, rect.right - rect.left) << "six items and three lines";

    if (event == WM_LBUTTONDOWN) {
      PostMessageA(top, WM_COMMAND, IDM_EXIT, 0);
      PumpMessages(800);
      EXPECT_TRUE(launcher_.Running()) << "the exit did not wait for the menu";
    }
    PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    if (event == WM_RBUTTONDOWN) {
      EXPECT_TRUE(WaitForNoWindow("#32768", launcher_.Id(), 5000) ||
                  !IsWindowVisible(FindWindows("#32768", launcher_.Id()).front()));
    }
  }
  EXPECT_EQ(0u, WaitExitCode());
  EXPECT_EQ(SampleDataFile(), folder_.Read("Pelldeck.dat"));
}

// The hook library is called as the launcher's life goes: its target is the top window, the
// hooks are installed once and removed at exit.
TEST_F(Launcher, HookLibraryGetsTheTopWindowAndIsEndedAtExit) {
  UseFakeHook();
  ASSERT_TRUE(folder_.Write("Pelldeck.dat", SampleDataFile()));
  HWND top = Start();
  ASSERT_NE(nullptr, top);
  ASSERT_NE(nullptr, WaitForRootPanel());
  EXPECT_EQ(0u, ExitThroughMenu(top));
  const std::string expected =
      "InitHookDll " + std::to_string(reinterpret_cast<ULONG_PTR>(top)) + "\nSetHook\nEndHook\n";
  EXPECT_EQ(expected, folder_.Read("hooklog.txt"));
}

// SetHook failing ends the program through the "Tavrin Exception" box with exit code 2, after
// the tray icon was removed; nothing is saved.
TEST_F(Launcher, SetHookFailureShowsTheExceptionBoxAndEndsWithTwo) {
  UseFakeHook();
  ASSERT_TRUE(folder_.Write("Pelldeck.dat", SampleDataFileWithLf()));
  SetEnvironmentVariableA("TAVRIN_FAKE_SETHOOK", "fail");
  HWND top = Start();
  SetEnvironmentVariableA("TAVRIN_FAKE_SETHOOK", nullptr);
  ASSERT_NE(nullptr, top);
  HWND box = WaitForBox(launcher_.Id(), "Tavrin Exception", kStartTimeout);
  ASSERT_NE(nullptr, box);
  const std::string text = BoxText(box);
  EXPECT_NE(std::string::npos, text.find("Function= Error PelldeckH::SetHook()")) << text;
  EXPECT_NE(std::string::npos, text.find("-Error=5")) << text;
  EXPECT_FALSE(TrayIconPresent(top)) << "the tray icon outlived the fatal error";
  EXPECT_TRUE(SaveScreenshot("launcher-sethook-failure.png", box));
  PressOk(box);
  EXPECT_EQ(2u, WaitExitCode());
  EXPECT_EQ(SampleDataFileWithLf(), folder_.Read("Pelldeck.dat"));
  EXPECT_FALSE(folder_.Exists("Tavrin.INI"));
  EXPECT_EQ("InitHookDll " + std::to_string(reinterpret_cast<ULONG_PTR>(top)) + "\nSetHook fail\n",
            folder_.Read("hooklog.txt"));
}

}  // namespace
