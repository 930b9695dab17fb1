// The special-folder menu plug-in Pathnook through the plug-in host, on the prefix's own
// Documents folder with fixture entries (a shortcut to the recording program, a text file, a
// folder): the owner-drawn menu lists the folder's entries where the pointer is, Down and Enter
// run the chosen one, Escape runs nothing; the settings dialog stores the chosen folder and flag.
#include <gtest/gtest.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BestFitFolders.h"
#include "Canvas.h"
#include "Harness.h"
#include "PluginConst.h"
#include "PluginInitBlock.h"
#include "PluginInstance.h"
#include "PluginList.h"
#include "PluginRegistration.h"
#include "ShellFolderRedirect.h"

namespace {

constexpr COLORREF kItemGrey = RGB(192, 192, 192);
constexpr COLORREF kSelectedGrey = RGB(63, 63, 63);

std::string LibraryPath() {
  return harness::BinDir() + "Plugin\\Pathnook.tvx";
}

std::string DocumentsFolder() {
  char path[MAX_PATH] = "";
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, path))) return std::string();
  return std::string(path) + "\\";
}

// The entries of `folder` but "." and "..", in the order the system gives them.
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

bool MakeShortcut(const std::string& shortcut, const std::string& target) {
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link)))) {
    return false;
  }
  IPersistFile* file = nullptr;
  bool saved = false;
  if (SUCCEEDED(link->SetPath(target.c_str())) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, shortcut.c_str(), -1, wide, MAX_PATH);
    saved = SUCCEEDED(file->Save(wide, TRUE));
    file->Release();
  }
  link->Release();
  return saved;
}

// What a probe saw of the popup menu while the plug-in's Execute ran it.
struct MenuSeen {
  bool seen = false;
  RECT window = {};
  int items = 0;
  std::vector<RECT> itemRects;
  int highlightedAtStart = -1;  // the pointer may highlight the item under it
  COLORREF chosenBefore = 0;    // middle of the chosen item's right end, before the keys
  COLORREF chosenAfter = 0;     // the same once Down reached it
  int markedBeyondCut = -1;     // non-grey pixels right of the shown text of the chosen item
};

MenuSeen g_menu;
int g_chosen = -1;   // the item Down moves to before Enter; -1: Escape at once
int g_cutFrom = 0;   // x offset in the chosen item where its shown text ends
std::string g_shot;  // screenshot name, "" for none
int g_stage = 0;
int g_downs = 0;
int g_captured = -1;                         // the item whose pixels the probe keeps; -1: none
std::unique_ptr<harness::Canvas> g_capture;  // its pixels as the menu painted them

void PostKey(HWND menu, WPARAM key) {
  PostMessageA(menu, WM_KEYDOWN, key, 1);
  PostMessageA(menu, WM_KEYUP, key, 0xC0000001);
}

COLORREF RightEnd(const RECT& item) {
  return harness::ScreenPixel(item.right - 4, (item.top + item.bottom) / 2);
}

int Highlighted(HMENU menu) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) return i;
  }
  return -1;
}

// Records the menu once it has painted, then moves its highlight with Down keys to g_chosen and
// gives it Enter (or Escape when nothing is to be chosen).
void CALLBACK ProbeMenu(HWND, UINT, UINT_PTR, DWORD) {
  HWND menu = nullptr;
  for (HWND window : harness::FindWindows("#32768", GetCurrentProcessId())) {
    if (IsWindowVisible(window)) menu = window;
  }
  if (!menu || g_stage >= 3) return;
  HMENU handle = reinterpret_cast<HMENU>(SendMessageA(menu, MN_GETHMENU, 0, 0));
  if (g_stage == 0) {
    ++g_stage;
    return;  // let it paint once
  }
  if (g_stage == 1) {
    g_menu.seen = true;
    GetWindowRect(menu, &g_menu.window);
    g_menu.items = handle ? GetMenuItemCount(handle) : -1;
    for (int i = 0; i < g_menu.items; ++i) {
      RECT item = {};
      GetMenuItemRect(nullptr, handle, static_cast<UINT>(i), &item);
      g_menu.itemRects.push_back(item);
    }
    g_menu.highlightedAtStart = handle ? Highlighted(handle) : -1;
    if (g_captured >= 0 && g_captured < g_menu.items) {
      const RECT& item = g_menu.itemRects[static_cast<std::size_t>(g_captured)];
      g_capture = std::make_unique<harness::Canvas>(item.right - item.left, item.bottom - item.top);
      if (!g_capture->CaptureScreen(item.left, item.top)) g_capture.reset();
    }
    if (!g_shot.empty()) harness::SaveScreenshot(g_shot);
    if (g_chosen < 0 || g_chosen >= g_menu.items) {
      PostKey(menu, VK_ESCAPE);
      g_stage = 3;
      return;
    }
    const RECT& item = g_menu.itemRects[static_cast<std::size_t>(g_chosen)];
    g_menu.chosenBefore = RightEnd(item);
    // Right of the shown name the item is plain: the name was cut before ".lnk".
    harness::Canvas strip(item.right - item.left, item.bottom - item.top);
    if (strip.CaptureScreen(item.left, item.top)) {
      const COLORREF plain = g_menu.chosenBefore;
      int marked = 0;
      for (int y = 0; y < strip.Height(); ++y) {
        for (int x = g_cutFrom; x < strip.Width() - 2; ++x) {
          if (strip.Pixel(x, y) != plain) ++marked;
        }
      }
      g_menu.markedBeyondCut = marked;
    }
    g_stage = 2;
  }
  if (Highlighted(handle) != g_chosen) {
    // Never reaching it, close the menu: the test fails on what it saw.
    const WPARAM key = ++g_downs > 2 * g_menu.items + 2 ? VK_ESCAPE : VK_DOWN;
    if (key == VK_ESCAPE) g_stage = 3;
    PostKey(menu, key);
    return;
  }
  g_menu.chosenAfter = RightEnd(g_menu.itemRects[static_cast<std::size_t>(g_chosen)]);
  if (!g_shot.empty()) harness::SaveScreenshot("selected_" + g_shot);
  PostKey(menu, VK_RETURN);
  g_stage = 3;
}

class PathnookThroughTheHost : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "PathnookTestPanel";
    RegisterClassA(&windowClass);
    panel_ = CreateWindowExA(0, "PathnookTestPanel", "panel", WS_POPUP | WS_VISIBLE, 10, 10, 38, 38,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, panel_);
    ASSERT_TRUE(list_.Add(LibraryPath()));
  }
  void TearDown() override {
    DestroyWindow(panel_);
    CoUninitialize();
  }

  CPluginInstance* Create(const char* option, const char* work, int index = 1) {
    CPluginInstance* instance = list_.CreatePlugin("Pathnook");
    if (!instance) return nullptr;
    PluginInitBlock block = {};
    block.hWnd = panel_;
    block.Index = index;
    block.Rect = RECT{0, 38, 38, 76};
    block.UNo = 4;
    block.Option = option;
    block.Work = work;
    instance->CreateInstance(&block);
    return instance;
  }

  // Runs the instance's click with the pointer at (x, y); the probe chooses item `chosen` (-1:
  // none).
  void Click(CPluginInstance* instance, int x, int y, int chosen, const std::string& shot) {
    g_menu = MenuSeen();
    g_chosen = chosen;
    g_shot = shot;
    g_stage = 0;
    g_downs = 0;
    SetCursorPos(x, y);
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, &ProbeMenu);
    ASSERT_NE(0u, timer);
    instance->Execute();
    KillTimer(nullptr, timer);
  }

  HWND panel_ = nullptr;
  pluginlib::CPluginList list_;
};

TEST(PathnookLibrary, IsRegisteredAsACommandPluginOnly) {
  testsupport::ExpectRegistration(
      LibraryPath(), {"Pathnook", PLUGIN_KIND_COMMAND, 0, "特殊フォルダー・コマンド", nullptr});
}

TEST_F(PathnookThroughTheHost, TheMenuListsTheFolderAndDownAndEnterRunTheChosenEntry) {
  const std::string documents = DocumentsFolder();
  ASSERT_FALSE(documents.empty());
  // Fixture entries go into the prefix's own folder, never into a home it links to.
  const std::string unixDocuments = harness::UnixPathOf(documents);
  ASSERT_FALSE(unixDocuments.empty());
  ASSERT_FALSE(
      harness::RunHost("test -L '" + unixDocuments.substr(0, unixDocuments.size() - 1) + "'"))
      << documents << " links into the home: scripts/wine-env.sh makes it a plain folder";

  harness::ProgramFolder program;
  ASSERT_TRUE(program.CopyTestProgram("recorder.exe"));
  SetEnvironmentVariableA("TAVRIN_RECORD_FILE", program.File("record.txt").c_str());
  const std::string shortcut = documents + "記録.lnk";
  ASSERT_TRUE(MakeShortcut(shortcut, program.File("recorder.exe")));
  ASSERT_TRUE(harness::WriteFileBytes(documents + "メモ.txt", "memo"));
  ASSERT_TRUE(CreateDirectoryA((documents + "資料").c_str(), nullptr) ||
              GetLastError() == ERROR_ALREADY_EXISTS);
  const std::vector<std::string> names = Listing(documents);
  const auto at = std::find(names.begin(), names.end(), "記録.lnk");
  ASSERT_NE(names.end(), at);
  const int chosen = static_cast<int>(at - names.begin());

  CPluginInstance* instance = Create("CSIDL_PERSONAL", "");
  ASSERT_NE(nullptr, instance);
  ASSERT_TRUE(instance->HasObject());
  EXPECT_EQ(1, instance->Query(PLUGIN_CAP_COMMAND));
  EXPECT_EQ(0, instance->Query(PLUGIN_CAP_TIPTEXT));
  EXPECT_EQ(0, instance->Query(PLUGIN_CAP_OWNERDRAW));
  HICON icon = instance->GetIcon(0);
  EXPECT_NE(nullptr, icon);
  if (icon) DestroyIcon(icon);

  // Where the shown name "記録" ends in its item, measured with the menu's font.
  HDC screen = GetDC(nullptr);
  HFONT font =
      CreateFontA(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0x20, "ＭＳ明朝");
  HGDIOBJ old = SelectObject(screen, font);
  SIZE shown = {};
  GetTextExtentPoint32A(screen, "記録", 4, &shown);
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  g_cutFrom = 20 + shown.cx + 2;

  // Left half: the menu opens to the right of x - 5, every entry an item of 20 pixels; Down
  // selects the shortcut, Enter runs it.
  Click(instance, 200, 150, chosen, "pathnook_menu.png");
  ASSERT_TRUE(g_menu.seen);
  EXPECT_EQ(static_cast<int>(names.size()), g_menu.items);
  EXPECT_EQ(195, g_menu.window.left);
  EXPECT_EQ(145, g_menu.window.top);
  for (const RECT& item : g_menu.itemRects) EXPECT_EQ(20, item.bottom - item.top);
  if (g_menu.highlightedAtStart != chosen) {
    EXPECT_EQ(kItemGrey, g_menu.chosenBefore);
  }
  EXPECT_EQ(kSelectedGrey, g_menu.chosenAfter);
  EXPECT_EQ(0, g_menu.markedBeyondCut);
  EXPECT_TRUE(harness::WaitUntil(
      [&] {
        return harness::ReadFileBytes(program.File("record.txt")).find("end\n") !=
               std::string::npos;
      },
      10000))
      << "the recording program did not start";
  EXPECT_NE(std::string::npos,
            harness::ReadFileBytes(program.File("record.txt")).find("recorder.exe"));

  // Right half: the menu ends at x + 5; Escape runs nothing.
  const int width = GetSystemMetrics(SM_CXSCREEN);
  DeleteFileA(program.File("record.txt").c_str());
  Click(instance, width - 100, 150, -1, "");
  ASSERT_TRUE(g_menu.seen);
  EXPECT_EQ(width - 95, g_menu.window.right);
  harness::PumpMessages(1500);
  EXPECT_FALSE(harness::FileExists(program.File("record.txt")));

  delete instance;
  DeleteFileA(shortcut.c_str());
  DeleteFileA((documents + "メモ.txt").c_str());
  RemoveDirectoryA((documents + "資料").c_str());
  SetEnvironmentVariableA("TAVRIN_RECORD_FILE", nullptr);
}

TEST_F(PathnookThroughTheHost, AnEmptyKeyListsTheUsersDesktopThenTheCommonOne) {
  char user[MAX_PATH] = "", common[MAX_PATH] = "";
  ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, user)));
  const std::string desktop = std::string(user) + "\\";
  const std::string unixDesktop = harness::UnixPathOf(desktop);
  ASSERT_FALSE(unixDesktop.empty());
  ASSERT_FALSE(harness::RunHost("test -L '" + unixDesktop.substr(0, unixDesktop.size() - 1) + "'"))
      << desktop << " links into the home: scripts/wine-env.sh makes it a plain folder";
  ASSERT_TRUE(CreateDirectoryA((desktop + "机").c_str(), nullptr) ||
              GetLastError() == ERROR_ALREADY_EXISTS);
  std::vector<std::string> names = Listing(desktop);
  ASSERT_NE(names.end(), std::find(names.begin(), names.end(), "机"));
  if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_COMMON_DESKTOPDIRECTORY, nullptr, 0, common))) {
    for (const std::string& name : Listing(std::string(common) + "\\")) names.push_back(name);
  }

  // An empty or unknown key is the desktop.
  for (const char* option : {"", "csidl_personal"}) {
    SCOPED_TRACE(option);
    CPluginInstance* instance = Create(option, "No ICON Display");
    ASSERT_NE(nullptr, instance);
    Click(instance, 200, 150, -1, *option ? "" : "pathnook_desktop_menu.png");
    ASSERT_TRUE(g_menu.seen);
    EXPECT_EQ(static_cast<int>(names.size()), g_menu.items);
    delete instance;
  }
  RemoveDirectoryA((desktop + "机").c_str());
}

TEST_F(PathnookThroughTheHost, TheStartMenuChoiceListsTheProgramsFoldersTheShellNamesOnce) {
  // Whatever the folders are called in this system's language: the shell names them.
  char user[MAX_PATH] = "", common[MAX_PATH] = "";
  ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, 0, user)));
  ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, 0, common)));
  const std::string userPrograms = std::string(user) + "\\";
  const std::string commonPrograms = std::string(common) + "\\";
  ASSERT_NE(userPrograms, commonPrograms);
  // One name in both, one in the common folder only.
  for (const std::string& made :
       {userPrograms + "両方", commonPrograms + "両方", commonPrograms + "共通だけ"}) {
    ASSERT_TRUE(CreateDirectoryA(made.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
        << made;
  }
  std::vector<std::string> names = Listing(userPrograms);
  for (const std::string& name : Listing(commonPrograms)) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  ASSERT_NE(names.end(), std::find(names.begin(), names.end(), "共通だけ"));

  CPluginInstance* instance = Create("CSIDL_STARTMENU", "No ICON Display");
  ASSERT_NE(nullptr, instance);
  Click(instance, 200, 150, -1, "pathnook_programs_menu.png");
  ASSERT_TRUE(g_menu.seen);
  EXPECT_EQ(static_cast<int>(names.size()), g_menu.items);
  delete instance;
  RemoveDirectoryA((userPrograms + "両方").c_str());
  RemoveDirectoryA((commonPrograms + "両方").c_str());
  RemoveDirectoryA((commonPrograms + "共通だけ").c_str());
}

// An item of the menu for the file `name` as the menu paints it, on a strip of `width` x
// `height`, but for its icon: the name in the menu's font on the item's grey, "&" taken as it is
// (`format` DT_NOPREFIX) or as a mark for underlining the next letter (0).
std::unique_ptr<harness::Canvas> ItemText(const std::string& name, int width, int height,
                                          UINT format) {
  auto strip = std::make_unique<harness::Canvas>(width, height, kItemGrey);
  HFONT font =
      CreateFontA(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0x20, "ＭＳ明朝");
  HGDIOBJ old = SelectObject(strip->Dc(), font);
  SetBkMode(strip->Dc(), TRANSPARENT);
  RECT text = {20, 2, width - 2, height};
  DrawTextA(strip->Dc(), name.c_str(), static_cast<int>(name.size()), &text,
            DT_SINGLELINE | DT_VCENTER | format);
  SelectObject(strip->Dc(), old);
  DeleteObject(font);
  return strip;
}

// Pixels of the text part of two strips (right of the icon) that differ.
int TextPixelsDiffering(const harness::Canvas& a, const harness::Canvas& b) {
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 20; x < a.Width() - 2; ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) ++differing;
    }
  }
  return differing;
}

TEST_F(PathnookThroughTheHost, FileNamesAreShownAsTheyAreAmpersandsIncluded) {
  const std::string documents = DocumentsFolder();
  ASSERT_FALSE(documents.empty());
  const std::string name = "R&D 100%.exe";
  ASSERT_TRUE(CopyFileA((harness::TestBinDir() + "recorder.exe").c_str(),
                        (documents + name).c_str(), FALSE));
  const std::vector<std::string> names = Listing(documents);
  const auto at = std::find(names.begin(), names.end(), name);
  ASSERT_NE(names.end(), at);

  CPluginInstance* instance = Create("CSIDL_PERSONAL", "");
  ASSERT_NE(nullptr, instance);
  g_captured = static_cast<int>(at - names.begin());
  Click(instance, 200, 150, -1, "pathnook_ampersand_menu.png");
  g_captured = -1;
  delete instance;
  DeleteFileA((documents + name).c_str());
  ASSERT_TRUE(g_menu.seen);
  ASSERT_NE(nullptr, g_capture);
  const std::unique_ptr<harness::Canvas> captured = std::move(g_capture);

  const int width = captured->Width();
  const int height = captured->Height();
  const std::unique_ptr<harness::Canvas> asItIs = ItemText(name, width, height, DT_NOPREFIX);
  const std::unique_ptr<harness::Canvas> asMnemonic = ItemText(name, width, height, 0);
  // The item under the pointer, if any, is shown inverted.
  if (g_menu.highlightedAtStart == static_cast<int>(at - names.begin())) {
    const RECT whole = {0, 0, width, height};
    InvertRect(asItIs->Dc(), &whole);
    InvertRect(asMnemonic->Dc(), &whole);
  }
  // The two readings of "&" draw differently, so the comparison below can tell them apart.
  ASSERT_GT(TextPixelsDiffering(*asItIs, *asMnemonic), 0);
  EXPECT_EQ(0, TextPixelsDiffering(*captured, *asItIs))
      << "the item does not show \"" << name << "\"";
  captured->SavePng("pathnook_ampersand_item.png");
  asItIs->SavePng("pathnook_ampersand_item_expected.png");
}

// The value of the first "<key>=" line of a record, "" when there is none.
std::string RecordField(const std::string& record, const std::string& key) {
  const std::string::size_type at = record.find(key + "=");
  if (at == std::string::npos) return std::string();
  const std::string::size_type start = at + key.size() + 1;
  return record.substr(start, record.find('\n', start) - start);
}

// Folders whose names the code page cannot hold, as the plug-in's folders: "Jürgen" beside the
// "Jurgen" a best-fit name of it leads to. "Jürgen" holds three copies of the recording program,
// "Zoë.exe", "Zoe.exe" and "🎵song.exe", which record their own full names.
class PathnookUnnamedFolders : public PathnookThroughTheHost {
 protected:
  void SetUp() override {
    PathnookThroughTheHost::SetUp();
    ASSERT_TRUE(folders_.Ready());
    for (const std::wstring& name : kPrograms) {
      ASSERT_TRUE(folders_.CopyIn(harness::TestBinDir() + "recorder.exe", name));
    }
    // Where best-fit names lead: another recording program and a folder.
    ASSERT_TRUE(CopyFileA((harness::TestBinDir() + "recorder.exe").c_str(),
                          folders_.Sibling("Zoe.exe").c_str(), FALSE));
    ASSERT_TRUE(CreateDirectoryA(folders_.Sibling("recent").c_str(), nullptr));
    SetEnvironmentVariableA("TAVRIN_RECORD_FILE", record_.c_str());
  }
  void TearDown() override {
    SetEnvironmentVariableA("TAVRIN_RECORD_FILE", nullptr);
    PathnookThroughTheHost::TearDown();
  }

  // Chooses each of the menu's `count` entries in turn; answers the full names of the programs
  // they started, in UTF-8, sorted.
  std::vector<std::string> RunEveryEntry(CPluginInstance* instance, int count,
                                         const std::string& shot) {
    std::vector<std::string> started;
    for (int i = 0; i < count; ++i) {
      DeleteFileA(record_.c_str());
      Click(instance, 200, 150, i, i == 0 ? shot : "");
      EXPECT_EQ(count, g_menu.items);
      EXPECT_TRUE(harness::WaitUntil(
          [&] { return harness::ReadFileBytes(record_).find("end\n") != std::string::npos; },
          10000))
          << "entry " << i << " started nothing";
      started.push_back(RecordField(harness::ReadFileBytes(record_), "image"));
    }
    std::sort(started.begin(), started.end());
    return started;
  }

  // The programs' full names in UTF-8, sorted.
  std::vector<std::string> Programs() const {
    std::vector<std::string> names;
    for (const std::wstring& name : kPrograms) names.push_back(harness::Utf8(folders_.Own(name)));
    std::sort(names.begin(), names.end());
    return names;
  }

  const std::wstring kPrograms[3] = {L"Zo\u00EB.exe", L"Zoe.exe", L"\U0001F3B5song.exe"};
  harness::BestFitFolders folders_;
  const std::string record_ = folders_.Base().File("record.txt");
};

// The documents folder is "Jürgen": the menu lists its three programs, each entry starting its
// own, though two show alike and one shows "??" for the note; the sibling "Jurgen" is never
// listed.
TEST_F(PathnookUnnamedFolders, EachEntryOfAFolderTheCodePageCannotNameOpensItsOwnFile) {
  testsupport::ShellFolderRedirect documents;
  std::wstring own = folders_.Own();
  own.pop_back();
  ASSERT_TRUE(documents.SetUser("Personal", own));
  CPluginInstance* instance = Create("CSIDL_PERSONAL", "");
  ASSERT_NE(nullptr, instance);
  EXPECT_EQ(Programs(), RunEveryEntry(instance, 3, "pathnook_unnamed_menu.png"));
  delete instance;
}

// The recent documents are shortcuts (in a folder of "Jürgen") to the three programs, one of them
// twice: three entries, each starting its own program, not the one of a best-fit name.
TEST_F(PathnookUnnamedFolders, EachRecentEntryOpensItsOwnTarget) {
  ASSERT_TRUE(folders_.MakeOwnFolder(L"recent"));
  const std::wstring recent = folders_.Own(L"recent\\");
  const struct {
    const wchar_t* link;
    const wchar_t* target;
  } shortcuts[] = {{L"Zo\u00EB.exe.lnk", L"Zo\u00EB.exe"},
                   {L"Zoe.exe.lnk", L"Zoe.exe"},
                   {L"song.lnk", L"\U0001F3B5song.exe"},
                   {L"again \u00EB.lnk", L"Zo\u00EB.exe"}};
  for (const auto& shortcut : shortcuts) {
    ASSERT_TRUE(harness::MakeShortcut(recent + shortcut.link, folders_.Own(shortcut.target)))
        << harness::Utf8(shortcut.link);
  }
  testsupport::ShellFolderRedirect recentFolder;
  ASSERT_TRUE(recentFolder.SetUser("Recent", folders_.Own(L"recent")));
  for (const char* option : {"CSIDL_RECENT", "CSIDL_RECENT2"}) {
    SCOPED_TRACE(option);
    CPluginInstance* instance = Create(option, "");
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ(Programs(), RunEveryEntry(instance, 3, ""));
    delete instance;
  }
}

// The settings dialog: what it shows for the instance's texts and what its buttons store.
struct DialogSeen {
  std::string title;
  std::vector<std::string> rows;
  int selected = -2;
  int checked = -1;
};
DialogSeen g_dialog;
int g_dialogRow = 0;
bool g_dialogCheck = false;
WPARAM g_dialogButton = IDOK;

void CALLBACK ProbeDialog(HWND, UINT, UINT_PTR, DWORD) {
  for (HWND dialog : harness::FindWindows("#32770", GetCurrentProcessId())) {
    if (!IsWindowVisible(dialog) || !g_dialog.title.empty()) continue;
    g_dialog.title = harness::WindowText(dialog);
    const int count = static_cast<int>(SendDlgItemMessageA(dialog, 1001, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char row[128] = "";
      SendDlgItemMessageA(dialog, 1001, LB_GETTEXT, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(row));
      g_dialog.rows.push_back(row);
    }
    g_dialog.selected = static_cast<int>(SendDlgItemMessageA(dialog, 1001, LB_GETCURSEL, 0, 0));
    g_dialog.checked = static_cast<int>(SendDlgItemMessageA(dialog, 1002, BM_GETCHECK, 0, 0));
    harness::SaveScreenshot("pathnook_settings.png", dialog);
    SendDlgItemMessageA(dialog, 1001, LB_SETCURSEL, static_cast<WPARAM>(g_dialogRow), 0);
    SendDlgItemMessageA(dialog, 1002, BM_SETCHECK, g_dialogCheck ? BST_CHECKED : BST_UNCHECKED, 0);
    PostMessageA(dialog, WM_COMMAND, g_dialogButton, 0);
  }
}

TEST_F(PathnookThroughTheHost, TheSettingsDialogStoresTheFolderKeyAndIconFlag) {
  const struct {
    const char* option;
    const char* work;
    int selected;
    int checked;
    int row;
    bool check;
    WPARAM button;
    int result;
    const char* storedOption;
    const char* storedWork;
  } cases[] = {
      {"CSIDL_RECENT", "", 5, BST_CHECKED, 4, false, IDOK, 0, "CSIDL_STARTMENU", "No ICON Display"},
      {"unknown", "No ICON Display", 0, BST_UNCHECKED, 2, true, IDOK, 0, "CSIDL_PERSONAL",
       "ICON Display"},
      {"CSIDL_FAVORITES", "ICON Display", 3, BST_CHECKED, 6, false, IDCANCEL, -1, "CSIDL_FAVORITES",
       "ICON Display"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    CPluginInstance* instance = Create(c.option, c.work, PLUGIN_INDEX_CONFIGURE);
    ASSERT_NE(nullptr, instance);
    g_dialog = DialogSeen();
    g_dialogRow = c.row;
    g_dialogCheck = c.check;
    g_dialogButton = c.button;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &ProbeDialog);
    EXPECT_EQ(c.result, instance->Configure());
    KillTimer(nullptr, timer);
    EXPECT_EQ("特殊フォルダー・コマンド　フォルダーの選択", g_dialog.title);
    EXPECT_EQ(
        (std::vector<std::string>{"デスクトップ", "プログラム　ファイル", "マイ　ドキュメント",
                                  "お気に入り", "スタートメニュー", "最近使用したファイル",
                                  "最近使用したファイル(ディレクトリ無し)"}),
        g_dialog.rows);
    EXPECT_EQ(c.selected, g_dialog.selected);
    EXPECT_EQ(c.checked, g_dialog.checked);
    EXPECT_STREQ(c.storedOption, instance->GetOptionString());
    EXPECT_STREQ(c.storedWork, instance->GetWorkString());
    delete instance;
  }
}

}  // namespace
