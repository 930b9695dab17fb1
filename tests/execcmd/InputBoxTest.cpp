// The "Input Parm" box on a real window: its look, Enter as the only way out, the text it hands
// back (Japanese included, cut at 259 bytes), real key presses, and a screenshot.
#include "DialogDriver.h"
#include "Harness.h"
#include "InputBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

}  // namespace

TEST(InputBox, LooksAsDesignedAndHandsBackTheText) {
  const DWORD testThread = GetCurrentThreadId();
  LONG_PTR style = 0, editStyle = 0, editExStyle = 0;
  std::string editClass;
  RECT client = {};
  bool property = false, editFocused = false;
  DialogDriver driver("#32770", "Input Parm", [&](HWND box) {
    style = GetWindowLongPtrA(box, GWL_STYLE);
    GetClientRect(box, &client);
    property = GetPropA(box, "CPP_CLASS") != nullptr;
    HWND edit = GetDlgItem(box, CInputBox::kEditId);
    editClass = harness::ClassName(edit);
    editStyle = GetWindowLongPtrA(edit, GWL_STYLE);
    editExStyle = GetWindowLongPtrA(edit, GWL_EXSTYLE);
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    editFocused = GetGUIThreadInfo(testThread, &info) && info.hwndFocus == edit;
    TypeAndEnter(box, CInputBox::kEditId, "abc def");
  });
  CInputBox box(nullptr);
  ASSERT_TRUE(driver.Join());
  EXPECT_EQ("abc def", box.GetText());

  EXPECT_EQ(static_cast<LONG_PTR>(WS_POPUP | WS_CAPTION | DS_MODALFRAME),
            style & (WS_POPUP | WS_CAPTION | DS_MODALFRAME));
  EXPECT_EQ(0, style & WS_SYSMENU) << "no close box";
  EXPECT_TRUE(property);
  EXPECT_EQ("Edit", editClass);
  EXPECT_TRUE(editStyle & ES_AUTOHSCROLL);
  EXPECT_TRUE(editStyle & WS_TABSTOP);
  EXPECT_TRUE(editExStyle & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(editFocused);
  // 162 x 26 pixels, through dialog units of the system font (rounding may take a pixel).
  EXPECT_NEAR(162, client.right - client.left, 4);
  EXPECT_NEAR(26, client.bottom - client.top, 4);
}

TEST(InputBox, EscapeAndCloseLeaveItOpen) {
  bool openAfterEscape = false, openAfterClose = false;
  DialogDriver driver("#32770", "Input Parm", [&](HWND box) {
    HWND edit = GetDlgItem(box, CInputBox::kEditId);
    PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageA(edit, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    Sleep(500);
    openAfterEscape = IsWindow(box) && IsWindowVisible(box);
    PostMessageA(box, WM_CLOSE, 0, 0);
    PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
    Sleep(500);
    openAfterClose = IsWindow(box) && IsWindowVisible(box);
    TypeAndEnter(box, CInputBox::kEditId, "still here");
  });
  CInputBox box(nullptr);
  ASSERT_TRUE(driver.Join());
  EXPECT_TRUE(openAfterEscape);
  EXPECT_TRUE(openAfterClose);
  EXPECT_EQ("still here", box.GetText());
}

TEST(InputBox, TextIsCutAt259BytesNeverInsideACharacter) {
  struct Case {
    std::string typed;
    std::string got;
  } cases[] = {
      {std::string(300, 'a'), std::string(259, 'a')},
      {std::string(259, 'b'), std::string(259, 'b')},
      {Repeat("表", 150), Repeat("表", 129)},  // 258 bytes: the 130th would cross 259
      {"x" + Repeat("ソ", 150), "x" + Repeat("ソ", 129)},
  };
  for (const Case& c : cases) {
    DialogDriver driver("#32770", "Input Parm",
                        [&](HWND box) { TypeAndEnter(box, CInputBox::kEditId, c.typed); });
    CInputBox box(nullptr);
    ASSERT_TRUE(driver.Join());
    EXPECT_EQ(c.got, box.GetText()) << c.typed.size();
  }
}

TEST(InputBox, OwnerIsDisabledWhileItIsOpen) {
  HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 50, 50, 100, 50,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, owner);
  HWND seenOwner = nullptr;
  bool ownerEnabled = true;
  DialogDriver driver("#32770", "Input Parm", [&](HWND box) {
    seenOwner = GetWindow(box, GW_OWNER);
    ownerEnabled = IsWindowEnabled(owner) != FALSE;
    TypeAndEnter(box, CInputBox::kEditId, "o");
  });
  {
    CInputBox box(owner);
    ASSERT_TRUE(driver.Join());
    EXPECT_EQ("o", box.GetText());
  }
  EXPECT_EQ(owner, seenOwner);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

TEST(InputBox, RealKeysTypeIntoItAndEnterClosesIt) {
  bool openAfterEscape = false;
  DialogDriver driver("#32770", "Input Parm", [&](HWND box) {
    // The X input focus must be on the box for real keys to reach it.
    harness::RunHost("/usr/bin/xdotool search --name '^Input Parm$' windowfocus --sync");
    SetForegroundWindow(box);
    harness::WaitUntil([box] { return GetForegroundWindow() == box; }, 3000);
    harness::PressKey("t");
    harness::PressKey("a");
    harness::PressKey("v");
    harness::PressKey("Escape");
    Sleep(300);
    openAfterEscape = IsWindow(box) != FALSE;
    harness::PressKey("Return");
    // Should the key not arrive, close the box the other way so the test fails, not hangs.
    if (!harness::WaitUntil([box] { return !IsWindow(box); }, 5000)) {
      TypeAndEnter(box, CInputBox::kEditId, "(keys lost)");
    }
  });
  CInputBox box(nullptr);
  ASSERT_TRUE(driver.Join());
  EXPECT_TRUE(openAfterEscape);
  EXPECT_EQ("tav", box.GetText());
}

TEST(InputBox, JapaneseTextScreenshot) {
  const std::string text = "日本語の入力 表示ソフト";
  bool saved = false;
  DialogDriver driver("#32770", "Input Parm", [&](HWND box) {
    SendDlgItemMessageA(box, CInputBox::kEditId, WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(text.c_str()));
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    Sleep(500);
    saved = harness::SaveScreenshot("inputbox-japanese.png", box);
    TypeAndEnter(box, CInputBox::kEditId, text);
  });
  CInputBox box(nullptr);
  ASSERT_TRUE(driver.Join());
  EXPECT_TRUE(saved);
  EXPECT_EQ(text, box.GetText());
  EXPECT_TRUE(harness::FileExists(harness::ArtifactDir() + "inputbox-japanese.png"));
}
