// Checks the end-to-end helpers themselves, so that later tests can trust them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Harness.h"

using namespace harness;

// The inner scope makes the folder's destructor run before the last check; the path is copied out
// because it must outlive the folder object.
TEST(Harness, ProgramFolderHoldsFilesAndIsRemoved) {
  std::string path;
  {
    ProgramFolder folder;
    path = folder.Path();
    ASSERT_EQ('\\', path.back());
    // A CR LF pair and the byte 0x1A, which text-mode reading on Windows takes as the end of the
    // file, come back unchanged only if both directions are binary. The explicit length 5 counts
    // all of them.
    ASSERT_TRUE(folder.Write("a.txt", std::string("x\r\n\x1a" "y", 5)));
    EXPECT_EQ(std::string("x\r\n\x1a" "y", 5), folder.Read("a.txt"));
    ASSERT_TRUE(folder.MakeFolder("Plugin"));
    ASSERT_TRUE(folder.Write("Plugin\\b.tvx", "b"));
    EXPECT_TRUE(folder.Exists("Plugin\\b.tvx"));
  }
  EXPECT_FALSE(FileExists(path));
}

TEST(Harness, ProcessRecordsArgumentsFolderAndExitCode) {
  ProgramFolder folder;
  ASSERT_TRUE(folder.CopyTestProgram("recorder.exe", "Seting.exe"));
  ASSERT_TRUE(folder.MakeFolder("作業 表"));
  Process child;
  // In code page 932 the second byte of both 表 and ソ is 0x5C, the backslash. Here ソ stands right
  // before the closing quote, where a bytewise parser would see an escaped quote and run on.
  ASSERT_TRUE(child.Start(folder.File("Seting.exe"), "--exit 7 \"表 ソ\"", folder.File("作業 表")));
  DWORD code = 0;
  ASSERT_TRUE(child.WaitExit(10000, &code));
  EXPECT_EQ(7u, code);

  // The record is read from the program's own folder although the child worked in another one, so
  // this also checks that it is written beside the program.
  std::string record = folder.Read("record.txt");
  EXPECT_NE(std::string::npos, record.find("exe=" + folder.File("Seting.exe") + "\n")) << record;
  EXPECT_NE(std::string::npos, record.find("cwd=" + folder.File("作業 表") + "\n")) << record;
  // The arguments are matched as one run up to "end", so a split, missing or additional argument
  // fails.
  EXPECT_NE(std::string::npos, record.find("arg=--exit\narg=7\narg=表 ソ\nend\n")) << record;
}

TEST(Harness, RecordersStartedTogetherEachRecordWhole) {
  // As a combo button starts a panel's commands: all at once, into one record file.
  constexpr int kStarts = 12;
  ProgramFolder folder;
  ASSERT_TRUE(folder.CopyTestProgram("recorder.exe"));
  // Declared after the folder and so destroyed before it: if an assertion returns early, children
  // still running are ended before their folder is deleted.
  std::vector<Process> children(kStarts);
  for (int i = 0; i < kStarts; ++i) {
    ASSERT_TRUE(children[i].Start(folder.File("recorder.exe"), "run-" + std::to_string(i)));
  }
  for (Process& child : children) ASSERT_TRUE(child.WaitExit(30000));

  const std::string record = folder.Read("record.txt");
  std::string expectedBlocks, blocks;
  // Whole blocks give "start arg end " twelve times; two mixed blocks would give something like
  // "start start arg arg end end ".
  for (int i = 0; i < kStarts; ++i) expectedBlocks += "start arg end ";
  std::vector<int> seen(kStarts, 0);
  std::size_t start = 0;
  while (start < record.size()) {
    std::size_t end = record.find('\n', start);
    // A last line without a newline is still taken; start then passes the end of the record and
    // the loop stops.
    if (end == std::string::npos) end = record.size();
    const std::string line = record.substr(start, end - start);
    if (line == "start" || line == "end") blocks += line + " ";
    if (line.compare(0, 8, "arg=run-") == 0) {
      blocks += "arg ";
      const int run = std::atoi(line.c_str() + 8);
      // The range check keeps a garbled number from indexing outside the vector; such a run is
      // then missing from the counts.
      if (run >= 0 && run < kStarts) ++seen[run];
    }
    start = end + 1;
  }
  EXPECT_EQ(expectedBlocks, blocks) << record;
  EXPECT_EQ(std::vector<int>(kStarts, 1), seen) << record;
}

TEST(Harness, FindsWindowsTakesScreenshotsAndEndsProcesses) {
  ProgramFolder folder;
  ASSERT_TRUE(folder.CopyTestProgram("recorder.exe"));
  Process child;
  ASSERT_TRUE(child.Start(folder.File("recorder.exe"), "--window --exit 3"));
  HWND window = WaitForWindow("TavrinRecorder", child.Id(), 10000);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ("Recorder", WindowText(window));
  // The same class asked for under this test's own process id must give nothing, which shows that
  // the id really filters.
  EXPECT_TRUE(FindWindows("TavrinRecorder", GetCurrentProcessId()).empty());

  // The recorder fills its window with red; the screen shows it there.
  ASSERT_TRUE(WaitUntil([] { return ScreenPixel(280, 210) == RGB(255, 0, 0); }, 5000));
  ASSERT_TRUE(SaveScreenshot("harness-recorder.png", window));
  std::string png = ReadFileBytes(ArtifactDir() + "harness-recorder.png");
  // The encoder stores pixels uncompressed, so a picture of 160 by 120 pixels takes more than
  // 57600 bytes.
  ASSERT_GT(png.size(), 160u * 120u * 3u);
  EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));

  PostMessageA(window, WM_CLOSE, 0, 0);
  DWORD code = 0;
  ASSERT_TRUE(child.WaitExit(10000, &code));
  EXPECT_EQ(3u, code);
  // Process id 0 looks at the windows of all processes, not just the child's.
  EXPECT_TRUE(WaitForNoWindow("TavrinRecorder", 0, 1000));
}

TEST(Harness, RealPointerInputReachesWindows) {
  ASSERT_TRUE(MovePointer(123, 234));
  POINT at;
  ASSERT_TRUE(GetCursorPos(&at));
  EXPECT_EQ(123, at.x);
  EXPECT_EQ(234, at.y);
  // A second, different place rules out a pointer that merely happened to be at the first one.
  ASSERT_TRUE(MovePointer(5, 6));
  ASSERT_TRUE(GetCursorPos(&at));
  EXPECT_EQ(5, at.x);
}

namespace {

// A plain popup that counts the presses of the left button it gets.
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    // The count lives in the window's own user data, which starts at zero, so the two windows
    // count separately.
    SetWindowLongPtrA(window, GWLP_USERDATA, GetWindowLongPtrA(window, GWLP_USERDATA) + 1);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND CountingWindow(const char* title) {
  static const char kClass[] = "TavrinHarnessCounting";
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = CountingProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClass;
  RegisterClassA(&windowClass);  // fails harmlessly the second time
  // Each window gets the same rectangle, so the one shown later covers the earlier one completely.
  return CreateWindowExA(WS_EX_TOPMOST, kClass, title, WS_POPUP, 300, 300, 120, 90, nullptr,
                         nullptr, windowClass.hInstance, nullptr);
}

}  // namespace

TEST(Harness, APressRightAfterAWindowShowsGoesToThatWindow) {
  HWND below = CountingWindow("below");
  HWND above = CountingWindow("above");
  ASSERT_TRUE(below && above);
  ShowWindow(below, SW_SHOWNOACTIVATE);
  // The middle of both windows: 300 + 120 / 2 and 300 + 90 / 2.
  ASSERT_TRUE(MovePointer(360, 345));
  // Settling on the lower window first gives the later wait a real change to detect.
  ASSERT_TRUE(WaitForPointerWindow());
  // Shown over the other one with the pointer already there: the X display learns of it later
  // than Wine does, and the press must wait for it.
  ShowWindow(above, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(WaitForPointerWindow());
  ASSERT_TRUE(ClickPointer(1));
  // The windows belong to this thread, so the press is counted only while WaitUntil pumps
  // messages.
  EXPECT_TRUE(WaitUntil([&] { return GetWindowLongPtrA(above, GWLP_USERDATA) == 1; }, 5000));
  // Leaves time for a second or misdirected press to arrive before the exact counts are compared.
  PumpMessages(300);
  EXPECT_EQ(1, GetWindowLongPtrA(above, GWLP_USERDATA));
  EXPECT_EQ(0, GetWindowLongPtrA(below, GWLP_USERDATA));
  DestroyWindow(above);
  DestroyWindow(below);
}

TEST(Harness, PngEncoderWritesValidStoredBlocks) {
  // 2x1 image, a red and a blue pixel: the zlib stream is one final stored block of seven
  // bytes (filter 0, then R G B twice).
  std::vector<unsigned char> bgr = {0, 0, 255, 255, 0, 0};
  std::string png = EncodePng(2, 1, bgr);
  // The offset skips the signature (8), the whole IHDR chunk (4 + 4 + 13 + 4 = 25) and IDAT's
  // length and type (8). The stream is its header (2), block header (5), data (7) and checksum
  // (4).
  std::string idat = png.substr(33 + 8, 2 + 5 + 7 + 4);
  EXPECT_EQ(std::string("\x78\x01\x01\x07\x00\xf8\xff\x00\xff\x00\x00\x00\x00\xff", 14),
            idat.substr(0, 14));
}

TEST(Harness, RemovingAProgramFolderLeavesWhatALinkPointsTo) {
  // Declared outside the inner scope, so the link's target is still there when the folder holding
  // the link is removed.
  ProgramFolder outside;
  ASSERT_TRUE(outside.Write("keep.txt", "keep"));
  if (UnixPathOf(outside.Path()).empty()) GTEST_SKIP() << "not running under Wine";
  std::string linkParent;
  {
    ProgramFolder folder;
    ASSERT_TRUE(RunHost("ln -s '" + UnixPathOf(outside.Path()) + "' '" +
                        UnixPathOf(folder.Path()) + "link'"));
    // Reading through the link proves that it exists and is followed; otherwise the final checks
    // would pass without testing anything.
    ASSERT_TRUE(folder.Exists("link\\keep.txt"));
    linkParent = folder.Path();
  }
  EXPECT_FALSE(FileExists(linkParent));
  EXPECT_EQ("keep", outside.Read("keep.txt"));
}
