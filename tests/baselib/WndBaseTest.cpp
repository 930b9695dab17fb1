// Tests of baselib::CWndBase on real windows: binding through "CPP_CLASS", one class for many
// windows, children destroyed first, the let-go at WM_NCDESTROY, detached windows after an early
// delete, subclassing, and the cut of titles and class names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "WndBase.h"

using baselib::CWndBase;

namespace {

constexpr UINT kPing = WM_APP + 1;      // answered with the object's address
constexpr UINT kThrow = WM_APP + 2;     // the handler throws
constexpr UINT kAskOwner = WM_APP + 3;  // the handler calls the owner's callback
constexpr char kClass[] = "TavrinBaselibTest";

std::vector<std::string> g_destroyLog;

// A window whose object records what reaches it.
class RecordingWnd : public CWndBase {
 public:
  explicit RecordingWnd(std::string name = "") : name_(std::move(name)) {}

  HWND Make(const char* className = kClass, const char* title = "test", HWND parent = nullptr,
            DWORD style = WS_OVERLAPPEDWINDOW) {
    return Create(className, title, style, 10, 10, 100, 80, parent, nullptr,
                  GetModuleHandleA(nullptr), this);
  }

  std::vector<UINT> messages;
  HWND handleAtDestroy = reinterpret_cast<HWND>(-1);
  HWND handleAtNcDestroy = reinterpret_cast<HWND>(-1);
  void (*onAsk)(RecordingWnd*) = nullptr;

 protected:
  LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(message);
    switch (message) {
      case WM_DESTROY:
        handleAtDestroy = GetHwnd();
        if (!name_.empty()) g_destroyLog.push_back(name_);
        break;
      case WM_NCDESTROY:
        handleAtNcDestroy = GetHwnd();
        break;
      case kPing:
        return reinterpret_cast<LRESULT>(this);
      case kThrow:
        throw std::runtime_error("thrown in WndProc");
      case kAskOwner:
        if (onAsk) onAsk(this);
        return 7;
      default:
        break;
    }
    return CWndBase::WndProc(window, message, wParam, lParam);
  }

 private:
  std::string name_;
};

TEST(WndBase, TwoWindowsOfOneClassEachReachTheirOwnObject) {
  RecordingWnd first, second;
  HWND a = first.Make();
  HWND b = second.Make();  // the class exists already: its registration fails quietly
  ASSERT_NE(nullptr, a);
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(a, first.GetHwnd());
  EXPECT_EQ(b, second.GetHwnd());
  EXPECT_EQ(reinterpret_cast<LRESULT>(&first), SendMessageA(a, kPing, 0, 0));
  EXPECT_EQ(reinterpret_cast<LRESULT>(&second), SendMessageA(b, kPing, 0, 0));
  EXPECT_EQ(static_cast<HANDLE>(&first), GetPropA(a, "CPP_CLASS"));
  char className[64];
  GetClassNameA(b, className, sizeof className);
  EXPECT_STREQ(kClass, className);
  // Bound from WM_NCCREATE on; what came before went to DefWindowProcA.
  ASSERT_FALSE(first.messages.empty());
  EXPECT_EQ(static_cast<UINT>(WM_NCCREATE), first.messages.front());
  EXPECT_NE(0, GetWindowLongPtrA(a, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  first.Destroy();
  second.Destroy();
}

TEST(WndBase, DestroyTakesTheRegisteredChildrenFirstThenTheWindow) {
  g_destroyLog.clear();
  RecordingWnd parent("parent"), child1("child 1"), child2("child 2"), gone("gone");
  ASSERT_NE(nullptr, parent.Make());
  ASSERT_NE(nullptr, child1.Make(kClass, "c1", parent.GetHwnd(), WS_CHILD | WS_VISIBLE));
  ASSERT_NE(nullptr, gone.Make(kClass, "g", parent.GetHwnd(), WS_CHILD));
  ASSERT_NE(nullptr, child2.Make(kClass, "c2", parent.GetHwnd(), WS_CHILD | WS_VISIBLE));
  EXPECT_EQ(child1.GetHwnd(), parent.AddChild(11, child1.GetHwnd()));
  HWND goneHandle = parent.AddChild(12, gone.GetHwnd());
  parent.AddChild(13, child2.GetHwnd());
  // A registered child that died earlier is passed over.
  DestroyWindow(goneHandle);
  g_destroyLog.clear();

  parent.Destroy();
  EXPECT_EQ((std::vector<std::string>{"child 1", "child 2", "parent"}), g_destroyLog);
  EXPECT_EQ(nullptr, parent.GetHwnd());
  EXPECT_EQ(nullptr, child1.GetHwnd());
  EXPECT_EQ(nullptr, child2.GetHwnd());

  // On a window that is gone, Destroy does nothing, however often.
  g_destroyLog.clear();
  parent.Destroy();
  parent.Destroy();
  EXPECT_TRUE(g_destroyLog.empty());
}

TEST(WndBase, TheWindowIsLetGoAtWmNcDestroy) {
  RecordingWnd window;
  HWND handle = window.Make();
  ASSERT_NE(nullptr, handle);
  DestroyWindow(handle);  // not through Destroy: the let-go is the procedure's
  EXPECT_EQ(handle, window.handleAtDestroy);
  EXPECT_EQ(nullptr, window.handleAtNcDestroy);
  EXPECT_EQ(nullptr, window.GetHwnd());
  ASSERT_FALSE(window.messages.empty());
  EXPECT_EQ(static_cast<UINT>(WM_NCDESTROY), window.messages.back());
  window.Destroy();  // nothing left to do
}

// Memory of a deleted PoisonedWnd keeps a pattern and is never given back, so that any write
// to the object after its deletion shows.
class PoisonedWnd : public RecordingWnd {
 public:
  static void* operator new(std::size_t size) {
    void* memory = ::operator new(size);
    allocated = size;
    return memory;
  }
  static void operator delete(void* memory, std::size_t size) {
    std::memset(memory, 0xDD, size);
    freed = memory;
  }
  static std::size_t allocated;
  static void* freed;
};
std::size_t PoisonedWnd::allocated = 0;
void* PoisonedWnd::freed = nullptr;

// The owner destroys and deletes the window object in reaction to a message the window sent it,
// as the top window does with a settings window that reports it was closed.
void DestroyAndDelete(RecordingWnd* window) {
  window->Destroy();
  delete static_cast<PoisonedWnd*>(window);
}

TEST(WndBase, NothingOfAnObjectIsTouchedAfterItsHandlerLetItBeDeleted) {
  auto* window = new PoisonedWnd();
  HWND handle = window->Make();
  ASSERT_NE(nullptr, handle);
  window->onAsk = &DestroyAndDelete;
  EXPECT_EQ(7, SendMessageA(handle, kAskOwner, 0, 0));
  EXPECT_FALSE(IsWindow(handle));
  ASSERT_EQ(static_cast<void*>(window), PoisonedWnd::freed);
  const auto* bytes = static_cast<const unsigned char*>(PoisonedWnd::freed);
  for (std::size_t i = 0; i < PoisonedWnd::allocated; ++i) {
    ASSERT_EQ(0xDD, bytes[i]) << "byte " << i << " written after the object was deleted";
  }
  ::operator delete(PoisonedWnd::freed);
}

TEST(WndBase, DeletingTheObjectWithoutDestroyLeavesTheWindowDetached) {
  auto* window = new RecordingWnd();
  HWND handle = window->Make();
  ASSERT_NE(nullptr, handle);
  delete window;
  ASSERT_TRUE(IsWindow(handle));
  EXPECT_EQ(nullptr, GetPropA(handle, "CPP_CLASS"));
  EXPECT_EQ(0, SendMessageA(handle, kPing, 0, 0));  // DefWindowProcA's answer
  EXPECT_TRUE(SetWindowTextA(handle, "still works"));
  EXPECT_TRUE(DestroyWindow(handle));
}

TEST(WndBase, AttachSubclassesAWindowAndDeletingPutsItsProcedureBack) {
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, edit);
  const LONG_PTR original = GetWindowLongPtrA(edit, GWLP_WNDPROC);

  auto* window = new RecordingWnd();
  EXPECT_FALSE(window->Attach(nullptr));
  EXPECT_EQ(nullptr, window->GetHwnd());
  ASSERT_TRUE(window->Attach(edit));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(&CWndBase::StaticWndProc),
            GetWindowLongPtrA(edit, GWLP_WNDPROC));
  // The object sees the message, the edit control's own procedure still does the work.
  SetWindowTextA(edit, "abc");
  char text[16] = "";
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ("abc", text);
  EXPECT_NE(window->messages.end(),
            std::find(window->messages.begin(), window->messages.end(), WM_SETTEXT));
  EXPECT_EQ(reinterpret_cast<LRESULT>(window), SendMessageA(edit, kPing, 0, 0));

  // A window bound to one object is refused to another.
  RecordingWnd other;
  EXPECT_FALSE(other.Attach(edit));

  delete window;
  EXPECT_EQ(original, GetWindowLongPtrA(edit, GWLP_WNDPROC));
  EXPECT_EQ(nullptr, GetPropA(edit, "CPP_CLASS"));
  SetWindowTextA(edit, "def");
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ("def", text);
  DestroyWindow(edit);
}

std::string g_reported;
void RecordReport(const char* text) {
  g_reported = text;
}

TEST(WndBase, AnExceptionStopsAtTheProcedureAndIsReported) {
  RecordingWnd window;
  ASSERT_NE(nullptr, window.Make());
  g_reported.clear();
  CWndBase::SetExceptionHandler(&RecordReport);
  EXPECT_EQ(0, SendMessageA(window.GetHwnd(), kThrow, 0, 0));
  CWndBase::SetExceptionHandler(nullptr);
  EXPECT_EQ("thrown in WndProc", g_reported);
  // Without a handler the message is just answered 0.
  EXPECT_EQ(0, SendMessageA(window.GetHwnd(), kThrow, 0, 0));
  window.Destroy();
}

// Titles and class names are kept in 32-byte fields: at most 31 bytes, never half a character.
TEST(WndBase, TitlesAndClassNamesAreCutAtCharacterBoundaries) {
  const std::string a31(31, 'a');
  struct Case {
    std::string text;
    std::string kept;
  };
  const Case cases[] = {
      {a31, a31},                                                  // 31 bytes: whole
      {a31 + "b", a31},                                            // 32 bytes: the last byte goes
      {a31 + "bcdefghij", a31},                                    // longer
      {std::string(29, 'a') + "表", std::string(29, 'a') + "表"},  // 31 bytes ending in 表
      {std::string(30, 'a') + "表", std::string(30, 'a')},         // 表 would straddle the cut
      {std::string(30, 'a') + "ソ", std::string(30, 'a')},         // trail byte 0x5C
      {"表示ソフト表示ソフト表示ソフト表示", "表示ソフト表示ソフト表示ソフト"},  // 34 -> 30 bytes
      {"", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    char field[CWndBase::kNameSize];
    std::memset(field, 'x', sizeof field);
    baselib::CopyNameField(field, sizeof field, c.text.c_str());
    EXPECT_EQ(c.kept, std::string(field));

    // The cut text is what the window gets as title and as class name.
    const std::string className = c.text.empty() ? "" : c.text + std::to_string(n++);
    RecordingWnd window;
    HWND handle = window.Make(className.empty() ? kClass : className.c_str(), c.text.c_str());
    ASSERT_NE(nullptr, handle);
    char text[64] = "";
    GetWindowTextA(handle, text, sizeof text);
    EXPECT_EQ(c.kept, std::string(text));
    EXPECT_EQ(c.kept, std::string(window.GetTitle()));
    if (!className.empty()) {
      char registered[64] = "";
      GetClassNameA(handle, registered, sizeof registered);
      EXPECT_EQ(std::string(window.GetClassNameText()), std::string(registered));
      EXPECT_LE(std::strlen(registered), 31u);
    }
    window.Destroy();
  }
  // Null texts read as empty; a field of one byte holds only the terminator.
  char one[1] = {'x'};
  baselib::CopyNameField(one, 1, "abc");
  EXPECT_EQ('\0', one[0]);
  char some[4] = {'x', 'x', 'x', 'x'};
  baselib::CopyNameField(some, 4, nullptr);
  EXPECT_EQ('\0', some[0]);
}

}  // namespace
