// The launcher in a program folder whose name the ANSI code page cannot hold ("Jürgen"), beside
// the folder a best-fit conversion of that name leads to ("Jurgen"): it uses its own files
// through the folder's short name, and where the system gives no short name it says so and
// touches nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

#include "App.h"
#include "BestFitFolders.h"
#include "Harness.h"
#include "IconFileBytes.h"
#include "ImportRedirect.h"
#include "LauncherTestSupport.h"
#include "ModuleHelpers.h"
#include "ModulePath.h"
#include "Parm.h"
#include "resource.h"

using namespace harness;
using namespace launchertest;

namespace {

constexpr DWORD kStartTimeout = 15000;
constexpr DWORD kExitTimeout = 15000;
constexpr int kAboutTextId = 1007;  // the version dialog's text box

// The root panel's layout as the settings files below give it: a column of 38-pixel cells (size
// 30, margins 2) below a 10-pixel caption strip.
constexpr int kCell = 38;
constexpr int kCaption = 10;
const char kLayout[] =
    "IDS_SROOTSIZE=30\r\nIDS_SPANELSPACEW=2\r\nIDS_SPANELSPACEH=2\r\nIDS_SCAPTIONSIZE=10\r\n"
    "IDS_STASKTRY=0\r\nIDS_SPANELANIM=0\r\nIDS_SPOINTOPEN=0\r\nIDS_SAUTOALPHA=0\r\n";

// A value of a settings file the ANSI calls cannot name.
std::string WideIniValue(const std::wstring& path, const wchar_t* section, const wchar_t* key) {
  wchar_t value[256] = L"";
  GetPrivateProfileStringW(section, key, L"<missing>", value, 256, path.c_str());
  return Utf8(value);
}

// The names of a folder's contents, for messages.
std::string Names(const std::map<std::wstring, std::string>& contents) {
  std::string names;
  for (const auto& entry : contents) names += Utf8(entry.first) + " ";
  return names;
}

// Both folders filled for the launcher: its own holds the program, the hook library, a data
// file of four commands with LF line ends (written anew at exit, it has CR LF) and a settings
// file placing the panel at (60, 70); the sibling holds a data file of one command and a settings
// file placing it at (400, 300).
void FillFolders(const BestFitFolders& folders, const std::string& program) {
  ASSERT_TRUE(folders.Ready()) << "code page " << GetACP();
  ASSERT_TRUE(folders.CopyIn(program, L"Tavrin.exe"));
  ASSERT_TRUE(folders.CopyIn(BinDir() + "PelldeckH.dll", L"PelldeckH.dll"));
  ASSERT_TRUE(folders.WriteOwn(L"Pelldeck.dat", WithoutCr(LargeDataFile(4))));
  ASSERT_TRUE(folders.WriteOwn(L"Tavrin.INI", std::string("[WINDOW]\r\nPosX=60\r\nPosY=70\r\n"
                                                          "[OPTION]\r\n") +
                                                  kLayout));
  ASSERT_TRUE(WriteFileBytes(folders.Sibling("Pelldeck.dat"), LargeDataFile(1)));
  ASSERT_TRUE(
      WriteFileBytes(folders.Sibling("Tavrin.INI"),
                     std::string("[WINDOW]\r\nPosX=400\r\nPosY=300\r\n[OPTION]\r\n") + kLayout));
}

// Runs this program's disabled child test "InUnnamedFolder.DISABLED_<name>" in its copy
// "Tavrin.exe" in the folder "Jürgen"; expects it to run, to end and to pass.
void RunChild(const BestFitFolders& folders, const std::wstring& name) {
  const std::string result = folders.Base().File("child.xml");
  DeleteFileA(result.c_str());
  Process child;
  ASSERT_TRUE(child.Start(folders.Own(L"Tavrin.exe"),
                          L"--gtest_also_run_disabled_tests "
                          L"--gtest_filter=InUnnamedFolder.DISABLED_" +
                              name + L" --gtest_output=xml:" + Wide(result)));
  DWORD code = 0xDEAD;
  EXPECT_TRUE(child.WaitExit(60000, &code)) << "the child test did not end";
  const std::string xml = ReadFileBytes(result);
  EXPECT_EQ(0u, code) << xml;
  // A filter that matched nothing would pass without running anything.
  EXPECT_NE(std::string::npos, xml.find("name=\"InUnnamedFolder\"")) << xml;
}

}  // namespace

// The one way a program or plug-in learns its own file and folder, asked from a program in the
// folder "Jürgen": the program by the folder's short name, a library of the system by its own
// name, and the program folder as every reader of the launcher's files gets it; and a bare icon
// name is checked in that folder, where the system's icon readers find it.
TEST(ProgramFolderName, AModuleInTheFolderIsNamedByItsShortName) {
  char self[MAX_PATH] = "";
  ASSERT_NE(0u, GetModuleFileNameA(nullptr, self, MAX_PATH));
  BestFitFolders folders;
  ASSERT_TRUE(folders.Ready());
  ASSERT_TRUE(folders.CopyIn(self, L"Tavrin.exe"));
  ASSERT_TRUE(folders.CopyIn(BinDir() + "PelldeckH.dll", L"PelldeckH.dll"));
  const std::string shortName = folders.OwnShortName();
  ASSERT_FALSE(shortName.empty()) << "the system gives no short name here";
  // A damaged icon file by a bare name in the folder, and a whole one of that name in the
  // sibling, where a best-fit search for the name would lead.
  ASSERT_TRUE(folders.WriteOwn(L"bare.ico", iconfiles::TooManyImagesFile()));
  ASSERT_TRUE(
      WriteFileBytes(folders.Sibling("bare.ico"),
                     iconfiles::WholeFile(iconfiles::kIcon, {iconfiles::Image(32, 32, 0x2060C0)})));
  SetEnvironmentVariableA("TAVRIN_EXPECTED_FOLDER", shortName.c_str());
  RunChild(folders, L"ModulesAreNamedExactly");
  SetEnvironmentVariableA("TAVRIN_EXPECTED_FOLDER", nullptr);
}

// The system names the folder "Jürgen" by a short name the code page holds (Wine: "J_RG~O11"),
// so the launcher reads its own settings and data file (the panel where its own settings put it,
// with its own data file's four buttons) and writes them at exit, and the sibling "Jurgen", where
// a best-fit name leads, keeps its files byte for byte and gains none.
TEST(ProgramFolderName, TheLauncherUsesItsOwnFilesNotThoseOfTheBestFitSibling) {
  BestFitFolders folders;
  FillFolders(folders, BinDir() + "Tavrin.exe");
  ASSERT_FALSE(folders.OwnShortName().empty()) << "the system gives no short name here";
  const auto siblingBefore = FolderContents(folders.SiblingFolder());

  Process launcher;
  ASSERT_TRUE(launcher.Start(folders.Own(L"Tavrin.exe")));
  HWND top = WaitForWindow("Tavrin", launcher.Id(), kStartTimeout);
  if (!top) {
    HWND box = WaitForBox(launcher.Id(), nullptr, 1000);
    FAIL() << "no top window; box: " << (box ? BoxText(box) : "none");
  }
  HWND panel = WaitForWindow("TavrinPanel", launcher.Id(), kStartTimeout);
  ASSERT_NE(nullptr, panel);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(panel) != FALSE; }, kStartTimeout));
  EXPECT_EQ(nullptr, WaitForBox(launcher.Id(), nullptr, 300));
  RECT rect = {};
  ASSERT_TRUE(GetWindowRect(panel, &rect));
  EXPECT_EQ(60, rect.left);
  EXPECT_EQ(70, rect.top);
  EXPECT_EQ(kCell, rect.right - rect.left);
  EXPECT_EQ(kCaption + 4 * kCell, rect.bottom - rect.top) << "not its own data file's buttons";
  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("launcher-folder-name-own-panel.png", panel));

  // The version dialog reads the launcher's own file's version block.
  PostMessageA(top, WM_COMMAND, IDM_VERSION, 0);
  HWND dialog = WaitForWindow("#32770", launcher.Id(), kStartTimeout, "Tavrin バージョン情報 ");
  ASSERT_NE(nullptr, dialog) << "no version dialog";
  std::string about;
  WaitUntil(
      [&] {
        about = ControlText(GetDlgItem(dialog, kAboutTextId));
        return !about.empty();
      },
      kStartTimeout);
  EXPECT_EQ(0u, about.find("Tavrin\r\n1.0.0.0\r\n")) << about;
  EXPECT_EQ(nullptr, WaitForBox(launcher.Id(), "Tavrin Exception", 300));
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(WaitForNoWindow("#32770", launcher.Id(), kExitTimeout));

  ASSERT_TRUE(SetWindowPos(panel, nullptr, 90, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  PostMessageA(top, WM_COMMAND, IDM_EXIT, 0);
  DWORD code = 0xDEAD;
  ASSERT_TRUE(launcher.WaitExit(kExitTimeout, &code));
  EXPECT_EQ(0u, code);

  EXPECT_EQ("90", WideIniValue(folders.Own(L"Tavrin.INI"), L"WINDOW", L"PosX"));
  EXPECT_EQ("80", WideIniValue(folders.Own(L"Tavrin.INI"), L"WINDOW", L"PosY"));
  EXPECT_EQ("Pelldeck.dat", WideIniValue(folders.Own(L"Tavrin.INI"), L"OPTION", L"IDS_SCOMDFILE"));
  EXPECT_TRUE(folders.ReadOwn(L"Pelldeck.dat") == LargeDataFile(4)) << "not written at exit";
  const auto ownAfter = FolderContents(folders.Own());
  EXPECT_EQ(4u, ownAfter.size()) << Names(ownAfter);
  const auto siblingAfter = FolderContents(folders.SiblingFolder());
  EXPECT_EQ(Names(siblingBefore), Names(siblingAfter));
  EXPECT_TRUE(siblingBefore == siblingAfter) << "the sibling's files changed";
}

// Where the system gives no short name either (a volume without short names; Wine gives one for
// every name, so this launcher's call for it answers nothing): the box says that the folder's
// name cannot be used and that the program must be moved, and the launcher ends with 1, having
// read and written nothing in either folder. The launcher's start-up runs in a copy of this test
// program in the folder, whose own call for the short name is pointed at a stand-in.
TEST(ProgramFolderName, WithoutAShortNameTheLauncherSaysSoAndTouchesNothing) {
  char self[MAX_PATH] = "";
  ASSERT_NE(0u, GetModuleFileNameA(nullptr, self, MAX_PATH));
  BestFitFolders folders;
  FillFolders(folders, self);
  const auto ownBefore = FolderContents(folders.Own());
  const auto siblingBefore = FolderContents(folders.SiblingFolder());

  RunChild(folders, L"StartUpIsRefused");

  EXPECT_TRUE(ownBefore == FolderContents(folders.Own())) << Names(FolderContents(folders.Own()));
  EXPECT_TRUE(siblingBefore == FolderContents(folders.SiblingFolder()))
      << Names(FolderContents(folders.SiblingFolder()));
}

// The child side of AModuleInTheFolderIsNamedByItsShortName.
TEST(InUnnamedFolder, DISABLED_ModulesAreNamedExactly) {
  char expected[MAX_PATH] = "";
  ASSERT_NE(0u, GetEnvironmentVariableA("TAVRIN_EXPECTED_FOLDER", expected, MAX_PATH));
  const ModulePath program(nullptr);
  EXPECT_TRUE(program.IsNamed());
  EXPECT_EQ(ModuleNameSource::kShortName, program.Source());
  EXPECT_EQ(std::string(expected) + "Tavrin.exe", program.File());
  EXPECT_EQ(expected, program.Folder());
  EXPECT_EQ(expected, GetModuleDir());
  EXPECT_EQ(std::string(expected) + "Tavrin.INI", CParm::FilePath());
  // The folder's own files are found through it.
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(program.File().c_str()));

  char system[MAX_PATH] = "";
  ASSERT_NE(0u, GetSystemDirectoryA(system, MAX_PATH));
  const ModulePath library(GetModuleHandleA("kernel32.dll"));
  EXPECT_EQ(ModuleNameSource::kLongName, library.Source());
  EXPECT_EQ(0, lstrcmpiA((std::string(system) + "\\kernel32.dll").c_str(), library.File().c_str()))
      << library.File();

  // The system's icon readers find a bare name in the program's folder, "Jürgen": the check
  // before them looks at that file, not at the sibling's whole one.
  EXPECT_TRUE(IsDamagedIconFile("bare.ico"));
  EXPECT_EQ(nullptr, GetFileIcon(32, "bare.ico", 0));
}

// The child side: the launcher's start-up in this process, in the folder "Jürgen".
TEST(InUnnamedFolder, DISABLED_StartUpIsRefused) {
  ASSERT_NE(nullptr,
            testsupport::ReplaceImport(GetModuleHandleA(nullptr), "KERNEL32.dll",
                                       "GetShortPathNameW", reinterpret_cast<void*>(&NoShortName)));
  std::string text;
  std::atomic<bool> boxSeen(false);
  std::thread watcher([&] {
    HWND box = WaitForBox(GetCurrentProcessId(), "App", kStartTimeout);
    if (!box) return;
    boxSeen = true;
    text = BoxText(box);
    Sleep(300);
    SaveScreenshot("launcher-folder-name-refused.png", box);
    PressOk(box);
  });
  App* app = new App(GetModuleHandleA(nullptr));
  g_App = app;
  const bool started = app->Init();
  watcher.join();
  EXPECT_FALSE(started);
  if (started) app->Exit();
  delete app;
  g_App = nullptr;
  ASSERT_TRUE(boxSeen);
  EXPECT_NE(std::string::npos, text.find("フォルダの名前は使えません")) << text;
  EXPECT_NE(std::string::npos, text.find("別のフォルダに移して")) << text;
}
