// The "Input Parm" box on a real window: its look, Enter as the only way out, the text it hands
// back (Japanese included, up to 259 characters, a longer one refused with a box), real key
// presses, and a screenshot.
#include "DialogDriver.h"
#include "Harness.h"
#include "InputBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The caption of the box that refuses a text too long: the source file as the build records it.
const char kBoxCaption[] = "common/include/InputBox.cpp";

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

// 259 characters are taken whole however many bytes they take (a Japanese character counts one,
// as the system counts it); a longer text is never cut: a box says so, and the text stays in the
// box for the user to shorten.
TEST(InputBox, TextOfUpTo259CharactersIsTakenWholeALongerOneIsRefusedWithABox) {
  // Japanese texts of 300 and 518 bytes among them.
  const std::string accepted[] = {std::string(259, 'b'), Repeat("表", 150), "x" + Repeat("ソ", 150),
                                  Repeat("表", 259)};
  for (const std::string& typed : accepted) {
    bool told = false;
    DialogDriver driver("#32770", "Input Parm", [&](HWND box) {
      TypeAndEnter(box, CInputBox::kEditId, typed);
      // Should a box refuse the text, it is closed and the input box too, so the test fails
      // rather than waits.
      HWND refusal = nullptr;
      harness::WaitUntil(
          [&] {
            refusal = harness::WaitForWindow("#32770", GetCurrentProcessId(), 0, kBoxCaption);
            return refusal || !IsWindow(box);
          },
          10000);
      if (refusal) {
        told = true;
        PostMessageA(refusal, WM_COMMAND, IDOK, 0);
        harness::WaitUntil([refusal] { return !IsWindow(refusal); }, 5000);
        TypeAndEnter(box, CInputBox::kEditId, "");
      }
    });
    CInputBox box(nullptr);
    ASSERT_TRUE(driver.Join());
    EXPECT_FALSE(told) << typed.size();
    EXPECT_EQ(typed, box.GetText()) << typed.size();
  }

  struct Refused {
    std::string typed;
    const char* count;
  } refused[] = {{std::string(300, 'a'), "300文字"}, {Repeat("表", 260), "260文字"}};
  for (const Refused& c : refused) {
    std::vector<std::string> texts;
    bool keptWhole = false, stillOpen = false;
    DialogDriver driver("#32770", "Input Parm", [&](HWND box) {
      TypeAndEnter(box, CInputBox::kEditId, c.typed);
      HWND told = harness::WaitForWindow("#32770", GetCurrentProcessId(), 10000, kBoxCaption);
      if (told) {
        texts = StaticTexts(told);
        Sleep(300);
        harness::SaveScreenshot("inputbox-too-long.png", told);
        PostMessageA(told, WM_COMMAND, IDOK, 0);
        harness::WaitUntil([told] { return !IsWindow(told); }, 5000);
      }
      stillOpen = IsWindow(box) && IsWindowVisible(box);
      keptWhole = harness::ControlText(GetDlgItem(box, CInputBox::kEditId)) == c.typed;
      TypeAndEnter(box, CInputBox::kEditId, "short");
    });
    CInputBox box(nullptr);
    ASSERT_TRUE(driver.Join());
    ASSERT_FALSE(texts.empty()) << "no box for " << c.count;
    std::string text;
    for (const std::string& part : texts) text += part + "\n";
    EXPECT_NE(std::string::npos, text.find("259文字まで")) << text;
    EXPECT_NE(std::string::npos, text.find(c.count)) << text;
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(keptWhole);
    EXPECT_EQ("short", box.GetText());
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
