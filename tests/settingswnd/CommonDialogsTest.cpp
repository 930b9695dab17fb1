// The common dialogs when their library cannot be loaded: in a process of its own (the library is
// loaded once a process), pointed at a library that does not exist. The first call shows an error
// box owned by the dialog's owner; the calls after it, of any dialog, show none; every call reports
// a failure of its own, not a cancel.
#include "CommonDialogs.h"
#include "DialogDriver.h"
#include "Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The message boxes made on the test's thread: counted as they are created, and any box after the
// first closed at once, so that a second box fails the test instead of hanging it.
int g_boxes = 0;

LRESULT CALLBACK CountBoxes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (harness::ClassName(window) == "#32770" && ++g_boxes > 1) {
      PostMessageA(window, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TEST(CommonDialogs, AMissingLibraryIsToldOnceAndEveryCallFails) {
  CCommonDialogs::UseLibrary("tavrin-no-such-comdlg.dll");
  HWND owner = CreateWindowExA(0, "Static", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300,
                               200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, owner);
  HHOOK hook = SetWindowsHookExA(WH_CBT, CountBoxes, nullptr, GetCurrentThreadId());
  ASSERT_NE(nullptr, hook);

  HWND boxOwner = nullptr;
  std::vector<std::string> texts;
  DialogDriver driver("#32770", CCommonDialogs::kBoxCaption, [&](HWND box) {
    boxOwner = GetWindow(box, GW_OWNER);
    texts = StaticTexts(box);
    Sleep(500);  // let the box paint its text before the picture is taken
    harness::SaveScreenshot("commondialogs-missing-library.png", box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  });
  OpenFileRequest open;
  open.owner = owner;
  std::wstring chosen = L"untouched";
  EXPECT_FALSE(CCommonDialogs::AskOpenFile(open, &chosen));
  ASSERT_TRUE(driver.Join());
  EXPECT_TRUE(CCommonDialogs::LastCallFailed());
  EXPECT_EQ(1, g_boxes);
  EXPECT_EQ(owner, boxOwner);
  EXPECT_NE(std::find(texts.begin(), texts.end(), CCommonDialogs::kBoxText), texts.end())
      << "the box tells what is missing";

  // Again, and another dialog: the same failure, no second box.
  EXPECT_FALSE(CCommonDialogs::AskOpenFile(open, &chosen));
  EXPECT_TRUE(CCommonDialogs::LastCallFailed());
  EXPECT_TRUE(chosen == L"untouched");
  CHOOSECOLORA colour = {};
  COLORREF custom[16] = {};
  colour.lStructSize = sizeof colour;
  colour.hwndOwner = owner;
  colour.lpCustColors = custom;
  EXPECT_FALSE(CCommonDialogs::AskColour(&colour));
  EXPECT_TRUE(CCommonDialogs::LastCallFailed());
  EXPECT_EQ(1, g_boxes);

  UnhookWindowsHookEx(hook);
  DestroyWindow(owner);
}
