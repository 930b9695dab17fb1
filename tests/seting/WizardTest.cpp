// The set-up wizard as the user meets it, under Wine: Seting.exe in a fresh program folder with
// a recording stand-in for Tavrin.exe, the shell folders pointed at fixtures, the pages driven
// with property-sheet messages. Finish writes the two files and starts the launcher; Cancel
// writes nothing and starts nothing.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Archive.h"
#include "BestFitFolders.h"
#include "CmdDir.h"
#include "ExecCmd.h"
#include "Harness.h"
#include "ParmId.h"
#include "ReadMeText.h"
#include "SetingTestSupport.h"
#include "WizardDriver.h"

namespace {

using setingtest::kWaitMs;
using setingtest::Wizard;

// The fixture shell folders, made once for all tests of the program.
struct Fixtures {
  harness::ProgramFolder folder;
  setingtest::ShellFolderRedirect redirect;
  std::string base;
  bool ready = false;

  Fixtures() : base(folder.Path()) {
    ready = setingtest::MakeTree(
                base, {"desk\\", "desk\\メモ帳.lnk", "desk\\ツール\\", "desk\\ツール\\表計算.lnk",
                       "pubdesk\\", "pubdesk\\ツール\\", "pubdesk\\ツール\\共有.lnk", "prog\\",
                       "prog\\アクセサリ\\", "prog\\アクセサリ\\電卓.lnk", "allprog\\",
                       "allprog\\アクセサリ\\", "allprog\\アクセサリ\\ペイント.lnk",
                       "allprog\\管理ツール\\"}) &&
            redirect.SetUser("Desktop", base + "desk") &&
            redirect.SetCommon("Common Desktop", base + "pubdesk") &&
            redirect.SetUser("Programs", base + "prog") &&
            redirect.SetCommon("Common Programs", base + "allprog");
  }

  std::string DesktopShape() const {
    const std::string d = base + "desk\\", p = base + "pubdesk\\";
    return "ツール/[共有.lnk=" + p + "ツール\\共有.lnk 表計算.lnk=" + d + "ツール\\表計算.lnk] " +
           "メモ帳.lnk=" + d + "メモ帳.lnk";
  }
  std::string StartMenuShape() const {
    return "アクセサリ/[電卓.lnk=" + base + "prog\\アクセサリ\\電卓.lnk]";
  }
  std::string AllStartMenuShape() const {
    const std::string u = base + "prog\\", a = base + "allprog\\";
    return "アクセサリ/[ペイント.lnk=" + a + "アクセサリ\\ペイント.lnk 電卓.lnk=" + u +
           "アクセサリ\\電卓.lnk] 管理ツール/[]";
  }
};

Fixtures* g_fixtures = nullptr;

struct Record {
  std::string exe;
  std::string cwd;
};

Record ReadRecord(const std::string& text) {
  Record record;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.compare(0, 4, "exe=") == 0) record.exe = line.substr(4);
    if (line.compare(0, 4, "cwd=") == 0) record.cwd = line.substr(4);
    start = end + 1;
  }
  return record;
}

int IniInt(const std::string& file, const char* key) {
  return static_cast<int>(GetPrivateProfileIntA("OPTION", key, -999999, file.c_str()));
}

std::string IniText(const std::string& file, const char* key) {
  char buffer[MAX_PATH] = "";
  GetPrivateProfileStringA("OPTION", key, "(missing)", buffer, sizeof buffer, file.c_str());
  return buffer;
}

// Files named `names` in the folder `folder` (below the fixtures), made through the "\\?\" form,
// which the wide calls take at any length, and removed again when the object goes.
class LongEntries {
 public:
  LongEntries(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      const std::wstring path = L"\\\\?\\" + harness::Wide(folder + name);
      HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file == INVALID_HANDLE_VALUE) return;
      CloseHandle(file);
      m_paths.push_back(path);
    }
    m_ready = true;
  }
  ~LongEntries() {
    for (const std::wstring& path : m_paths) DeleteFileW(path.c_str());
  }
  LongEntries(const LongEntries&) = delete;
  LongEntries& operator=(const LongEntries&) = delete;
  bool Ready() const { return m_ready; }

 private:
  std::vector<std::wstring> m_paths;
  bool m_ready = false;
};

class WizardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { g_fixtures = new Fixtures(); }
  static void TearDownTestSuite() {
    delete g_fixtures;
    g_fixtures = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(g_fixtures->ready);
    ASSERT_EQ(setingtest::ShellFolderPath(CSIDL_PROGRAMS), g_fixtures->base + "prog");
    // The stand-in records next to itself, in the program folder.
    SetEnvironmentVariableA("TAVRIN_RECORD_FILE", nullptr);
    // Seting.exe needs no library of the launcher's beside it.
    ASSERT_TRUE(program.CopyDeliverable("Seting.exe"));
    ASSERT_TRUE(program.CopyTestProgram("recorder.exe", "Tavrin.exe"));
  }

  // Starts the wizard and goes with Next to the import page, the design left as it is.
  void StartOnImportPage(Wizard& wizard) {
    ASSERT_TRUE(wizard.Start(program));
    ASSERT_TRUE(wizard.NextToImportPage());
  }

  // After Finish: the process ended, the launcher was started from the program folder.
  void ExpectFinishedAndLauncherStarted(Wizard& wizard) {
    DWORD code = 99;
    ASSERT_TRUE(wizard.WaitExit(&code));
    EXPECT_EQ(code, 0u);
    ASSERT_TRUE(harness::WaitUntil([&] { return program.Exists("record.txt"); }, kWaitMs));
    Record record = ReadRecord(program.Read("record.txt"));
    EXPECT_EQ(record.exe, program.File("Tavrin.exe"));
    EXPECT_EQ(record.cwd, "C:\\");
  }

  // The data file holds exactly `shape` and reads back whole.
  void ExpectDataFile(const std::string& shape) {
    const std::string head =
        "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<RootNode Direction='Auto' >\r\n";
    std::string bytes = program.Read("Pelldeck.dat");
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
    CArchive archive;
    ASSERT_TRUE(archive.Read(&root, program.File("Pelldeck.dat")));
    EXPECT_EQ(setingtest::SortedShape(&root), shape);
  }

  void ExpectNothingWritten() {
    EXPECT_FALSE(program.Exists("Tavrin.INI"));
    EXPECT_FALSE(program.Exists("Pelldeck.dat"));
    EXPECT_FALSE(program.Exists("Pelldeck.dat.tmp"));
    // Give a wrongly started stand-in the time to record.
    harness::PumpMessages(1000);
    EXPECT_FALSE(program.Exists("record.txt"));
  }

  // Imports the Start menu from `folder`, whose entries `names` are all too long to import, and
  // checks the box that names them: inside the work area with its OK button, every line of its
  // text shown as one line, the paths it names whole and the rest counted. Then the list is empty.
  void ExpectLeftOutBoxFits(const std::string& folder, const std::vector<std::string>& names,
                            const std::string& screenshot) {
    for (const std::string& name : names)
      ASSERT_GT(harness::Wide(folder + name).size(), 259u) << name;
    LongEntries entries(folder, names);
    ASSERT_TRUE(entries.Ready());
    setingtest::ShellFolderRedirect programs;
    ASSERT_TRUE(programs.SetUser("Programs", folder.substr(0, folder.size() - 1)));

    Wizard wizard;
    ASSERT_NO_FATAL_FAILURE(StartOnImportPage(wizard));
    ASSERT_TRUE(wizard.Choose(1001));
    wizard.Press(PSBTN_FINISH);
    HWND box =
        harness::WaitForWindow("#32770", wizard.Process().Id(), kWaitMs, "ConvCmdToStartMenu");
    ASSERT_NE(box, nullptr) << "no box names the entries left out";
    harness::PumpMessages(300);
    RECT work = {}, frame = {}, ok = {}, textRect = {};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    GetWindowRect(box, &frame);
    HWND okButton = GetDlgItem(box, IDOK);
    ASSERT_NE(okButton, nullptr);
    GetWindowRect(okButton, &ok);
    HWND textControl = GetDlgItem(box, 0xFFFF);
    GetWindowRect(textControl, &textRect);
    const auto inside = [](const RECT& inner, const RECT& outer) {
      return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
             inner.bottom <= outer.bottom;
    };
    const auto show = [](const RECT& r) {
      return std::to_string(r.left) + "," + std::to_string(r.top) + " - " +
             std::to_string(r.right) + "," + std::to_string(r.bottom);
    };
    std::printf("  box %s in the work area %s\n", show(frame).c_str(), show(work).c_str());
    EXPECT_TRUE(inside(frame, work)) << show(frame) << " in " << show(work);
    EXPECT_TRUE(inside(ok, work)) << "OK button " << show(ok);
    EXPECT_TRUE(inside(ok, frame)) << "OK button " << show(ok);
    EXPECT_TRUE(harness::SaveScreenshot(screenshot, box));

    // As tall as its lines count in the message boxes' font: the box broke none of them again.
    std::string text = harness::ControlText(textControl);
    NONCLIENTMETRICSA fonts = {};
    fonts.cbSize = sizeof fonts;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof fonts, &fonts, 0));
    HFONT font = CreateFontIndirectA(&fonts.lfMessageFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    EXPECT_EQ(lines * metrics.tmHeight, textRect.bottom - textRect.top) << text;

    // The first paths whole, the rest counted.
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    std::size_t named = 0;
    while (named < names.size() && text.find(folder + names[named]) != std::string::npos) ++named;
    std::printf("  %zu of %zu paths named in %ld lines\n", named, names.size(), lines);
    EXPECT_GE(named, 1u) << text;
    for (std::size_t i = named; i < names.size(); ++i)
      EXPECT_EQ(text.find(names[i]), std::string::npos) << i;
    if (named < names.size()) {
      const std::string rest = "ほか" + std::to_string(names.size() - named) + "件";
      EXPECT_EQ(rest, text.substr(text.size() - std::min(text.size(), rest.size()))) << text;
    }
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ExpectFinishedAndLauncherStarted(wizard);
    ExpectDataFile("");
  }

  harness::ProgramFolder program;
};

TEST_F(WizardTest, FinishWithTheDefaultsWritesTheBluePresetAndTheDesktop) {
  Wizard wizard;
  ASSERT_TRUE(wizard.Start(program));

  // Welcome: the read-me, only Next.
  ASSERT_TRUE(wizard.WaitForPage(0, false, true, false));
  char readMe[1024] = "";
  GetDlgItemTextA(wizard.Page(), 1001, readMe, sizeof readMe);
  EXPECT_STREQ(readMe, kReadMeText);
  EXPECT_TRUE(wizard.Screenshot("seting-1-welcome.png"));
  wizard.Press(PSBTN_NEXT);

  // Design: blue checked, no way back.
  ASSERT_TRUE(wizard.WaitForPage(1, false, true, false));
  EXPECT_EQ(wizard.CheckedRadio(1000, 1003), 1000);
  EXPECT_TRUE(wizard.Screenshot("seting-2-design.png"));
  wizard.Press(PSBTN_NEXT);

  // Import: the desktop checked, Back and Finish.
  ASSERT_TRUE(wizard.WaitForPage(2, true, false, true));
  EXPECT_EQ(wizard.CheckedRadio(1000, 1002), 1000);
  EXPECT_TRUE(wizard.Screenshot("seting-3-import.png"));
  wizard.Press(PSBTN_FINISH);

  ExpectFinishedAndLauncherStarted(wizard);
  const std::string ini = program.File("Tavrin.INI");
  EXPECT_EQ(IniInt(ini, "IDS_SROOTSIZE"), 26);
  EXPECT_EQ(IniInt(ini, "IDS_SCAPTIONSIZE"), 12);
  EXPECT_EQ(IniInt(ini, "IDS_SCOLORCHG1"), 0xFF0000);
  EXPECT_EQ(IniInt(ini, "IDS_SAUTOALPHA"), 1);
  EXPECT_EQ(IniText(ini, "IDS_SCAPTIONBITMAP"), program.File("sample4.bmp"));
  EXPECT_EQ(IniText(ini, "IDS_SCOMDFILE"), "Pelldeck.dat");
  // Keys no preset names are written with their defaults.
  EXPECT_EQ(IniInt(ini, "IDS_SNOCLOSE"), 0);
  EXPECT_EQ(IniInt(ini, "IDS_SPANELCHGTIMER"), 4);
  EXPECT_EQ(GetPrivateProfileIntA("WINDOW", "PosX", -1, ini.c_str()), 60u);
  ExpectDataFile(g_fixtures->DesktopShape());
}

struct ChoiceCase {
  const char* name;
  int design;    // radio button on the design page
  int importer;  // radio button on the import page
  int rootSize;
  int captionSize;
  int panelColour;
  std::string (Fixtures::*shape)() const;
};

TEST_F(WizardTest, EachChoiceWritesItsPresetAndItsList) {
  const ChoiceCase cases[] = {
      {"silver+start menu", 1001, 1001, 34, 10, 0xC0C0C0, &Fixtures::StartMenuShape},
      {"green+all start menu", 1002, 1002, 34, 5, 0x004000, &Fixtures::AllStartMenuShape},
      {"violet+desktop", 1003, 1000, 34, 7, 0xFF8080, &Fixtures::DesktopShape},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteFileA(program.File("record.txt").c_str());
    DeleteFileA(program.File("Tavrin.INI").c_str());
    DeleteFileA(program.File("Pelldeck.dat").c_str());
    // Settings of an earlier installation: the preset's keys change, the others stay, and the
    // data file named there is kept although the wizard writes "Pelldeck.dat".
    ASSERT_TRUE(program.Write("Tavrin.INI",
                              "[WINDOW]\r\nPosX=300\r\nPosY=200\r\n[OPTION]\r\nIDS_SNOCLOSE=1\r\n"
                              "IDS_SCAPTIONSIZE=99\r\nIDS_SCOMDFILE=Other.dat\r\n"
                              "IDS_SCAPTIONBITMAP=C:\\mine.bmp\r\n"));
    Wizard wizard;
    ASSERT_TRUE(wizard.Start(program));
    ASSERT_TRUE(wizard.WaitForPage(0, false, true, false));
    wizard.Press(PSBTN_NEXT);
    ASSERT_TRUE(wizard.WaitForPage(1, false, true, false));
    ASSERT_TRUE(wizard.Choose(c.design));
    wizard.Press(PSBTN_NEXT);
    ASSERT_TRUE(wizard.WaitForPage(2, true, false, true));
    ASSERT_TRUE(wizard.Choose(c.importer));
    // Back and forth keeps both choices.
    wizard.Press(PSBTN_BACK);
    ASSERT_TRUE(wizard.WaitForPage(1, false, true, false));
    EXPECT_EQ(wizard.CheckedRadio(1000, 1003), c.design);
    wizard.Press(PSBTN_NEXT);
    ASSERT_TRUE(wizard.WaitForPage(2, true, false, true));
    EXPECT_EQ(wizard.CheckedRadio(1000, 1002), c.importer);
    wizard.Press(PSBTN_FINISH);

    ExpectFinishedAndLauncherStarted(wizard);
    const std::string ini = program.File("Tavrin.INI");
    EXPECT_EQ(IniInt(ini, "IDS_SROOTSIZE"), c.rootSize);
    EXPECT_EQ(IniInt(ini, "IDS_SCAPTIONSIZE"), c.captionSize);
    EXPECT_EQ(IniInt(ini, "IDS_SPANELCOLOR"), c.panelColour);
    EXPECT_EQ(IniInt(ini, "IDS_SNOCLOSE"), 1);
    EXPECT_EQ(IniText(ini, "IDS_SCAPTIONBITMAP"), "C:\\mine.bmp");
    EXPECT_EQ(IniText(ini, "IDS_SCOMDFILE"), "Other.dat");
    EXPECT_EQ(GetPrivateProfileIntA("WINDOW", "PosX", -1, ini.c_str()), 300u);
    ExpectDataFile((g_fixtures->*c.shape)());
  }
}

TEST_F(WizardTest, CancelWritesNothingAndStartsNothing) {
  struct CancelCase {
    const char* name;
    int pagesBefore;  // Next presses before Cancel
  };
  for (const CancelCase& c :
       {CancelCase{"on the welcome page", 0}, CancelCase{"on the import page", 2}}) {
    SCOPED_TRACE(c.name);
    Wizard wizard;
    ASSERT_TRUE(wizard.Start(program));
    ASSERT_TRUE(wizard.WaitForPage(0, false, true, false));
    if (c.pagesBefore == 2) {
      wizard.Press(PSBTN_NEXT);
      ASSERT_TRUE(wizard.WaitForPage(1, false, true, false));
      // A click on a sample panel chooses its look, as a click on its radio button does.
      RECT picture;
      ASSERT_TRUE(GetWindowRect(GetDlgItem(wizard.Page(), 1012), &picture));
      ASSERT_TRUE(harness::MovePointer((picture.left + picture.right) / 2,
                                       (picture.top + picture.bottom) / 2));
      ASSERT_TRUE(harness::ClickPointer());
      ASSERT_TRUE(
          harness::WaitUntil([&] { return wizard.CheckedRadio(1000, 1003) == 1002; }, kWaitMs));
      wizard.Press(PSBTN_NEXT);
      ASSERT_TRUE(wizard.WaitForPage(2, true, false, true));
      ASSERT_TRUE(wizard.Choose(1001));
    }
    wizard.Press(PSBTN_CANCEL);
    DWORD code = 99;
    ASSERT_TRUE(wizard.WaitExit(&code));
    EXPECT_EQ(code, 0u);
    ExpectNothingWritten();
  }
}

TEST_F(WizardTest, AnImporterThatCannotFindItsFolderSaysSoAndLeavesAnEmptyList) {
  // The shell cannot name a Programs folder that does not exist.
  setingtest::ShellFolderRedirect missing;
  ASSERT_TRUE(missing.SetUser("Programs", g_fixtures->base + "gone"));
  Wizard wizard;
  ASSERT_NO_FATAL_FAILURE(StartOnImportPage(wizard));
  ASSERT_TRUE(wizard.Choose(1001));
  wizard.Press(PSBTN_FINISH);

  HWND box = harness::WaitForWindow("#32770", wizard.Process().Id(), kWaitMs, "ConvCmdToStartMenu");
  ASSERT_NE(box, nullptr);
  char text[256] = "";
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  EXPECT_STREQ(text, "SHGetSpecialFolderLocation(CSIDL_PROGRAMS)");
  harness::SaveScreenshot("seting-import-failure.png", box);
  PostMessageA(box, WM_COMMAND, IDOK, 0);

  ExpectFinishedAndLauncherStarted(wizard);
  EXPECT_EQ(program.Read("Pelldeck.dat"),
            "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<RootNode Direction='Auto' >\r\n"
            "</RootNode>");
  EXPECT_EQ(IniInt(program.File("Tavrin.INI"), "IDS_SROOTSIZE"), 26);
}

TEST_F(WizardTest, ADataFileThatCannotBeWrittenIsReportedAndTheLauncherNotStarted) {
  // A folder of the data file's name: the finished file can never take its place.
  ASSERT_TRUE(program.MakeFolder("Pelldeck.dat"));
  Wizard wizard;
  ASSERT_NO_FATAL_FAILURE(StartOnImportPage(wizard));
  wizard.Press(PSBTN_FINISH);

  HWND box = harness::WaitForWindow("#32770", wizard.Process().Id(), kWaitMs, "SetupWizard");
  ASSERT_NE(box, nullptr);
  char text[512] = "";
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  EXPECT_NE(std::string(text).find(program.File("Pelldeck.dat")), std::string::npos) << text;
  EXPECT_TRUE(harness::SaveScreenshot("seting-write-failure.png", box));
  PostMessageA(box, WM_COMMAND, IDOK, 0);

  DWORD code = 99;
  ASSERT_TRUE(wizard.WaitExit(&code));
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(program.Exists("Pelldeck.dat.tmp"));
  // Started, the launcher would find no data file and bring the wizard straight back.
  harness::PumpMessages(1000);
  EXPECT_FALSE(program.Exists("record.txt"));
}

// In a program folder whose name the code page cannot hold ("Jürgen") the wizard reads and
// writes the files there, through the folder's short name, and starts the launcher from there;
// the folder a best-fit name leads to ("Jurgen") keeps its files and gains none.
TEST_F(WizardTest, InAFolderTheCodePageCannotNameTheFilesAreItsOwn) {
  harness::BestFitFolders folders;
  ASSERT_TRUE(folders.Ready());
  const std::string own = folders.OwnShortName();
  ASSERT_FALSE(own.empty()) << "the system gives no short name here";
  ASSERT_TRUE(folders.CopyIn(harness::BinDir() + "Seting.exe", L"Seting.exe"));
  ASSERT_TRUE(folders.CopyIn(harness::TestBinDir() + "recorder.exe", L"Tavrin.exe"));
  // A setting no preset names keeps the value of the folder's own settings file.
  ASSERT_TRUE(folders.WriteOwn(L"Tavrin.INI", "[OPTION]\r\nIDS_SNOCLOSE=1\r\n"));
  ASSERT_TRUE(
      harness::WriteFileBytes(folders.Sibling("Tavrin.INI"), "[OPTION]\r\nIDS_SNOCLOSE=0\r\n"));
  const std::wstring sibling = folders.SiblingFolder();
  const auto siblingBefore = harness::FolderContents(sibling);
  const std::string record = folders.Base().File("record.txt");
  SetEnvironmentVariableA("TAVRIN_RECORD_FILE", record.c_str());

  Wizard wizard;
  ASSERT_TRUE(wizard.Start(folders.Own(L"Seting.exe")));
  ASSERT_TRUE(wizard.NextToImportPage());
  wizard.Press(PSBTN_FINISH);
  DWORD code = 99;
  ASSERT_TRUE(wizard.WaitExit(&code));
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(harness::WaitUntil(
      [&] { return harness::ReadFileBytes(record).find("end\n") != std::string::npos; }, kWaitMs));
  SetEnvironmentVariableA("TAVRIN_RECORD_FILE", nullptr);
  EXPECT_NE(harness::ReadFileBytes(record).find(own + "Tavrin.exe"), std::string::npos)
      << harness::ReadFileBytes(record);

  const std::string ini = own + "Tavrin.INI";
  EXPECT_EQ(IniInt(ini, "IDS_SNOCLOSE"), 1);
  EXPECT_EQ(IniInt(ini, "IDS_SROOTSIZE"), 26);
  EXPECT_EQ(IniText(ini, "IDS_SCAPTIONBITMAP"), own + "sample4.bmp");
  cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
  CArchive archive;
  EXPECT_TRUE(archive.Read(&root, own + "Pelldeck.dat"));
  EXPECT_EQ(setingtest::SortedShape(&root), g_fixtures->DesktopShape());
  EXPECT_TRUE(siblingBefore == harness::FolderContents(sibling)) << "the sibling's files changed";
}

// A Start-menu shortcut whose path has more than 259 bytes but fewer than 260 characters (the
// system's count: a Japanese character counts one) is imported, and its button runs the
// shortcut's own target; one of more characters than the system takes is named in a box and left
// out. Several folders deep, since a Linux name holds at most 85 Japanese characters.
TEST_F(WizardTest, StartMenuPathsAreCountedInCharactersAndThoseTooLongAreNamed) {
  const auto repeated = [](std::size_t count, const char* character) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += character;
    return text;
  };
  const std::string programs = g_fixtures->base + "longprog";
  const std::string first = repeated(80, "表"), second = repeated(80, "ソ");
  const std::string folder = programs + "\\" + first + "\\" + second + "\\";
  const std::size_t folderLength = harness::Wide(folder).size();
  // The shortcut's path fits in characters, not in bytes; the other one's passes 259 characters.
  const std::string fitting = "起動.lnk";
  ASSERT_LE(folderLength + 6, 259u);
  ASSERT_GT(folder.size() + fitting.size(), 259u);
  ASSERT_LE(folderLength, 259u - 4 - 1);
  const std::string tooLong = repeated(260 - folderLength - 4, "十") + ".lnk";
  ASSERT_LE(tooLong.size(), 255u / 3 * 2);  // a name the host's file system takes
  ASSERT_TRUE(setingtest::MakeTree(g_fixtures->base,
                                   {"longprog\\", "longprog\\" + first + "\\",
                                    "longprog\\" + first + "\\" + second + "\\", "target\\"}));
  const std::string target = g_fixtures->base + "target\\rec.exe";
  ASSERT_TRUE(CopyFileA((harness::TestBinDir() + "recorder.exe").c_str(), target.c_str(), FALSE));
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  ASSERT_TRUE(harness::MakeShortcut(harness::Wide(folder + fitting), harness::Wide(target)));
  // Named in the "\\?\" form, which the wide calls take at any length (so does the clean-up).
  const std::wstring tooLongLink = L"\\\\?\\" + harness::Wide(folder + tooLong);
  ASSERT_TRUE(harness::MakeShortcut(tooLongLink, harness::Wide(target)));
  struct Remove {
    std::wstring path;
    ~Remove() { DeleteFileW(path.c_str()); }
  } removeTooLong{tooLongLink};
  setingtest::ShellFolderRedirect longPrograms;
  ASSERT_TRUE(longPrograms.SetUser("Programs", programs));

  Wizard wizard;
  ASSERT_NO_FATAL_FAILURE(StartOnImportPage(wizard));
  ASSERT_TRUE(wizard.Choose(1001));
  wizard.Press(PSBTN_FINISH);
  HWND box = harness::WaitForWindow("#32770", wizard.Process().Id(), kWaitMs, "ConvCmdToStartMenu");
  ASSERT_NE(box, nullptr) << "no box names the entry left out";
  std::string text = harness::ControlText(GetDlgItem(box, 0xFFFF));
  EXPECT_NE(text.find("パスが長すぎるため"), std::string::npos) << text;
  // The path goes on in further lines, so that the box shows it whole.
  EXPECT_EQ(text.find(folder + tooLong), std::string::npos) << text;
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  EXPECT_NE(text.find(folder + tooLong), std::string::npos) << text;
  EXPECT_EQ(text.find(fitting), std::string::npos) << text;
  EXPECT_TRUE(harness::SaveScreenshot("seting-import-too-long.png", box));
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ExpectFinishedAndLauncherStarted(wizard);
  ExpectDataFile(first + "/[" + second + "/[" + fitting + "=" + folder + fitting + "]]");

  // The button runs as a command button runs it: the shortcut's target, whose folder has the
  // recorder's record.
  cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
  CArchive archive;
  ASSERT_TRUE(archive.Read(&root, program.File("Pelldeck.dat")));
  cmdlib::CCmdNode* node = &root;
  for (int level = 0; level < 3 && node->Size() > 0; ++level) node = node->GetCNode(0);
  ASSERT_STREQ(node->GetName(), fitting.c_str());
  toollib::CExecCmd exec;
  EXPECT_EQ(exec.Exec(node, nullptr), 0);
  const std::string record = g_fixtures->base + "target\\record.txt";
  EXPECT_TRUE(harness::WaitUntil(
      [&] { return harness::ReadFileBytes(record).find("end\n") != std::string::npos; }, kWaitMs));
  EXPECT_NE(harness::ReadFileBytes(record).find("exe=" + target + "\n"), std::string::npos)
      << harness::ReadFileBytes(record);
  CoUninitialize();
}

// The box that names the entries left out fits the work area of a 1024 x 768 screen with its OK
// button, for ten Japanese paths of about 265 characters (a Japanese character is drawn twice as
// wide) as for ten names of 200 letters (a word the box cannot break).
TEST_F(WizardTest, TheBoxOfLongJapanesePathsFitsTheScreen) {
  const auto repeated = [](std::size_t count, const char* character) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += character;
    return text;
  };
  // Several folders deep, since a Linux name holds at most 85 Japanese characters.
  const std::string first = repeated(80, "表"), second = repeated(80, "ソ");
  const std::string folder = g_fixtures->base + "jplong\\" + first + "\\" + second + "\\";
  ASSERT_TRUE(setingtest::MakeTree(g_fixtures->base, {"jplong\\", "jplong\\" + first + "\\",
                                                      "jplong\\" + first + "\\" + second + "\\"}));
  const std::size_t folderLength = harness::Wide(folder).size();
  ASSERT_LT(folderLength + 10, 265u);
  std::vector<std::string> names;
  const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  for (const char* digit : digits)
    names.push_back(digit + repeated(265 - folderLength - 5, "十") + ".lnk");
  ASSERT_LE(names[0].size(), 255u / 3 * 2);  // a name the host's file system takes
  ExpectLeftOutBoxFits(folder, names, "seting-import-too-long-japanese.png");
}

TEST_F(WizardTest, TheBoxOfLongAsciiNamesFitsTheScreen) {
  const std::string deeper = "asciilong\\" + std::string(40, 'f') + "\\";
  const std::string folder = g_fixtures->base + deeper;
  ASSERT_TRUE(setingtest::MakeTree(g_fixtures->base, {"asciilong\\", deeper}));
  std::vector<std::string> names;
  for (char letter = 'a'; letter < 'a' + 10; ++letter) names.push_back(std::string(200, letter));
  ExpectLeftOutBoxFits(folder, names, "seting-import-too-long-ascii.png");
}

}  // namespace
