// The set-up program in program folders of chosen path lengths. In the longest folder that leaves
// room for every name the launcher needs, in one-byte and in two-byte characters, the first run
// goes through it as anywhere: the launcher hands over to the wizard, whose Finish writes the
// settings and the data file and starts the launcher, which then shows the blue design's caption
// picture, runs and saves. One character more, and the set-up program says at once that the path
// is too long and ends with 1, its folder unchanged.
#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "BestFitFolders.h"
#include "Canvas.h"
#include "Harness.h"
#include "LongProgramFolder.h"
#include "ProgramFolderLength.h"
#include "SetingTestSupport.h"
#include "WizardDriver.h"

namespace {

using setingtest::kWaitMs;

// The longest program folder path that works, without its final backslash.
constexpr std::size_t kLastLength = programfolder::kLongestFolder - 1;
// The launcher's menu command that ends it.
constexpr WPARAM kExitCommand = 5145;

std::string Names(const std::map<std::wstring, std::string>& contents) {
  std::string names;
  for (const auto& entry : contents) names += harness::Utf8(entry.first) + " ";
  return names;
}

// The message text of a box (the static control 0xFFFF).
std::string BoxMessage(HWND box) {
  char text[1024] = "";
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

TEST(SetingLongFolder, BeyondTheLongestPathTheSetupProgramSaysSoAndChangesNothing) {
  for (const std::size_t length : {kLastLength + 1, std::size_t{245}, std::size_t{300}}) {
    SCOPED_TRACE(std::to_string(length) + " characters");
    harness::LongProgramFolder folder(length);
    ASSERT_TRUE(folder.Ready());
    ASSERT_TRUE(folder.CopyDeliverable(L"Seting.exe"));
    ASSERT_TRUE(folder.Write(L"Tavrin.INI", "[OPTION]\r\nIDS_SNOCLOSE=1\r\n"));
    const auto before = folder.Contents();

    harness::Process setup;
    ASSERT_TRUE(folder.Start(L"Seting.exe", &setup));
    HWND box = harness::WaitForWindow("#32770", setup.Id(), kWaitMs, "SetingApp");
    ASSERT_NE(nullptr, box) << "no box";
    const std::string text = BoxMessage(box);
    EXPECT_NE(std::string::npos, text.find("パスが長すぎます")) << text;
    EXPECT_NE(std::string::npos, text.find(std::to_string(kLastLength) + "文字まで")) << text;
    EXPECT_NE(std::string::npos, text.find("もう一度初期設定を行って")) << text;
    if (length == kLastLength + 1) {
      Sleep(300);
      EXPECT_TRUE(harness::SaveScreenshot("seting-folder-too-long.png", box));
    }
    EXPECT_EQ(nullptr, harness::WaitForWindow("#32770", setup.Id(), 300, "初期設定"));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 0xDEAD;
    ASSERT_TRUE(setup.WaitExit(kWaitMs, &code));
    EXPECT_EQ(1u, code);
    const auto after = folder.Contents();
    EXPECT_TRUE(before == after) << Names(after);
  }
}

// The blue design's caption picture, "sample4.bmp": a gradient of one colour a row.
std::vector<COLORREF> CaptionPictureRows() {
  const std::string bytes = harness::ReadFileBytes(harness::BinDir() + "sample4.bmp");
  std::vector<COLORREF> rows;
  if (bytes.size() < 54) return rows;
  auto read32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
  };
  const std::uint32_t offset = read32(10), width = read32(18), height = read32(22);
  const std::size_t row = (width * 3 + 3) / 4 * 4;
  if (read32(26) != 0x180001 || height > 64 || bytes.size() < offset + row * height) return rows;
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::size_t at = offset + row * (height - 1 - y);  // bottom-up
    rows.push_back(RGB(static_cast<unsigned char>(bytes[at + 2]),
                       static_cast<unsigned char>(bytes[at + 1]),
                       static_cast<unsigned char>(bytes[at])));
  }
  return rows;
}

// The rows of the caption picture that the panel window shows on the screen at least `least`
// times each: every row but the top one, which the panel's black frame covers, when the
// picture is drawn; none of them otherwise.
int RowsShown(HWND panel, const std::vector<COLORREF>& rows, int least) {
  RECT rect = {};
  GetWindowRect(panel, &rect);
  harness::Canvas canvas(rect.right - rect.left, rect.bottom - rect.top);
  if (!canvas.Valid() || !canvas.CaptureScreen(rect.left, rect.top)) return -1;
  int shown = 0;
  for (COLORREF colour : rows) {
    int count = 0;
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x) count += canvas.Pixel(x, y) == colour ? 1 : 0;
    shown += count >= least ? 1 : 0;
  }
  return shown;
}

// `wide` in the code page, as the set-up program names the folder.
std::string CodePageText(const std::wstring& wide) {
  const int size = WideCharToMultiByte(932, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
  WideCharToMultiByte(932, 0, wide.c_str(), -1, &text[0], size, nullptr, nullptr);
  text.resize(text.size() - 1);
  return text;
}

// The first run in the longest folder of `letters`: the launcher hands over to the wizard, whose
// default Finish writes the blue design and the desktop's list and starts the launcher, which
// shows the design's caption picture and, ended by the menu, saves with nothing left beside its
// files and the picture's whole path still in the settings file.
void FirstRunInTheLongestFolder(harness::LongProgramFolder::Letters letters,
                                const char* screenshot) {
  harness::ProgramFolder fixtures;
  ASSERT_TRUE(setingtest::MakeTree(fixtures.Path(), {"desk\\", "desk\\メモ帳.lnk", "pubdesk\\"}));
  setingtest::ShellFolderRedirect redirect;
  ASSERT_TRUE(redirect.SetUser("Desktop", fixtures.Path() + "desk"));
  ASSERT_TRUE(redirect.SetCommon("Common Desktop", fixtures.Path() + "pubdesk"));

  harness::LongProgramFolder folder(kLastLength, letters);
  ASSERT_TRUE(folder.Ready());
  for (const wchar_t* name : {L"Tavrin.exe", L"Seting.exe", L"PelldeckH.dll", L"sample4.bmp"}) {
    ASSERT_TRUE(folder.CopyDeliverable(name)) << harness::Utf8(name);
  }
  const std::string picture = CodePageText(folder.Path(L"sample4.bmp"));
  const std::vector<COLORREF> rows = CaptionPictureRows();
  ASSERT_EQ(12u, rows.size());

  // No data file: the launcher starts the set-up program and ends.
  harness::Process first;
  ASSERT_TRUE(folder.Start(L"Tavrin.exe", &first));
  DWORD code = 0xDEAD;
  ASSERT_TRUE(first.WaitExit(kWaitMs, &code));
  EXPECT_EQ(1u, code);

  // The default choices: the blue design, the desktop.
  setingtest::Wizard wizard;
  ASSERT_TRUE(wizard.Find()) << "the set-up program did not start";
  ASSERT_TRUE(wizard.NextToImportPage());
  wizard.Press(PSBTN_FINISH);

  HWND top = harness::WaitForWindow("Tavrin", 0, kWaitMs);
  ASSERT_NE(nullptr, top) << "the launcher did not start after the wizard";
  DWORD launcherId = 0;
  GetWindowThreadProcessId(top, &launcherId);
  HANDLE launcher =
      OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, launcherId);
  ASSERT_NE(nullptr, launcher);
  HWND panel = harness::WaitForWindow("TavrinPanel", launcherId, kWaitMs);
  EXPECT_NE(nullptr, panel);
  EXPECT_EQ(nullptr, harness::WaitForWindow("#32770", launcherId, 500)) << "a box came";
  if (panel) {
    // Before the idle time makes the panel translucent.
    RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    harness::PumpMessages(200);
    EXPECT_EQ(11, RowsShown(panel, rows, 10)) << "the caption picture is not drawn";
    EXPECT_TRUE(harness::SaveScreenshot(screenshot, panel));
  }

  PostMessageA(top, WM_COMMAND, kExitCommand, 0);
  const bool ended = WaitForSingleObject(launcher, kWaitMs) == WAIT_OBJECT_0;
  code = 0xDEAD;
  GetExitCodeProcess(launcher, &code);
  if (!ended) TerminateProcess(launcher, 0);
  CloseHandle(launcher);
  ASSERT_TRUE(ended);
  EXPECT_EQ(0u, code);

  // The wizard's files and the launcher's save, and nothing left beside them.
  const auto after = folder.Contents();
  EXPECT_EQ(6u, after.size()) << Names(after);
  const std::string data = after.count(L"Pelldeck.dat") ? after.at(L"Pelldeck.dat") : "";
  EXPECT_NE(std::string::npos, data.find("name='メモ帳.lnk'")) << data;
  const std::string ini = after.count(L"Tavrin.INI") ? after.at(L"Tavrin.INI") : "";
  EXPECT_NE(std::string::npos, ini.find("\r\nIDS_SCAPTIONBITMAP=" + picture + "\r\n")) << ini;
}

TEST(SetingLongFolder, InTheLongestFolderTheFirstRunLeadsToARunningLauncher) {
  FirstRunInTheLongestFolder(harness::LongProgramFolder::Letters::kLatin,
                             "seting-longest-folder-caption.png");
}

// 234 Japanese characters (449 bytes): the caption picture's path has 246 characters, 461
// bytes, and is kept and drawn whole.
TEST(SetingLongFolder, InTheLongestJapaneseFolderTheBlueCaptionPictureIsKeptWholeAndDrawn) {
  FirstRunInTheLongestFolder(harness::LongProgramFolder::Letters::kJapanese,
                             "seting-longest-japanese-folder-caption.png");
}

}  // namespace
