// Text settings longer than 259 bytes in the real launcher: the panel and caption pictures, the
// caption plug-in's name, the tool-tip font and the current data file's name are read whole,
// used whole (the pictures drawn, the data file found) and written back whole at the end, at
// the menu's exit as at a session end. A Linux name holds at most 255 bytes, so 85 Japanese
// characters: a data file named beyond that is shown to the launcher's start-up, run in a copy of
// this program, through a stand-in for the file calls that lists a file of a short name under the
// long one and opens it by either. Texts beyond what one write of the settings file carries keep
// their lines, and texts with blanks or quotes at their ends, a data file named with a leading
// blank made current in the button-settings window among them, read back as they were.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "App.h"
#include "Canvas.h"
#include "CmdDir.h"
#include "DataFileList.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "InLauncherChild.h"
#include "LauncherTestSupport.h"
#include "LongProgramFolder.h"
#include "MainWndIds.h"
#include "resource.h"

using namespace harness;
using namespace inlauncher;
using namespace launchertest;

namespace {

constexpr DWORD kStartTimeout = 15000;
constexpr DWORD kExitTimeout = 15000;

std::string Repeat(const char* piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// `wide` in the code page (every name here is one it holds).
std::string Narrow(const std::wstring& wide) {
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &text[0], size, nullptr, nullptr);
  text.resize(text.size() - 1);
  return text;
}

// A 24-bit picture of 16 x 16 pixels of one colour.
std::string SolidBitmap(COLORREF colour) {
  constexpr int kSide = 16;
  constexpr int kRow = kSide * 3;  // a whole number of 32-bit words
  std::string bytes(54 + kRow * kSide, '\0');
  auto put = [&](std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(0, 0x4D42, 2);
  put(2, static_cast<std::uint32_t>(bytes.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, kSide, 4);
  put(22, kSide, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int i = 0; i < kSide * kSide; ++i) {
    bytes[54 + 3 * i] = static_cast<char>(GetBValue(colour));
    bytes[54 + 3 * i + 1] = static_cast<char>(GetGValue(colour));
    bytes[54 + 3 * i + 2] = static_cast<char>(GetRValue(colour));
  }
  return bytes;
}

// The pixels of `colour` in the window's rectangle on the screen.
int CountOnScreen(HWND window, COLORREF colour) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  Canvas canvas(rect.right - rect.left, rect.bottom - rect.top);
  if (!canvas.Valid() || !canvas.CaptureScreen(rect.left, rect.top)) return -1;
  int count = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) count += canvas.Pixel(x, y) == colour ? 1 : 0;
  return count;
}

// Whether the settings file holds the key with exactly this value.
bool HoldsSetting(const std::string& ini, const char* key, const std::string& value) {
  return ini.find(std::string("\r\n") + key + "=" + value + "\r\n") != std::string::npos;
}

// The root panel's layout: a caption strip of 12 and margins of 4, where the panel picture
// shows; no tray icon, animation or translucency.
const char kLayout[] =
    "[WINDOW]\r\nPosX=60\r\nPosY=70\r\n[OPTION]\r\nIDS_STASKTRY=0\r\nIDS_SPANELANIM=0\r\n"
    "IDS_SPOINTOPEN=0\r\nIDS_SAUTOALPHA=0\r\nIDS_SCAPTIONSIZE=12\r\nIDS_SPANELSPACEW=4\r\n"
    "IDS_SPANELSPACEH=4\r\n";

const COLORREF kCaptionColour = RGB(250, 20, 200);
const COLORREF kPanelColour = RGB(20, 200, 250);

// The rows of buttons of a root panel of kLayout in a column: a caption strip of 12, then a cell
// of the button's 34 pixels, its frame and the margins for each.
int ButtonRows(HWND panel) {
  RECT rect = {};
  GetWindowRect(panel, &rect);
  constexpr int kCell = 34 + 4 + 2 * 4;
  const int body = rect.bottom - rect.top - 12;
  return body % kCell == 0 ? body / kCell : -1;
}

// Tavrin.exe started from its program folder, up to its visible root panel with no box.
struct Launcher {
  Process process;
  HWND top = nullptr;
  HWND panel = nullptr;

  // The launcher, its hook library and "Pelldeck.dat" holding `dataFile`, in `folder`.
  static bool Prepare(const ProgramFolder& folder, const std::string& dataFile) {
    return folder.CopyDeliverable("Tavrin.exe") && folder.CopyDeliverable("PelldeckH.dll") &&
           folder.Write("Pelldeck.dat", dataFile);
  }

  bool Start(const ProgramFolder& folder) {
    if (!process.Start(folder.File("Tavrin.exe"))) return false;
    top = WaitForWindow("Tavrin", process.Id(), kStartTimeout);
    panel = top ? WaitForWindow("TavrinPanel", process.Id(), kStartTimeout) : nullptr;
    if (!panel || !WaitUntil([&] { return IsWindowVisible(panel) != FALSE; }, kStartTimeout)) {
      return false;
    }
    HWND box = WaitForBox(process.Id(), nullptr, 300);
    EXPECT_EQ(nullptr, box) << BoxText(box);
    return true;
  }

  // The session ends (WM_ENDSESSION), as at a log-off: true when the launcher then ended with 0.
  bool EndSession() {
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(top, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 30000, &answer);
    DWORD code = 0xDEAD;
    if (!process.WaitExit(kExitTimeout, &code)) {
      HWND left = WaitForBox(process.Id(), nullptr, 100);
      ADD_FAILURE() << "the launcher did not end; box: " << (left ? BoxText(left) : "none");
      return false;
    }
    return code == 0;
  }
};

// The name the stand-in lists the data file under: `characters` Japanese characters and ".dat".
std::wstring LongDataName(std::size_t characters) {
  return std::wstring(characters, L'\u8868') + L".dat";  // "表…表.dat"
}

// The real file behind that name.
const wchar_t kStandInFile[] = L"standin.dat";

}  // namespace

// Pictures in Japanese folders: the caption's of 170 characters (as chosen in a folder of 140),
// the panel's of 300, beyond what the ANSI file calls take; a caption plug-in name and a font
// face of 300 bytes; and a data file named with 82 Japanese characters and ".dat", the most a
// Linux name holds with the save's new file (the name and ".tmp", 254 bytes of UTF-8), beside
// "Pelldeck.dat". Twice: a start and an end by the menu, then a start and a session end.
TEST(LongSettings, EveryTextSettingIsKeptWholeAcrossAStartAndAnEnd) {
  ProgramFolder folder;
  ASSERT_TRUE(folder.CopyDeliverable("Tavrin.exe"));
  ASSERT_TRUE(folder.CopyDeliverable("PelldeckH.dll"));
  LongProgramFolder captionFolder(170 - 6, LongProgramFolder::Letters::kJapanese);
  LongProgramFolder panelFolder(300 - 6, LongProgramFolder::Letters::kJapanese);
  ASSERT_TRUE(captionFolder.Ready() && panelFolder.Ready());
  ASSERT_TRUE(captionFolder.Write(L"c.bmp", SolidBitmap(kCaptionColour)));
  ASSERT_TRUE(panelFolder.Write(L"p.bmp", SolidBitmap(kPanelColour)));
  const std::string captionPicture = Narrow(captionFolder.Path(L"c.bmp"));
  const std::string panelPicture = Narrow(panelFolder.Path(L"p.bmp"));
  ASSERT_EQ(170u, captionFolder.Path(L"c.bmp").size());
  const std::string plugin = "Caption" + Repeat("表", 150);
  const std::string face = Repeat("明", 150);
  const std::string dataName = Narrow(LongDataName(82));
  for (const std::string& text : {captionPicture, panelPicture, plugin, face}) {
    ASSERT_GT(text.size(), 259u);
  }

  // The data file's tree has four buttons, "Pelldeck.dat"'s one; both with LF line ends, so a
  // file written anew at the end has CR LF.
  ASSERT_TRUE(folder.Write(dataName, WithoutCr(LargeDataFile(4))));
  ASSERT_TRUE(folder.Write("Pelldeck.dat", WithoutCr(LargeDataFile(1))));
  ASSERT_TRUE(folder.Write("Tavrin.INI", std::string(kLayout) + "IDS_SPANELBITMAP=" + panelPicture +
                                             "\r\nIDS_SCAPTIONBITMAP=" + captionPicture +
                                             "\r\nIDS_SCAPTIONPLUGIN=" + plugin +
                                             "\r\nIDS_STOOLTIPFONT=" + face +
                                             "\r\nIDS_SCOMDFILE=" + dataName + "\r\n"));

  for (const bool sessionEnd : {false, true}) {
    SCOPED_TRACE(sessionEnd ? "session end" : "exit");
    Process launcher;
    ASSERT_TRUE(launcher.Start(folder.File("Tavrin.exe")));
    HWND top = WaitForWindow("Tavrin", launcher.Id(), kStartTimeout);
    ASSERT_NE(nullptr, top);
    HWND panel = WaitForWindow("TavrinPanel", launcher.Id(), kStartTimeout);
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(panel) != FALSE; }, kStartTimeout));
    HWND box = WaitForBox(launcher.Id(), nullptr, 300);
    EXPECT_EQ(nullptr, box) << BoxText(box);

    // The data file's four buttons, below the caption strip.
    RECT rect = {};
    GetWindowRect(panel, &rect);
    const int cell = 34 + 4 + 2 * 4;
    EXPECT_EQ(12 + 4 * cell, rect.bottom - rect.top) << "not the long-named data file's buttons";
    // Both pictures are drawn: the caption's over the strip, the panel's around the buttons.
    SetCursorPos(900, 700);
    RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages(500);
    // The picture covers 16 x 12 pixels of the strip, less the panel's frame.
    EXPECT_GT(CountOnScreen(panel, kCaptionColour), 100) << "no caption picture";
    EXPECT_GT(CountOnScreen(panel, kPanelColour), 4 * 4 * cell) << "no panel picture";
    if (!sessionEnd) {
      EXPECT_TRUE(SaveScreenshot("long-settings-pictures.png", panel));
    }

    if (sessionEnd) {
      DWORD_PTR answer = 0;
      SendMessageTimeoutA(top, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    } else {
      PostMessageA(top, WM_COMMAND, IDM_EXIT, 0);
    }
    DWORD code = 0xDEAD;
    if (!launcher.WaitExit(kExitTimeout, &code)) {
      HWND left = WaitForBox(launcher.Id(), nullptr, 100);
      FAIL() << "the launcher did not end; box: " << (left ? BoxText(left) : "none");
    }
    EXPECT_EQ(0u, code);

    const std::string ini = folder.Read("Tavrin.INI");
    EXPECT_TRUE(HoldsSetting(ini, "IDS_SPANELBITMAP", panelPicture)) << ini;
    EXPECT_TRUE(HoldsSetting(ini, "IDS_SCAPTIONBITMAP", captionPicture)) << ini;
    EXPECT_TRUE(HoldsSetting(ini, "IDS_SCAPTIONPLUGIN", plugin)) << ini;
    EXPECT_TRUE(HoldsSetting(ini, "IDS_STOOLTIPFONT", face)) << ini;
    EXPECT_TRUE(HoldsSetting(ini, "IDS_SCOMDFILE", dataName)) << ini;
    EXPECT_TRUE(folder.Read(dataName) == LargeDataFile(4)) << "the data file was not saved";
    EXPECT_TRUE(folder.Read("Pelldeck.dat") == WithoutCr(LargeDataFile(1)))
        << "\"Pelldeck.dat\" was written";
  }
}

// Data-file names beyond a Linux name: 130 Japanese characters (260 bytes, beyond a 260-byte
// buffer) and 251 with ".dat" (255 characters, the longest name the system takes). The
// stand-in lists "standin.dat" (four buttons) under the long name; "Pelldeck.dat" (one button)
// lies beside it. Started and ended in a copy of this program, the launcher must read and save
// the long-named file and keep its name in the settings file.
TEST(LongSettings, ADataFileNamedBeyondWhatLinuxHoldsIsFoundAndKept) {
  for (const std::size_t characters : {std::size_t{130}, std::size_t{251}}) {
    SCOPED_TRACE(std::to_string(characters) + " characters");
    ProgramFolder folder;
    ASSERT_TRUE(folder.CopyDeliverable("PelldeckH.dll"));
    ASSERT_TRUE(folder.Write(Narrow(kStandInFile), WithoutCr(LargeDataFile(4))));
    ASSERT_TRUE(folder.Write("Pelldeck.dat", WithoutCr(LargeDataFile(1))));
    const std::string dataName = Narrow(LongDataName(characters));
    ASSERT_TRUE(
        folder.Write("Tavrin.INI", std::string(kLayout) + "IDS_SCOMDFILE=" + dataName + "\r\n"));
    SetEnvironmentVariableA("TAVRIN_LONG_DATA_NAME", std::to_string(characters).c_str());
    RunChildIn(folder, "ALongDataFileNameIsFoundAndKept");
    SetEnvironmentVariableA("TAVRIN_LONG_DATA_NAME", nullptr);

    EXPECT_TRUE(HoldsSetting(folder.Read("Tavrin.INI"), "IDS_SCOMDFILE", dataName))
        << folder.Read("Tavrin.INI");
    EXPECT_TRUE(folder.Read(Narrow(kStandInFile)) == LargeDataFile(4))
        << "the long-named file was not saved";
    EXPECT_TRUE(folder.Read("Pelldeck.dat") == WithoutCr(LargeDataFile(1)))
        << "\"Pelldeck.dat\" was written";
  }
}

// Each text setting at 33,000 characters (beyond the 32,766 one write of the settings file
// carries) and at 1 MB, through a start and a session end: the four held as they are keep their
// lines byte for byte. The data file's name names no listed file, so the launcher runs with
// "Pelldeck.dat" beside it, which is then the current data file and is named at the end.
TEST(LongSettings, TextsBeyondWhatOneWriteCarriesKeepTheirLines) {
  for (const std::size_t size : {std::size_t{33000}, std::size_t{1000000}}) {
    SCOPED_TRACE(size);
    ProgramFolder folder;
    ASSERT_TRUE(Launcher::Prepare(folder, LargeDataFile(2)));
    const struct {
      const char* key;
      std::string value;
    } texts[] = {
        {"IDS_SPANELBITMAP", "C:\\" + std::string(size - 7, 'p') + ".bmp"},
        {"IDS_SCAPTIONBITMAP", "C:\\" + Repeat("表", (size - 7) / 2) + ".bmp"},
        {"IDS_SCAPTIONPLUGIN", "Plug" + std::string(size - 4, 'x')},
        {"IDS_STOOLTIPFONT", Repeat("明", size / 2)},
        {"IDS_SCOMDFILE", std::string(size - 4, 'd') + ".dat"},
    };
    std::string ini = kLayout;
    for (const auto& text : texts) ini += std::string(text.key) + "=" + text.value + "\r\n";
    ASSERT_TRUE(folder.Write("Tavrin.INI", ini));

    Launcher launcher;
    ASSERT_TRUE(launcher.Start(folder));
    EXPECT_EQ(2, ButtonRows(launcher.panel)) << "not Pelldeck.dat's buttons";
    ASSERT_TRUE(launcher.EndSession());

    const std::string saved = folder.Read("Tavrin.INI");
    for (const auto& text : texts) {
      SCOPED_TRACE(text.key);
      if (std::string(text.key) == "IDS_SCOMDFILE") {
        EXPECT_TRUE(HoldsSetting(saved, text.key, "Pelldeck.dat"));
      } else {
        EXPECT_TRUE(HoldsSetting(saved, text.key, text.value)) << "the line was written over";
      }
    }
    EXPECT_LT(saved.size(), ini.size() + 2000) << "a line was written twice";
  }
}

// Texts with blanks or quotes at their ends, written in one more pair of quotes: the launcher
// reads them as they were (the data file " sp.dat", named with a leading blank, gives its four
// buttons), and writes every line back as it stands, twice over.
TEST(LongSettings, QuotedAndBlankEdgedTextsReadBackAsTheyWere) {
  ProgramFolder folder;
  ASSERT_TRUE(Launcher::Prepare(folder, LargeDataFile(1)));
  ASSERT_TRUE(folder.Write(" sp.dat", LargeDataFile(4)));
  const struct {
    const char* key;
    const char* value;
    const char* line;
  } texts[] = {
      {"IDS_SPANELBITMAP", "  C:\\空白 .bmp  ", "\"  C:\\空白 .bmp  \""},
      {"IDS_SCAPTIONBITMAP", "\"C:\\引用.bmp\"", "\"\"C:\\引用.bmp\"\""},
      {"IDS_SCAPTIONPLUGIN", "'Quoted Plug'", "\"'Quoted Plug'\""},
      {"IDS_STOOLTIPFONT", "\tＭＳ 明朝 ", "\"\tＭＳ 明朝 \""},
      {"IDS_SCOMDFILE", " sp.dat", "\" sp.dat\""},
  };
  std::string ini = kLayout;
  for (const auto& text : texts) ini += std::string(text.key) + "=" + text.line + "\r\n";
  ASSERT_TRUE(folder.Write("Tavrin.INI", ini));

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Launcher launcher;
    ASSERT_TRUE(launcher.Start(folder));
    EXPECT_EQ(4, ButtonRows(launcher.panel)) << "not \" sp.dat\"'s buttons";
    ASSERT_TRUE(launcher.EndSession());
    const std::string saved = folder.Read("Tavrin.INI");
    for (const auto& text : texts) {
      SCOPED_TRACE(text.key);
      EXPECT_TRUE(HoldsSetting(saved, text.key, text.line)) << saved;
      EXPECT_EQ(text.value, IniValue(folder.File("Tavrin.INI"), "OPTION", text.key));
    }
  }
  EXPECT_EQ(LargeDataFile(1), folder.Read("Pelldeck.dat"));
}

// A data file named with a leading blank, " sp.dat", made current in the button-settings window:
// at the session end the settings name it so that the reader gives it back whole, and the next
// start finds it and shows its buttons; "Pelldeck.dat" is not written again.
TEST(LongSettings, ADataFileNamedWithALeadingBlankStaysCurrent) {
  ProgramFolder folder;
  ASSERT_TRUE(Launcher::Prepare(folder, LargeDataFile(1)));
  ASSERT_TRUE(folder.Write(" sp.dat", WithoutCr(LargeDataFile(4))));
  ASSERT_TRUE(folder.Write("Tavrin.INI", kLayout));

  {
    Launcher launcher;
    ASSERT_TRUE(launcher.Start(folder));
    EXPECT_EQ(1, ButtonRows(launcher.panel));
    PostMessageA(launcher.top, WM_COMMAND, IDM_BUTTONSETTING, 0);
    HWND window = WaitForWindow("#32770", launcher.process.Id(), kStartTimeout, "Tavrinボタン設定");
    ASSERT_NE(nullptr, window);
    HWND combo = GetDlgItem(window, IDC_BS_DATAFILE);
    EXPECT_NE(CB_ERR, SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(" sp.dat")))
        << "\" sp.dat\" is not listed";
    SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(" sp.dat"));
    PostMessageA(window, WM_COMMAND, IDC_BS_LOADFILE, 0);
    HWND tree = GetDlgItem(window, IDC_BS_TREE);
    // The root item and the file's four buttons.
    EXPECT_TRUE(WaitUntil([&] { return SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 5; }, 5000))
        << SendMessageA(tree, TVM_GETCOUNT, 0, 0);
    PostMessageA(window, WM_COMMAND, IDC_BS_UPDATE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 10000));
    // Update builds the panels anew.
    EXPECT_TRUE(WaitUntil(
        [&] {
          for (HWND panel : FindWindows("TavrinPanel", launcher.process.Id())) {
            if (IsWindowVisible(panel) && ButtonRows(panel) == 4) return true;
          }
          return false;
        },
        5000))
        << "the live tree is not the file's";
    ASSERT_TRUE(launcher.EndSession());
  }
  const std::string ini = folder.Read("Tavrin.INI");
  EXPECT_TRUE(HoldsSetting(ini, "IDS_SCOMDFILE", "\" sp.dat\"")) << ini;
  EXPECT_EQ(" sp.dat", IniValue(folder.File("Tavrin.INI"), "OPTION", "IDS_SCOMDFILE"));
  EXPECT_EQ(LargeDataFile(4), folder.Read(" sp.dat")) << "the current file was not saved";
  const std::string pelldeck = folder.Read("Pelldeck.dat");
  EXPECT_EQ(LargeDataFile(1), pelldeck);
  WIN32_FILE_ATTRIBUTE_DATA before = {};
  ASSERT_TRUE(
      GetFileAttributesExA(folder.File("Pelldeck.dat").c_str(), GetFileExInfoStandard, &before));

  Launcher again;
  ASSERT_TRUE(again.Start(folder));
  EXPECT_EQ(4, ButtonRows(again.panel)) << "the buttons of \" sp.dat\" are gone";
  SetCursorPos(900, 700);
  PumpMessages(500);
  EXPECT_TRUE(SaveScreenshot("long-settings-leading-blank-data-file.png", again.panel));
  ASSERT_TRUE(again.EndSession());
  EXPECT_TRUE(HoldsSetting(folder.Read("Tavrin.INI"), "IDS_SCOMDFILE", "\" sp.dat\""));
  WIN32_FILE_ATTRIBUTE_DATA after = {};
  ASSERT_TRUE(
      GetFileAttributesExA(folder.File("Pelldeck.dat").c_str(), GetFileExInfoStandard, &after));
  EXPECT_EQ(0, CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime))
      << "\"Pelldeck.dat\" was written";
  EXPECT_EQ(pelldeck, folder.Read("Pelldeck.dat"));
}

// ---- Child side: the stand-in ------------------------------------------------------------------

namespace {

std::wstring g_longName;
// The calls the stand-ins replace, as the program imported them.
std::map<std::string, void*> g_original;

template <typename Call>
Call Original(const char* name) {
  return reinterpret_cast<Call>(g_original.at(name));
}

// `path` with its last part, the long name (or it with ".tmp" added, the save's new file),
// pointed at the real file.
std::wstring Mapped(const wchar_t* path) {
  const std::wstring text = path ? path : L"";
  for (const wchar_t* suffix : {L"", L".tmp"}) {
    const std::wstring name = g_longName + suffix;
    if (text.size() > name.size() && text[text.size() - name.size() - 1] == L'\\' &&
        text.compare(text.size() - name.size(), name.size(), name) == 0) {
      return text.substr(0, text.size() - name.size()) + kStandInFile + suffix;
    }
  }
  return text;
}

void Renamed(WIN32_FIND_DATAW* found) {
  if (lstrcmpiW(found->cFileName, kStandInFile) != 0) return;
  lstrcpynW(found->cFileName, g_longName.c_str(), MAX_PATH);
  found->cAlternateFileName[0] = L'\0';
}

HANDLE WINAPI StandInFindFirst(LPCWSTR pattern, LPWIN32_FIND_DATAW found) {
  HANDLE search =
      Original<HANDLE(WINAPI*)(LPCWSTR, LPWIN32_FIND_DATAW)>("FindFirstFileW")(pattern, found);
  if (search != INVALID_HANDLE_VALUE) Renamed(found);
  return search;
}

BOOL WINAPI StandInFindNext(HANDLE search, LPWIN32_FIND_DATAW found) {
  const BOOL more =
      Original<BOOL(WINAPI*)(HANDLE, LPWIN32_FIND_DATAW)>("FindNextFileW")(search, found);
  if (more) Renamed(found);
  return more;
}

HANDLE WINAPI StandInCreateFile(LPCWSTR name, DWORD access, DWORD share,
                                LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                HANDLE model) {
  return Original<decltype(&CreateFileW)>("CreateFileW")(Mapped(name).c_str(), access, share,
                                                         security, disposition, flags, model);
}

DWORD WINAPI StandInAttributes(LPCWSTR name) {
  return Original<decltype(&GetFileAttributesW)>("GetFileAttributesW")(Mapped(name).c_str());
}

BOOL WINAPI StandInAttributesEx(LPCWSTR name, GET_FILEEX_INFO_LEVELS level, LPVOID data) {
  return Original<decltype(&GetFileAttributesExW)>("GetFileAttributesExW")(Mapped(name).c_str(),
                                                                           level, data);
}

BOOL WINAPI StandInMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
  return Original<decltype(&MoveFileExW)>("MoveFileExW")(Mapped(from).c_str(), Mapped(to).c_str(),
                                                         flags);
}

BOOL WINAPI StandInCopy(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
  return Original<decltype(&CopyFileW)>("CopyFileW")(Mapped(from).c_str(), Mapped(to).c_str(),
                                                     failIfExists);
}

BOOL WINAPI StandInDelete(LPCWSTR name) {
  return Original<decltype(&DeleteFileW)>("DeleteFileW")(Mapped(name).c_str());
}

// The same for a name in the code page.
std::string MappedNarrow(const char* path) {
  if (!path) return std::string();
  const int length = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
  if (length <= 0) return path;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path, -1, &wide[0], length);
  const std::wstring mapped = Mapped(wide.c_str());
  return mapped == wide.c_str() ? std::string(path) : Narrow(mapped);
}

HANDLE WINAPI StandInCreateFileA(LPCSTR name, DWORD access, DWORD share,
                                 LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                 HANDLE model) {
  return Original<decltype(&CreateFileA)>("CreateFileA")(MappedNarrow(name).c_str(), access, share,
                                                         security, disposition, flags, model);
}

DWORD WINAPI StandInAttributesA(LPCSTR name) {
  return Original<decltype(&GetFileAttributesA)>("GetFileAttributesA")(MappedNarrow(name).c_str());
}

BOOL WINAPI StandInMoveA(LPCSTR from, LPCSTR to, DWORD flags) {
  return Original<decltype(&MoveFileExA)>("MoveFileExA")(MappedNarrow(from).c_str(),
                                                         MappedNarrow(to).c_str(), flags);
}

FILE* __cdecl StandInOpenA(const char* name, const char* mode) {
  return Original<FILE*(__cdecl*)(const char*, const char*)>("fopen")(MappedNarrow(name).c_str(),
                                                                      mode);
}

int __cdecl StandInRemoveA(const char* name) {
  return Original<int(__cdecl*)(const char*)>("remove")(MappedNarrow(name).c_str());
}

FILE* __cdecl StandInOpen(const wchar_t* name, const wchar_t* mode) {
  return Original<FILE*(__cdecl*)(const wchar_t*, const wchar_t*)>("_wfopen")(Mapped(name).c_str(),
                                                                              mode);
}

int __cdecl StandInRemove(const wchar_t* name) {
  return Original<int(__cdecl*)(const wchar_t*)>("_wremove")(Mapped(name).c_str());
}

// Points this program's calls at the stand-ins; a call it does not import is left out.
void InstallStandIns() {
  const struct {
    const char* dll;
    const char* name;
    void* standIn;
  } calls[] = {
      {"KERNEL32.dll", "FindFirstFileW", reinterpret_cast<void*>(&StandInFindFirst)},
      {"KERNEL32.dll", "FindNextFileW", reinterpret_cast<void*>(&StandInFindNext)},
      {"KERNEL32.dll", "CreateFileW", reinterpret_cast<void*>(&StandInCreateFile)},
      {"KERNEL32.dll", "GetFileAttributesW", reinterpret_cast<void*>(&StandInAttributes)},
      {"KERNEL32.dll", "GetFileAttributesExW", reinterpret_cast<void*>(&StandInAttributesEx)},
      {"KERNEL32.dll", "MoveFileExW", reinterpret_cast<void*>(&StandInMove)},
      {"KERNEL32.dll", "CopyFileW", reinterpret_cast<void*>(&StandInCopy)},
      {"KERNEL32.dll", "DeleteFileW", reinterpret_cast<void*>(&StandInDelete)},
      {"msvcrt.dll", "_wfopen", reinterpret_cast<void*>(&StandInOpen)},
      {"msvcrt.dll", "_wremove", reinterpret_cast<void*>(&StandInRemove)},
      // A full name shorter than MAX_PATH is opened through the ANSI calls.
      {"KERNEL32.dll", "CreateFileA", reinterpret_cast<void*>(&StandInCreateFileA)},
      {"KERNEL32.dll", "GetFileAttributesA", reinterpret_cast<void*>(&StandInAttributesA)},
      {"KERNEL32.dll", "MoveFileExA", reinterpret_cast<void*>(&StandInMoveA)},
      {"msvcrt.dll", "fopen", reinterpret_cast<void*>(&StandInOpenA)},
      {"msvcrt.dll", "remove", reinterpret_cast<void*>(&StandInRemoveA)},
  };
  for (const auto& call : calls) {
    void* original =
        testsupport::ReplaceImport(GetModuleHandleA(nullptr), call.dll, call.name, call.standIn);
    if (original) g_original[call.name] = original;
  }
}

}  // namespace

// The child side of ADataFileNamedBeyondWhatLinuxHoldsIsFoundAndKept.
TEST(InLauncher, DISABLED_ALongDataFileNameIsFoundAndKept) {
  const char* characters = std::getenv("TAVRIN_LONG_DATA_NAME");
  ASSERT_NE(nullptr, characters);
  g_longName = LongDataName(std::strtoul(characters, nullptr, 10));
  InstallStandIns();
  for (const char* needed :
       {"FindFirstFileW", "FindNextFileW", "CreateFileW", "_wfopen", "fopen"}) {
    ASSERT_EQ(1u, g_original.count(needed)) << needed << " is not imported";
  }

  // Any box (a data file not read or not saved) is read and closed, so the test goes on.
  std::atomic<bool> done(false);
  std::string boxes;
  std::thread watcher([&] {
    while (!done) {
      HWND box = WaitForBox(GetCurrentProcessId(), nullptr, 200);
      if (!box) continue;
      boxes += BoxText(box);
      PressOk(box);
      Sleep(200);
    }
  });
  g_App = new App(GetModuleHandleA(nullptr));
  const bool started = g_App->Init();
  EXPECT_TRUE(started);
  if (started) {
    EXPECT_EQ(Narrow(g_longName), g_App->GetDataFileList()->GetCurrentName());
    EXPECT_EQ(4, g_App->GetRoot()->Size()) << "not the long-named file's tree";
    PumpMessages(300);
    g_App->Exit();
  }
  delete g_App;
  g_App = nullptr;
  done = true;
  watcher.join();
  EXPECT_EQ("", boxes);
}
