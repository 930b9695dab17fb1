// Dropped files end to end: Tavrin.exe in a throw-away program folder receives WM_DROPFILES as the
// shell posts it, with a drop handle made inside the launcher's process (a handle made in the test
// would mean nothing there), and is looked at through its windows, the recording program it runs,
// the dialog it shows and the data file it leaves.
//
// The drop is made by dropinjector.dll, which the test hooks into the launcher's window thread
// (WH_GETMESSAGE): the trigger message the test posts to a panel is turned, inside the launcher,
// into WM_DROPFILES with a handle that holds the test's paths. The pointer is put on the spot of
// the drop with real input first, since the panel looks where the pointer is. The same hook
// drops on the button-settings window, which runs on the same thread.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Archive.h"
#include "BestFitFolders.h"
#include "CmdDir.h"
#include "CmdNode.h"
#include "DropInjectorProtocol.h"
#include "Harness.h"
#include "MainWndIds.h"
#include "PanelTestSupport.h"
#include "resource.h"

using namespace harness;
using namespace paneltest;

namespace {

constexpr char kDialogClass[] = "#32770";
constexpr char kDialogTitle[] = "ドロップしたファイルの操作";

RECT RootRect(int buttons) {
  return MakeRect(kRootX, kRootY, kCell, kCaption + buttons * kCell);
}

POINT ButtonCentre(int index) {
  return POINT{kRootX + kCell / 2, kRootY + kCaption + index * kCell + kCell / 2};
}

// The test's side of dropinjector.dll: the request memory and the hook on the launcher's thread.
class DropInjector {
 public:
  ~DropInjector() {
    if (m_hook) UnhookWindowsHookEx(m_hook);
    if (m_request) UnmapViewOfFile(m_request);
    if (m_mapping) CloseHandle(m_mapping);
    if (m_module) FreeLibrary(m_module);
  }

  bool Attach(HWND panel, std::string* why) {
    m_module = LoadLibraryA((TestBinDir() + "dropinjector.dll").c_str());
    if (!m_module) return Fail(why, "dropinjector.dll not loaded");
    auto procedure = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(GetProcAddress(m_module, dropinjector::kHookProcName)));
    if (!procedure) return Fail(why, "no hook procedure");
    m_mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                   sizeof(dropinjector::Request), dropinjector::kRequestName);
    if (!m_mapping) return Fail(why, "no request memory");
    m_request = static_cast<dropinjector::Request*>(
        MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(dropinjector::Request)));
    if (!m_request) return Fail(why, "request memory not mapped");
    const DWORD thread = GetWindowThreadProcessId(panel, nullptr);
    m_hook = SetWindowsHookExA(WH_GETMESSAGE, procedure, m_module, thread);
    if (!m_hook) return Fail(why, "hook not installed");
    m_trigger = RegisterWindowMessageA(dropinjector::kTriggerMessage);
    return m_trigger != 0 || Fail(why, "no trigger message");
  }

  // Drops `paths` on `window` (a panel: the pointer must be on the spot already), the list in
  // UTF-16 or, `wide` false, in the code page; true once the launcher has received the drop
  // handle.
  bool Drop(HWND window, const std::vector<std::wstring>& paths, bool wide = true) {
    std::wstring list;
    for (const std::wstring& path : paths) list += path + L'\0';
    list += L'\0';
    if (list.size() > std::size(m_request->files)) return false;
    std::memcpy(m_request->files, list.data(), list.size() * sizeof(wchar_t));
    m_request->wide = wide ? 1 : 0;
    const LONG before = m_request->injected;
    if (!PostMessageA(window, m_trigger, 0, 0)) return false;
    return WaitUntil([&] { return m_request->injected != before; }, 10000);
  }

 private:
  static bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
  }

  HMODULE m_module = nullptr;
  HANDLE m_mapping = nullptr;
  dropinjector::Request* m_request = nullptr;
  HHOOK m_hook = nullptr;
  UINT m_trigger = 0;
};

class Drops : public ::testing::Test {
 protected:
  void StartLauncher(const std::vector<std::string>& options) {
    std::string why;
    ASSERT_TRUE(run_.StartSample(options, &why)) << why;
    ASSERT_TRUE(SameRect(RootRect(kRootChildren), WindowRect(run_.Root())));
    ASSERT_TRUE(injector_.Attach(run_.Root(), &why)) << why;
    // Two files: one in a folder whose name holds a blank and 表 (its second byte is a
    // backslash), one plain.
    ASSERT_TRUE(run_.Folder().MakeFolder("ドロップ 表"));
    ASSERT_TRUE(run_.Folder().Write("ドロップ 表\\メモ 帳.txt", "memo"));
    ASSERT_TRUE(run_.Folder().Write("plain.txt", "plain"));
    blankPath_ = run_.Folder().File("ドロップ 表\\メモ 帳.txt");
    plainPath_ = run_.Folder().File("plain.txt");
    ASSERT_EQ(std::string::npos, plainPath_.find(' ')) << "the program folder holds a blank";
  }

  void TearDown() override {
    if (run_.ProcessHandle().Running()) {
      EXPECT_TRUE(run_.Exit()) << "the launcher did not exit";
    }
  }

  // Puts the pointer on `at` and drops the two files there.
  void DropAt(POINT at, bool wide = true) {
    ASSERT_TRUE(MovePointer(at.x, at.y));
    ASSERT_TRUE(injector_.Drop(run_.Root(), {Wide(blankPath_), Wide(plainPath_)}, wide));
  }

  // The dropped-file dialog once it is shown in its place and has the keyboard.
  HWND WaitForDialog() {
    HWND dialog = WaitForWindow(kDialogClass, run_.ProcessId(), 10000, kDialogTitle);
    if (!dialog) return nullptr;
    const bool ready =
        WaitUntil([&] { return IsWindowVisible(dialog) && GetForegroundWindow() == dialog; }, 5000);
    return ready ? dialog : nullptr;
  }

  // The text of a control of another process (its window title is not kept for an edit).
  static std::string ControlText(HWND control) {
    char text[4096] = "";
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                             SMTO_NORMAL, 5000, &copied)) {
      return std::string();
    }
    return std::string(text, copied < sizeof text ? copied : 0);
  }

  bool RootHasButtons(int count, DWORD timeoutMs = 5000) {
    return WaitUntil([&] { return SameRect(RootRect(count), WindowRect(run_.Root())); }, timeoutMs);
  }

  // The recorder's records: every "start" line begins one run.
  int RecordedRuns() {
    const std::string text = run_.Folder().Read("record.txt");
    int runs = 0;
    for (std::size_t at = text.find("start\n"); at != std::string::npos;
         at = text.find("start\n", at + 1)) {
      ++runs;
    }
    return runs;
  }

  // Ends the launcher and reads the data file it saved.
  void ExitAndReadTree(cmdlib::CCmdDir* saved) {
    ASSERT_TRUE(run_.Exit());
    CArchive archive;
    ASSERT_TRUE(archive.ReadBuffer(saved, run_.Folder().Read("Pelldeck.dat")));
  }

  // The two buttons the dropped files became, at `first` and the next index, with their names
  // without folder and extension and the plain paths as their Values.
  void ExpectDroppedButtons(cmdlib::CCmdDir& saved, int first) {
    ASSERT_EQ(first + 2, saved.Size());
    cmdlib::CCmdNode* memo = saved.GetCNode(first);
    cmdlib::CCmdNode* plain = saved.GetCNode(first + 1);
    ASSERT_NE(nullptr, memo);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(CMDTYPE_ELEM, memo->GetType());
    EXPECT_STREQ("メモ 帳", memo->GetName());
    EXPECT_EQ(blankPath_, memo->GetParmString(PARM_VALUE));
    EXPECT_STREQ("", memo->GetParmString(PARM_OPTION));
    EXPECT_STREQ("", memo->GetParmString(PARM_WORK));
    EXPECT_STREQ("plain", plain->GetName());
    EXPECT_EQ(plainPath_, plain->GetParmString(PARM_VALUE));
  }

  LauncherRun run_;
  DropInjector injector_;
  std::string blankPath_;
  std::string plainPath_;
};

TEST_F(Drops, FilesDroppedBesideTheButtonsBecomeButtonsSavedAtExit) {
  StartLauncher(QuietOptions());
  // On the caption strip, where there is no button.
  DropAt(POINT{kRootX + kCell / 2, kRootY + kCaption / 2});
  ASSERT_TRUE(RootHasButtons(kRootChildren + 2)) << RectText(WindowRect(run_.Root()));
  EXPECT_TRUE(FindWindows(kDialogClass, run_.ProcessId()).empty());
  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("drops_added_buttons.png", run_.Root()));

  EXPECT_EQ(0, RecordedRuns());

  cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
  ExitAndReadTree(&saved);
  ExpectDroppedButtons(saved, kRootChildren);
}

TEST_F(Drops, AOneByteListFromAnOlderShellIsReadTheSameWay) {
  StartLauncher(QuietOptions());
  DropAt(POINT{kRootX + kCell / 2, kRootY + kCaption / 2}, /*wide=*/false);
  ASSERT_TRUE(RootHasButtons(kRootChildren + 2)) << RectText(WindowRect(run_.Root()));
  cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
  ExitAndReadTree(&saved);
  ExpectDroppedButtons(saved, kRootChildren);
}

TEST_F(Drops, ADropOnAPanelButtonAddsTheFilesInsteadOfOpeningIt) {
  StartLauncher(QuietOptions());
  DropAt(ButtonCentre(1));  // "サブ下", a panel button
  ASSERT_TRUE(RootHasButtons(kRootChildren + 2)) << RectText(WindowRect(run_.Root()));
  EXPECT_EQ(1u, run_.Panels().size()) << "a sub-panel opened";
  EXPECT_TRUE(FindWindows(kDialogClass, run_.ProcessId()).empty());
}

TEST_F(Drops, ADropOnACommandRunsItWithBothPathsWhenTheDialogSaysSo) {
  StartLauncher(QuietOptions());
  DropAt(ButtonCentre(0));  // "記録": the recorder with the option "root-click"
  HWND dialog = WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(blankPath_ + "\r\n" + plainPath_ + "\r\n", ControlText(GetDlgItem(dialog, 1007)));
  HWND run = GetDlgItem(dialog, 3);
  EXPECT_EQ("記録から開く", WindowText(run));
  EXPECT_EQ("パネルに追加", WindowText(GetDlgItem(dialog, 1)));
  EXPECT_EQ("取  消", WindowText(GetDlgItem(dialog, 2)));
  // It opens at the pointer, owned by the panel.
  const RECT box = WindowRect(dialog);
  EXPECT_EQ(ButtonCentre(0).x, box.left);
  EXPECT_EQ(ButtonCentre(0).y, box.top);
  EXPECT_EQ(run_.Root(), GetWindow(dialog, GW_OWNER));
  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("drops_dialog.png", dialog));

  // A real click on "記録から開く".
  const RECT button = WindowRect(run);
  ASSERT_TRUE(ClickAt((button.left + button.right) / 2, (button.top + button.bottom) / 2));
  ASSERT_TRUE(run_.WaitForRecordedArg(plainPath_)) << run_.Folder().Read("record.txt");
  EXPECT_EQ((std::vector<std::string>{"root-click", blankPath_, plainPath_}), run_.RecordedArgs());
  // One blank before each path; the one with a blank in double quotes.
  EXPECT_NE(
      std::string::npos,
      run_.Folder().Read("record.txt").find("root-click \"" + blankPath_ + "\" " + plainPath_))
      << run_.Folder().Read("record.txt");
  EXPECT_TRUE(WaitForNoWindow(kDialogClass, run_.ProcessId(), 5000));
  EXPECT_TRUE(SameRect(RootRect(kRootChildren), WindowRect(run_.Root())));

  // The command's own node is as it was.
  cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
  ExitAndReadTree(&saved);
  ASSERT_EQ(kRootChildren, saved.Size());
  EXPECT_STREQ("root-click", saved.GetCNode(0)->GetParmString(PARM_OPTION));
  EXPECT_EQ(1, RecordedRuns());
}

TEST_F(Drops, WithOpenOnDropSetACommandRunsAtOnce) {
  StartLauncher(QuietOptions({"IDS_SONDROPFILE=1"}));
  DropAt(ButtonCentre(0));
  ASSERT_TRUE(run_.WaitForRecordedArg(plainPath_)) << run_.Folder().Read("record.txt");
  EXPECT_EQ((std::vector<std::string>{"root-click", blankPath_, plainPath_}), run_.RecordedArgs());
  EXPECT_TRUE(FindWindows(kDialogClass, run_.ProcessId()).empty());
  EXPECT_TRUE(SameRect(RootRect(kRootChildren), WindowRect(run_.Root())));
}

TEST_F(Drops, TheDialogCanAddTheFilesToThePanelInstead) {
  StartLauncher(QuietOptions());
  DropAt(ButtonCentre(0));
  HWND dialog = WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  const RECT add = WindowRect(GetDlgItem(dialog, 1));
  ASSERT_TRUE(ClickAt((add.left + add.right) / 2, (add.top + add.bottom) / 2));
  ASSERT_TRUE(RootHasButtons(kRootChildren + 2)) << RectText(WindowRect(run_.Root()));
  PumpMessages(500);
  EXPECT_EQ(0, RecordedRuns());
  cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
  ExitAndReadTree(&saved);
  ExpectDroppedButtons(saved, kRootChildren);
}

TEST_F(Drops, ClosingOrEscapingTheDialogDoesNothing) {
  StartLauncher(QuietOptions());
  struct Way {
    const char* name;
    bool (*close)(HWND dialog);
  };
  const Way ways[] = {
      {"close box", [](HWND dialog) { return PostMessageA(dialog, WM_CLOSE, 0, 0) != FALSE; }},
      {"Escape key", [](HWND) { return PressKey("Escape"); }},
      {"取  消",
       [](HWND dialog) {
         const RECT cancel = WindowRect(GetDlgItem(dialog, 2));
         return ClickAt((cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    DropAt(ButtonCentre(0));
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(way.close(dialog));
    ASSERT_TRUE(WaitForNoWindow(kDialogClass, run_.ProcessId(), 5000));
    PumpMessages(1000);
    EXPECT_EQ(0, RecordedRuns());
    EXPECT_TRUE(SameRect(RootRect(kRootChildren), WindowRect(run_.Root())));
  }
  cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
  ExitAndReadTree(&saved);
  EXPECT_EQ(kRootChildren, saved.Size());
}

// ---- Names the code page cannot hold ----------------------------------------------------------

// Files whose names code page 932 cannot hold, beside the file a best fit of the first makes of
// it ("Zoë" becomes "Zoe"). Each is reached by the ANSI calls only under its short name.
struct OutsideFile {
  const wchar_t* name;
  const char* bytes;
};
const OutsideFile kOutside[] = {
    {L"Zo\u00EB.txt", "own Zoe-umlaut"},
    {L"\U0001F3B5song.txt", "emoji song"},
    {L"Beyonc\u00E9 \u2013 Halo.mp3", "Halo"},
};
constexpr char kLookAlikeBytes[] = "plain Zoe";

// A name as the code page best shows it (a look-alike, "?" for what it cannot show at all).
std::string BestFit(const std::wstring& wide) {
  char text[1024] = "";
  const int size =
      WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, text, sizeof text - 1, nullptr, nullptr);
  return size > 0 ? std::string(text) : std::string();
}

// The texts of the static controls of a box of another process, in UTF-16, joined by "\n".
std::wstring WideBoxText(HWND box) {
  std::wstring text;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassName(child) != "Static") continue;
    wchar_t part[4096] = L"";
    DWORD_PTR copied = 0;
    if (SendMessageTimeoutW(child, WM_GETTEXT, std::size(part), reinterpret_cast<LPARAM>(part),
                            SMTO_NORMAL, 5000, &copied) &&
        copied > 0) {
      if (!text.empty()) text += L'\n';
      text += part;
    }
  }
  return text;
}

class OutsideNames : public Drops {
 protected:
  void StartWithFiles(const std::vector<std::string>& options) {
    StartLauncher(options);
    for (const OutsideFile& file : kOutside) {
      ASSERT_TRUE(WriteFileBytes(Own(file.name), file.bytes)) << Utf8(file.name);
    }
    ASSERT_TRUE(run_.Folder().Write("Zoe.txt", kLookAlikeBytes));
  }

  std::wstring Own(const std::wstring& name) { return Wide(run_.Folder().Path()) + name; }

  // The stored name of a dropped file: the name the ANSI calls open it by, not a look-alike.
  void ExpectOpensItsOwnFile(const std::string& stored, const OutsideFile& file) {
    SCOPED_TRACE(Utf8(file.name));
    EXPECT_NE(BestFit(Own(file.name)), stored) << "a look-alike";
    EXPECT_EQ(file.bytes, ReadFileBytes(stored)) << stored;
  }

  // The box the launcher shows for the files it cannot take; null after the time.
  HWND WaitForRefusal(const char* caption) {
    HWND box = WaitForWindow(kDialogClass, run_.ProcessId(), 10000, caption);
    if (box) WaitUntil([&] { return IsWindowVisible(box) != FALSE; }, 5000);
    return box;
  }
};

TEST_F(OutsideNames, DroppedBesideTheButtonsTheyBecomeButtonsThatOpenTheirOwnFiles) {
  StartWithFiles(QuietOptions());
  ASSERT_TRUE(MovePointer(kRootX + kCell / 2, kRootY + kCaption / 2));
  std::vector<std::wstring> paths;
  for (const OutsideFile& file : kOutside) paths.push_back(Own(file.name));
  ASSERT_TRUE(injector_.Drop(run_.Root(), paths));
  ASSERT_TRUE(RootHasButtons(kRootChildren + 3)) << RectText(WindowRect(run_.Root()));
  EXPECT_TRUE(FindWindows(kDialogClass, run_.ProcessId()).empty()) << "a box for a stored name";
  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("drops_outside_codepage.png", run_.Root()));

  cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
  ExitAndReadTree(&saved);
  ASSERT_EQ(kRootChildren + 3, saved.Size());
  for (int i = 0; i < 3; ++i) {
    const cmdlib::CCmdNode* node = saved.GetCNode(kRootChildren + i);
    ExpectOpensItsOwnFile(node->GetParmString(PARM_VALUE), kOutside[i]);
    // The button's name is the long one as the code page best shows it: "Zoe" for "Zoë.txt".
    const std::string shown = BestFit(kOutside[i].name);
    EXPECT_EQ(shown.substr(0, shown.rfind('.')), node->GetName());
  }
  EXPECT_STREQ("Zoe", saved.GetCNode(kRootChildren)->GetName());
}

TEST_F(OutsideNames, DroppedOnACommandTheyReachItByNamesThatOpenThem) {
  StartWithFiles(QuietOptions({"IDS_SONDROPFILE=1"}));
  ASSERT_TRUE(MovePointer(ButtonCentre(0).x, ButtonCentre(0).y));  // "記録", the recorder
  ASSERT_TRUE(injector_.Drop(run_.Root(), {Own(kOutside[0].name), Own(kOutside[2].name)}));
  ASSERT_TRUE(WaitUntil([&] { return run_.RecordedArgs().size() == 3; }, 10000))
      << run_.Folder().Read("record.txt");
  const std::vector<std::string> args = run_.RecordedArgs();
  EXPECT_EQ("root-click", args[0]);
  ExpectOpensItsOwnFile(args[1], kOutside[0]);
  ExpectOpensItsOwnFile(args[2], kOutside[2]);
}

TEST_F(OutsideNames, ANameWithNoFormIsToldAndLeftOutWhileTheOthersAreAdded) {
  StartWithFiles(QuietOptions());
  // A name the code page cannot hold, of a file gone by the time the drop is read: the system
  // gives no short name for it, and a look-alike would name another file or none.
  const std::wstring gone = Own(L"J\u00FCrgen-gone.txt");
  ASSERT_TRUE(MovePointer(kRootX + kCell / 2, kRootY + kCaption / 2));
  ASSERT_TRUE(injector_.Drop(run_.Root(), {gone, Wide(plainPath_)}));
  HWND box = WaitForRefusal("DirPanelDrop");
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(run_.Root(), GetWindow(box, GW_OWNER));
  const std::wstring text = WideBoxText(box);
  EXPECT_NE(std::wstring::npos, text.find(L"次のファイルの名前は保存できません。")) << Utf8(text);
  EXPECT_NE(std::wstring::npos, text.find(gone)) << "the name as it is: " << Utf8(text);
  PumpMessages(500);
  EXPECT_TRUE(SaveScreenshot("drops_name_not_stored.png", box));
  // Nothing is added while the box is open.
  EXPECT_TRUE(SameRect(RootRect(kRootChildren), WindowRect(run_.Root())));
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(RootHasButtons(kRootChildren + 1)) << RectText(WindowRect(run_.Root()));

  cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
  ExitAndReadTree(&saved);
  ASSERT_EQ(kRootChildren + 1, saved.Size());
  EXPECT_EQ(plainPath_, saved.GetCNode(kRootChildren)->GetParmString(PARM_VALUE));
}

TEST_F(OutsideNames, DroppedOnTheButtonSettingsWindowTheyBecomeCommandsThatOpenThem) {
  StartWithFiles(QuietOptions());
  ASSERT_TRUE(PostMessageA(run_.Top(), WM_COMMAND, IDM_BUTTONSETTING, 0));
  HWND window = WaitForWindow(kDialogClass, run_.ProcessId(), 15000, "Tavrinボタン設定");
  ASSERT_NE(nullptr, window);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 10000));
  HWND name = GetDlgItem(window, IDC_BS_NAME);
  HWND value = GetDlgItem(window, IDC_BS_VALUE);

  // Each drop makes one command, selected, its fields filled from the dropped file.
  for (const OutsideFile& file : {kOutside[0], kOutside[1]}) {
    const std::string before = ControlText(value);
    ASSERT_TRUE(injector_.Drop(window, {Own(file.name)}));
    ASSERT_TRUE(WaitUntil([&] { return ControlText(value) != before; }, 10000));
    ExpectOpensItsOwnFile(ControlText(value), file);
    const std::string shown = BestFit(file.name);
    EXPECT_EQ(shown.substr(0, shown.rfind('.')), ControlText(name));
  }
  PumpMessages(500);
  EXPECT_TRUE(SaveScreenshot("drops_buttonsettings_outside_codepage.png", window));

  // A name with no form: the box, and no new command.
  const std::wstring gone = Own(L"J\u00FCrgen-gone.txt");
  const std::string valueBefore = ControlText(value);
  ASSERT_TRUE(injector_.Drop(window, {gone}));
  HWND box = WaitForRefusal("MainWnd");
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(window, GetWindow(box, GW_OWNER));
  EXPECT_NE(std::wstring::npos, WideBoxText(box).find(gone)) << Utf8(WideBoxText(box));
  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("drops_buttonsettings_name_not_stored.png", box));
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000));
  PumpMessages(300);
  EXPECT_EQ(valueBefore, ControlText(value));

  // Update makes them live; the data file keeps them at exit.
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_BS_UPDATE, BN_CLICKED), 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 10000));
  // The panels are built anew: the root panel is another window, grown by two buttons.
  EXPECT_NE(nullptr, run_.WaitForPanelAt(run_.Top(), RootRect(kRootChildren + 2)));
  cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
  ExitAndReadTree(&saved);
  ASSERT_EQ(kRootChildren + 2, saved.Size());
  EXPECT_STREQ("Zoe", saved.GetCNode(kRootChildren)->GetName());
  ExpectOpensItsOwnFile(saved.GetCNode(kRootChildren)->GetParmString(PARM_VALUE), kOutside[0]);
  ExpectOpensItsOwnFile(saved.GetCNode(kRootChildren + 1)->GetParmString(PARM_VALUE), kOutside[1]);
}

}  // namespace
