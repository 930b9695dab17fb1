// The scheduled-command library Horaly in this process: its version block and answers, its stored
// texts in "Tavrin_Horaly_Plugin.INI" (also in the Windows 9x form, read whole however long, and
// written so that they read back as they were, or not at all),
// and its schedule dialog over a stand-in owner's tree, round-tripping the file and showing the
// stored paths as they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CmdDir.h"
#include "CmdElem.h"
#include "Canvas.h"
#include "CmdPlugin.h"
#include "Harness.h"
#include "HoralyRes.h"
#include "ImportRedirect.h"
#include "ModuleHelpers.h"
#include "PluginConst.h"
#include "PluginInitBlock.h"
#include "PluginInstance.h"
#include "PluginList.h"
#include "ScheduleSetting.h"
#include "StandInOwner.h"

using testsupport::FindDialog;
using testsupport::RunWithSteps;
using testsupport::StandInOwner;

namespace {

constexpr const char* kDialogCaption = "スケジュール・コマンド　設定";
// Sections of this test program's own file (beside it, as beside the launcher), removed after.
constexpr int kDialogUNo = 9100001;
constexpr int kNineXUNo = 9100002;
constexpr int kLongUNo = 9100003;
constexpr int kCarryUNo = 9100004;

std::string LibraryPath() {
  return harness::BinDir() + "Plugin\\Horaly.tvx";
}

std::string IniFile() {
  return GetModuleDir() + "Tavrin_Horaly_Plugin.INI";
}

std::string ReadKey(int uno, const char* key) {
  char section[16];
  std::snprintf(section, sizeof section, "%07d", uno);
  char text[512] = "";
  GetPrivateProfileStringA(section, key, "<missing>", text, sizeof text, IniFile().c_str());
  return text;
}

// The stored text whatever its length, read here through a buffer far larger than any of them.
std::string ReadWholeKey(int uno, const char* key) {
  char section[16];
  std::snprintf(section, sizeof section, "%07d", uno);
  std::vector<char> text(65536);
  const DWORD length = GetPrivateProfileStringA(section, key, "<missing>", text.data(),
                                                static_cast<DWORD>(text.size()), IniFile().c_str());
  return std::string(text.data(), length);
}

void WriteKey(int uno, const char* key, const char* value) {
  char section[16];
  std::snprintf(section, sizeof section, "%07d", uno);
  WritePrivateProfileStringA(section, key, value, IniFile().c_str());
}

void RemoveSection(int uno) {
  char section[16];
  std::snprintf(section, sizeof section, "%07d", uno);
  WritePrivateProfileStringA(section, nullptr, nullptr, IniFile().c_str());
}

cmdlib::CCmdDir* Panel(const char* name) {
  return new cmdlib::CCmdDir(name, "Auto", "0", "", "", "", "Linkage");
}

// The button-settings window's copy: "A" panel {"B" command, "P" plug-in}, "C" command.
std::unique_ptr<cmdlib::CCmdDir> FixtureTree() {
  std::unique_ptr<cmdlib::CCmdDir> root(Panel("SetingRoot"));
  cmdlib::CCmdDir* a = Panel("A");
  a->PushCNode(new cmdlib::CCmdElem("B", "none.exe", "", "", "Normal", "0", ""));
  a->PushCNode(new cmdlib::CCmdPlugin("P", "Stackpick", "", "", "0", "5"));
  root->PushCNode(a);
  root->PushCNode(new cmdlib::CCmdElem("C", "none.exe", "", "", "Normal", "0", ""));
  return root;
}

class HoralyLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveSection(kDialogUNo);
    ASSERT_NE(nullptr, owner_.Handle());
    ASSERT_TRUE(list_.Add(LibraryPath()));
  }
  void TearDown() override { RemoveSection(kDialogUNo); }

  std::unique_ptr<CPluginInstance> Make(int index, int uno) {
    std::unique_ptr<CPluginInstance> instance(list_.CreatePlugin("Horaly"));
    if (!instance) return instance;
    PluginInitBlock block = {};
    block.hWnd = owner_.Handle();
    block.Index = index;
    block.UNo = uno;
    block.Option = "";
    block.Work = "";
    instance->CreateInstance(&block);
    return instance;
  }

  StandInOwner owner_;
  pluginlib::CPluginList list_;
};

TEST_F(HoralyLibrary, IsATickingCommandPluginThatStoresNothingInTheNode) {
  std::string name;
  unsigned char command = 0, caption = 0xFF;
  ASSERT_TRUE(list_.ReadVersion(LibraryPath(), &name, &command, &caption));
  EXPECT_EQ("Horaly", name);
  EXPECT_EQ(PLUGIN_KIND_COMMAND, command);
  EXPECT_EQ(0, caption);
  EXPECT_EQ("スケジュール・コマンド", list_.GetComments("Horaly"));

  std::unique_ptr<CPluginInstance> instance = Make(2, kDialogUNo);
  ASSERT_TRUE(instance && instance->HasObject());
  for (int code : {PLUGIN_CAP_COMMAND, PLUGIN_CAP_TICK}) EXPECT_EQ(1, instance->Query(code));
  for (int code :
       {PLUGIN_CAP_OWNERDRAW, PLUGIN_CAP_CAPTION, PLUGIN_CAP_TIPTEXT, PLUGIN_CAP_BASEFACE}) {
    EXPECT_EQ(0, instance->Query(code)) << code;
  }
  HICON icon = instance->GetIcon(0);
  EXPECT_NE(nullptr, icon);
  if (icon) DestroyIcon(icon);
  EXPECT_EQ("", std::string(instance->GetOptionString()));
  EXPECT_EQ("", std::string(instance->GetWorkString()));
  // A click does nothing; neither does a tick of a button without a schedule.
  EXPECT_EQ(0, instance->Execute());
  instance->OnTick();
  EXPECT_EQ(0, owner_.RootAsks());
}

TEST(HoralySettings, PathsAreStoredWithDotsOnWindows9xAndReadBackAsTabs) {
  RemoveSection(kNineXUNo);
  CScheduleSetting nineX(kNineXUNo, false);
  nineX.Set(IDC_SCMD1, "A\tB");
  nineX.Set(IDC_SSCH1, "-1 -1 8 30 -1");
  nineX.Set(999, "ignored");
  EXPECT_EQ("", nineX.Get(999));
  nineX.Save();
  EXPECT_EQ("A......B", ReadKey(kNineXUNo, "IDC_SCMD1"));
  EXPECT_EQ("-1 -1 8 30 -1", ReadKey(kNineXUNo, "IDC_SSCH1"));
  EXPECT_EQ("", ReadKey(kNineXUNo, "IDC_SCMD6"));

  CScheduleSetting readNineX(kNineXUNo, false), readNT(kNineXUNo, true);
  readNineX.Load();
  readNT.Load();
  EXPECT_EQ("A\tB", readNineX.Get(IDC_SCMD1));
  EXPECT_EQ("A......B", readNT.Get(IDC_SCMD1));
  EXPECT_EQ("0000005", CScheduleSetting(5, true).Section());
  RemoveSection(kNineXUNo);
}

// Texts with blanks or quotes at their ends read back as they were set; a text longer than one
// write of the file carries keeps its line; and a text that could not be read whole (here the
// file seems to change while it is read) keeps its line through the dialog's setting every text
// back, until a different one is set.
TEST(HoralySettings, EveryTextReadsBackAsItWasAndNoneIsWrittenOver) {
  RemoveSection(kCarryUNo);
  const std::string longPath = "A\t" + std::string(33000, 'x');
  ASSERT_TRUE(harness::WriteFileBytes(IniFile(), harness::ReadFileBytes(IniFile()) +
                                                     "[9100004]\r\nIDC_SCMD2=" + longPath +
                                                     "\r\nIDC_SCMD3=stored\r\n"));

  // The read of IDC_SCMD3 fills the first buffer, then answers a shorter text.
  static int s_reads = 0;
  using ReadCall = DWORD(WINAPI*)(LPCSTR, LPCSTR, LPCSTR, LPSTR, DWORD, LPCSTR);
  static ReadCall s_original = nullptr;
  struct StandIn {
    static DWORD WINAPI Read(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size,
                             LPCSTR file) {
      if (key && std::string(key) == "IDC_SCMD3" && size > 2) {
        if (s_reads++ == 0) {
          std::memset(buffer, 'g', size - 1);
          buffer[size - 1] = '\0';
          return size - 1;
        }
        std::strcpy(buffer, "sto");
        return 3;
      }
      return s_original(section, key, fallback, buffer, size, file);
    }
  };
  s_original = reinterpret_cast<ReadCall>(testsupport::ReplaceImport(
      GetModuleHandleA(nullptr), "KERNEL32.dll", "GetPrivateProfileStringA",
      reinterpret_cast<void*>(&StandIn::Read)));
  ASSERT_NE(nullptr, s_original);
  CScheduleSetting settings(kCarryUNo, true);
  settings.Load();
  testsupport::ReplaceImport(GetModuleHandleA(nullptr), "KERNEL32.dll", "GetPrivateProfileStringA",
                             reinterpret_cast<void*>(s_original));
  EXPECT_EQ(longPath, settings.Get(IDC_SCMD2));
  EXPECT_FALSE(settings.ReadWhole(IDC_SCMD3));
  EXPECT_TRUE(settings.ReadWhole(IDC_SCMD2));
  EXPECT_EQ("", settings.Get(IDC_SCMD3));

  settings.Set(IDC_SCMD1, " メモ\t表 ");
  settings.Set(IDC_SSCH1, "\"quoted\"");
  settings.Set(IDC_SCMD2, settings.Get(IDC_SCMD2));
  settings.Set(IDC_SCMD3, "");
  settings.Save();
  EXPECT_EQ(" メモ\t表 ", ReadKey(kCarryUNo, "IDC_SCMD1"));
  EXPECT_EQ("\"quoted\"", ReadKey(kCarryUNo, "IDC_SSCH1"));
  EXPECT_NE(std::string::npos,
            harness::ReadFileBytes(IniFile()).find("\r\nIDC_SCMD2=" + longPath + "\r\n"))
      << "the long path was written over";
  EXPECT_EQ("stored", ReadKey(kCarryUNo, "IDC_SCMD3"));

  settings.Set(IDC_SCMD3, "new");
  EXPECT_TRUE(settings.ReadWhole(IDC_SCMD3));
  settings.Save();
  EXPECT_EQ("new", ReadKey(kCarryUNo, "IDC_SCMD3"));
  CScheduleSetting again(kCarryUNo, true);
  again.Load();
  EXPECT_EQ(" メモ\t表 ", again.Get(IDC_SCMD1));
  EXPECT_EQ(longPath, again.Get(IDC_SCMD2));
  RemoveSection(kCarryUNo);
}

// Shift_JIS characters whose trail byte is 0x5C ("\\"): 表, ソ, 能, 十; and あ.
constexpr const char* kBackslashTrailChars[] = {"\x95\x5C", "\x83\x5C", "\x94\x5C", "\x8F\x5C",
                                                "\x82\xA0"};

std::string DoubleByteText(std::size_t characters) {
  std::string text;
  for (std::size_t i = 0; i < characters; ++i) text += kBackslashTrailChars[i % 5];
  return text;
}

// The texts of one button in the order they are read: long ones, at and around the sizes of the
// buffers that read them, each read right after a longer one, so that a text cut, or ended by a
// byte left over from the key before it, shows. Rows with an over-long schedule are refused as a
// whole; the other rows are written as the dialog writes them, so that every row the dialog
// leaves alone comes back byte for byte.
struct StoredText {
  const char* key;
  std::string value;
};

std::vector<StoredText> LongRows() {
  return {
      // 1,500 bytes, then 750 double-byte characters.
      {"IDC_SSCH1", "1 1 1 1 1 " + std::string(1490, 'x')},
      {"IDC_SCMD1", DoubleByteText(750)},
      // The first buffer exactly (1,023 bytes and its terminator), one byte more, and a cut
      // there that would fall inside a character.
      {"IDC_SSCH2", "-1 -1 8 30 -1"},
      {"IDC_SCMD2", "A\t" + std::string(1021, 'p')},
      {"IDC_SSCH3", "0 0 0 0 7"},
      {"IDC_SCMD3", "A\t" + std::string(1022, 'q')},
      {"IDC_SSCH4", std::string(2047, '4')},  // the second buffer exactly
      {"IDC_SCMD4", "Z\t" + DoubleByteText(1000)},
      {"IDC_SSCH5", "-1 -1 -1 -1 1"},
      {"IDC_SCMD5", DoubleByteText(2100) + "\t" + DoubleByteText(2100)},  // 8,401 bytes
      {"IDC_SSCH6", "5 5 5 5 5 " + DoubleByteText(3000)},
      {"IDC_SCMD6", "C"},
  };
}

// "" when the two texts are the same; else where they part, briefly (the texts are long).
std::string Difference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return std::string();
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  return std::to_string(actual.size()) + " bytes for " + std::to_string(expected.size()) +
         ", the first different at " + std::to_string(at) + ": \"" + actual.substr(at, 16) +
         "\" for \"" + expected.substr(at, 16) + "\"";
}

void WriteRows(int uno, const std::vector<StoredText>& rows) {
  for (const StoredText& row : rows) WriteKey(uno, row.key, row.value.c_str());
}

TEST(HoralySettings, LongTextsAreReadWholeOneKeyAfterAnother) {
  RemoveSection(kLongUNo);
  const std::vector<StoredText> rows = LongRows();
  WriteRows(kLongUNo, rows);
  // As stored (checked through a large buffer of the test's own), so a fault below is the
  // plug-in's.
  for (const StoredText& row : rows)
    ASSERT_EQ("", Difference(row.value, ReadWholeKey(kLongUNo, row.key))) << row.key;

  CScheduleSetting settings(kLongUNo, true);
  settings.Load();
  for (int row = 0; row < CScheduleSetting::kRows; ++row) {
    const std::string& schedule = rows[2 * row].value;
    const std::string& path = rows[2 * row + 1].value;
    EXPECT_EQ("", Difference(schedule, settings.Get(CScheduleSetting::ScheduleKey(row))))
        << rows[2 * row].key;
    EXPECT_EQ("", Difference(path, settings.Get(CScheduleSetting::PathKey(row))))
        << rows[2 * row + 1].key;
  }
  RemoveSection(kLongUNo);
}

std::string LongWindowText(HWND window) {
  std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1);
  GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

std::string ComboText(HWND dialog, int id) {
  const LRESULT index = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
  if (index < 0) return "<none>";
  char text[64] = "";
  SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(HoralyLibrary, TheDialogRoundTripsTheStoredRows) {
  // Row 1 every day at 8:30; row 2 on Sundays (7) at midnight on the first of January; row 3 out
  // of the lists' range with a path no longer in the tree; rows 5 and 6 over-long, row 6 with a
  // path and changed in the dialog.
  WriteKey(kDialogUNo, "IDC_SSCH1", "* * 8 30 *");
  WriteKey(kDialogUNo, "IDC_SCMD1", "A\tB");
  WriteKey(kDialogUNo, "IDC_SSCH2", "0 0 0 0 7");
  WriteKey(kDialogUNo, "IDC_SCMD2", "C");
  WriteKey(kDialogUNo, "IDC_SSCH3", "12 * * * *");
  WriteKey(kDialogUNo, "IDC_SCMD3", "Gone\tX");
  const std::string overLong = std::string("1 1 1 1 1 ") + std::string(300, 'x');
  WriteKey(kDialogUNo, "IDC_SSCH5", overLong.c_str());
  WriteKey(kDialogUNo, "IDC_SSCH6", ("2 2 2 2 2 " + std::string(260, 'y')).c_str());
  WriteKey(kDialogUNo, "IDC_SCMD6", "C");
  std::unique_ptr<cmdlib::CCmdDir> tree = FixtureTree();
  owner_.SetTree(tree.get());
  std::unique_ptr<CPluginInstance> instance = Make(PLUGIN_INDEX_CONFIGURE, kDialogUNo);
  ASSERT_TRUE(instance && instance->HasObject());

  HWND dialog = nullptr;
  std::vector<std::string> shown;
  std::string panelBoxText;
  int result = 1;
  const bool done = RunWithSteps([&] { result = instance->Configure(); },
                                 {[&] {
                                    dialog = FindDialog(kDialogCaption);
                                    if (!dialog) return false;
                                    shown = {ComboText(dialog, IDC_MONTH1),
                                             ComboText(dialog, IDC_HOUR1),
                                             ComboText(dialog, IDC_MINUTE1),
                                             ComboText(dialog, IDC_WEEKDAY1),
                                             harness::WindowText(GetDlgItem(dialog, IDC_SCMD1)),
                                             ComboText(dialog, IDC_MONTH2),
                                             ComboText(dialog, IDC_DAY2),
                                             ComboText(dialog, IDC_WEEKDAY2),
                                             ComboText(dialog, IDC_MONTH3),
                                             harness::WindowText(GetDlgItem(dialog, IDC_SCMD3)),
                                             ComboText(dialog, IDC_MONTH5),
                                             harness::WindowText(GetDlgItem(dialog, IDC_SCMD5))};
                                    const int buttons = static_cast<int>(SendDlgItemMessageA(
                                        dialog, IDC_ALLBUTTONS, LB_GETCOUNT, 0, 0));
                                    for (int i = 0; i < buttons; ++i) {
                                      char text[64] = "";
                                      SendDlgItemMessageA(dialog, IDC_ALLBUTTONS, LB_GETTEXT, i,
                                                          reinterpret_cast<LPARAM>(text));
                                      shown.push_back(text);
                                    }
                                    // A panel cannot be a row's command.
                                    SendDlgItemMessageA(dialog, IDC_ALLBUTTONS, LB_SETCURSEL, 0, 0);
                                    PostMessageA(dialog, WM_COMMAND, IDC_SET4, 0);
                                    return true;
                                  },
                                  [&] {
                                    HWND box = FindDialog("実行コマンド登録");
                                    if (!box) return false;
                                    panelBoxText = harness::WindowText(GetDlgItem(box, 0xFFFF));
                                    PostMessageA(box, WM_COMMAND, IDOK, 0);
                                    return true;
                                  },
                                  [&] {
                                    if (FindDialog("実行コマンド登録")) return false;
                                    // The plug-in button into row 4, on the second Sunday at any
                                    // time.
                                    SendDlgItemMessageA(dialog, IDC_ALLBUTTONS, LB_SETCURSEL, 2, 0);
                                    PostMessageA(dialog, WM_COMMAND, IDC_SET4, 0);
                                    SendDlgItemMessageA(dialog, IDC_WEEKDAY4, CB_SETCURSEL, 8, 0);
                                    // Row 6 at nine o'clock.
                                    SendDlgItemMessageA(dialog, IDC_HOUR6, CB_SETCURSEL, 10, 0);
                                    return true;
                                  },
                                  [&] {
                                    if (harness::WindowText(GetDlgItem(dialog, IDC_SCMD4)) != "A/P")
                                      return false;
                                    harness::SaveScreenshot("horaly_schedule_dialog.png", dialog);
                                    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                                    return true;
                                  }});
  EXPECT_TRUE(done);
  EXPECT_EQ(0, result);
  EXPECT_EQ(
      (std::vector<std::string>{"*", "8", "30", "*", "A/B", "1", "1", "日曜", "<none>", "Gone/X",
                                "*", "（予定が長すぎて無効）", "A", "A/B", "A/P", "C"}),
      shown);
  EXPECT_EQ("コマンド/プラグインのみ登録可能です", panelBoxText);

  // Written at once: "*" as -1, no selection as -2, the unchanged path kept, TABs as they are;
  // the over-long row the user left alone as stored, the one changed as the lists say.
  const struct {
    const char* key;
    const char* value;
  } expected[] = {
      {"IDC_SSCH1", "-1 -1 8 30 -1"},  {"IDC_SCMD1", "A\tB"},
      {"IDC_SSCH2", "0 0 0 0 7"},      {"IDC_SCMD2", "C"},
      {"IDC_SSCH3", "-2 -1 -1 -1 -1"}, {"IDC_SCMD3", "Gone\tX"},
      {"IDC_SSCH4", "-1 -1 -1 -1 7"},  {"IDC_SCMD4", "A\tP"},
      {"IDC_SSCH5", overLong.c_str()}, {"IDC_SCMD5", ""},
      {"IDC_SSCH6", "-1 -1 9 -1 -1"},  {"IDC_SCMD6", "C"},
  };
  for (const auto& e : expected) EXPECT_EQ(e.value, ReadKey(kDialogUNo, e.key)) << e.key;

  // Cancelled: nothing is written.
  WriteKey(kDialogUNo, "IDC_SSCH1", "* * 9 0 *");
  std::unique_ptr<CPluginInstance> again = Make(PLUGIN_INDEX_CONFIGURE, kDialogUNo);
  EXPECT_TRUE(RunWithSteps([&] { result = again->Configure(); }, {[&] {
                             HWND shownDialog = FindDialog(kDialogCaption);
                             if (!shownDialog) return false;
                             PostMessageA(shownDialog, WM_COMMAND, IDCANCEL, 0);
                             return true;
                           }}));
  EXPECT_EQ(-1, result);
  EXPECT_EQ("* * 9 0 *", ReadKey(kDialogUNo, "IDC_SSCH1"));

  // Without a tree nothing opens.
  owner_.SetTree(nullptr);
  EXPECT_EQ(-1, again->Configure());
}

TEST_F(HoralyLibrary, LongRowsLeftAloneComeBackByteExactThroughOK) {
  RemoveSection(kLongUNo);
  const std::vector<StoredText> rows = LongRows();
  WriteRows(kLongUNo, rows);
  std::unique_ptr<cmdlib::CCmdDir> tree = FixtureTree();
  owner_.SetTree(tree.get());
  std::unique_ptr<CPluginInstance> instance = Make(PLUGIN_INDEX_CONFIGURE, kLongUNo);
  ASSERT_TRUE(instance && instance->HasObject());

  std::vector<std::string> shown;
  int result = 1;
  EXPECT_TRUE(RunWithSteps(
      [&] { result = instance->Configure(); }, {[&] {
        HWND dialog = FindDialog(kDialogCaption);
        if (!dialog) return false;
        for (int id : {IDC_SCMD1, IDC_SCMD2, IDC_SCMD3, IDC_SCMD4, IDC_SCMD5, IDC_SCMD6})
          shown.push_back(LongWindowText(GetDlgItem(dialog, id)));
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return true;
      }}));
  EXPECT_EQ(0, result);
  // Each path field shows the whole path, TABs as slashes; rows 1, 4 and 6 say why they never
  // run.
  ASSERT_EQ(6u, shown.size());
  const std::string refused = "（予定が長すぎて無効）";
  const std::string expected[] = {
      refused + rows[1].value,
      "A/" + std::string(1021, 'p'),
      "A/" + std::string(1022, 'q'),
      refused + "Z/" + DoubleByteText(1000),
      DoubleByteText(2100) + "/" + DoubleByteText(2100),
      refused + "C",
  };
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ("", Difference(expected[i], shown[i])) << i;
  for (const StoredText& row : rows)
    EXPECT_EQ("", Difference(row.value, ReadWholeKey(kLongUNo, row.key))) << row.key;
  RemoveSection(kLongUNo);
}

// Which pixels of a field differ from the dialog face: the marks of its text.
std::vector<bool> Ink(const harness::Canvas& canvas) {
  const COLORREF face = GetSysColor(COLOR_3DFACE);
  std::vector<bool> ink;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) ink.push_back(canvas.Pixel(x, y) != face);
  }
  return ink;
}

// The marks `text` leaves when drawn as a left-aligned static draws it, in `field`'s font and
// size, with `prefix` 0 (an "&" marks the next character) or DT_NOPREFIX (it is drawn).
std::vector<bool> DrawnInk(HWND field, const std::string& text, UINT prefix) {
  RECT area = {};
  GetClientRect(field, &area);
  harness::Canvas canvas(area.right, area.bottom, GetSysColor(COLOR_3DFACE));
  HGDIOBJ oldFont =
      SelectObject(canvas.Dc(), reinterpret_cast<HGDIOBJ>(SendMessageA(field, WM_GETFONT, 0, 0)));
  SetBkMode(canvas.Dc(), TRANSPARENT);
  SetTextColor(canvas.Dc(), GetSysColor(COLOR_WINDOWTEXT));
  DrawTextA(canvas.Dc(), text.c_str(), -1, &area, DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | prefix);
  SelectObject(canvas.Dc(), oldFont);
  GdiFlush();
  return Ink(canvas);
}

TEST_F(HoralyLibrary, ThePathFieldsShowAnAmpersandAsItStands) {
  // Stored paths are the user's text: an "&" in them is no underline mark.
  const struct {
    const char* key;
    const char* path;
    int field;
    const char* shown;
  } rows[] = {
      {"IDC_SCMD1", "ツール&equal;表示", IDC_SCMD1, "ツール&equal;表示"},
      {"IDC_SCMD2", "A&&B\tC&", IDC_SCMD2, "A&&B/C&"},
  };
  for (const auto& row : rows) WriteKey(kDialogUNo, row.key, row.path);
  std::unique_ptr<cmdlib::CCmdDir> tree = FixtureTree();
  owner_.SetTree(tree.get());
  std::unique_ptr<CPluginInstance> instance = Make(PLUGIN_INDEX_CONFIGURE, kDialogUNo);
  ASSERT_TRUE(instance && instance->HasObject());

  HWND dialog = nullptr;
  std::vector<std::string> texts;
  std::vector<bool> noPrefixStyles;
  std::vector<std::vector<bool>> captured, drawnAsIs, drawnMarked;
  int result = 1;
  EXPECT_TRUE(RunWithSteps(
      [&] { result = instance->Configure(); },
      {[&] {
         dialog = FindDialog(kDialogCaption);
         if (!dialog) return false;
         for (int id : {IDC_SCMD1, IDC_SCMD2, IDC_SCMD3, IDC_SCMD4, IDC_SCMD5, IDC_SCMD6}) {
           const LONG_PTR style = GetWindowLongPtrA(GetDlgItem(dialog, id), GWL_STYLE);
           noPrefixStyles.push_back((style & SS_NOPREFIX) != 0);
         }
         return true;
       },
       [&] {
         RedrawWindow(dialog, nullptr, nullptr,
                      RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
         return true;
       },
       [&] {
         // Read back from the screen where a person would look. Wine copies a window's paint to
         // the display later, from its message loop, so a capture taken at once can still show
         // the field before it was painted: the fields are read when two captures a tick apart
         // (the dialog's loop ran between them) agree and both fields hold ink.
         std::vector<std::vector<bool>> now;
         bool inked = true;
         for (const auto& row : rows) {
           HWND field = GetDlgItem(dialog, row.field);
           RECT area = {};
           GetClientRect(field, &area);
           POINT corner = {0, 0};
           ClientToScreen(field, &corner);
           harness::Canvas canvas(area.right, area.bottom);
           canvas.CaptureScreen(corner.x, corner.y);
           now.push_back(Ink(canvas));
           inked =
               inked && std::find(now.back().begin(), now.back().end(), true) != now.back().end();
         }
         const bool settled = inked && now == captured;
         captured = std::move(now);
         if (!settled) return false;
         for (const auto& row : rows) {
           HWND field = GetDlgItem(dialog, row.field);
           texts.push_back(harness::WindowText(field));
           drawnAsIs.push_back(DrawnInk(field, row.shown, DT_NOPREFIX));
           drawnMarked.push_back(DrawnInk(field, row.shown, 0));
         }
         harness::SaveScreenshot("horaly_ampersand_paths.png", dialog);
         PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
         return true;
       }}));
  EXPECT_EQ(-1, result);
  EXPECT_EQ(std::vector<bool>(6, true), noPrefixStyles);
  ASSERT_EQ(2u, captured.size());
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(rows[i].shown);
    EXPECT_EQ(rows[i].shown, texts[i]);
    // The field's pixels are those of its text with every "&" drawn, and not those of the text
    // read with underline marks (the two differ, so the comparison can tell).
    EXPECT_TRUE(drawnMarked[i] != drawnAsIs[i]);
    EXPECT_TRUE(captured[i] == drawnAsIs[i]);
    EXPECT_FALSE(captured[i] == drawnMarked[i]);
  }
}

}  // namespace
